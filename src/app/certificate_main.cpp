#include "platform/printer/font_mapping.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    printer::installFontSubstitutions();
    QWidget window;
    window.setWindowTitle(QStringLiteral("賞状"));
    window.show();
    return app.exec();
}
