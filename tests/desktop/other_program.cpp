// Another program on the walks' display, its window a dialog as the screens are: one box, whose
// text the title repeats, so that a walk sees from outside whether the keys reached it.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog window(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* box = new QLineEdit(&window);
    box->setGeometry(10, 10, 280, 30);
    const QString title = QStringLiteral("other program: ");
    window.setWindowTitle(title);
    QObject::connect(box, &QLineEdit::textChanged, &window, [&window, title](const QString& text) { window.setWindowTitle(title + text); });
    window.setGeometry(700, 60, 300, 50);
    window.show();
    return QApplication::exec();
}
