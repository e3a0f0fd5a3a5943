// The geometry check itself: each flaw it names is found, and a sound window shows none.
#include "control_geometry.h"
#include "gui_app.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Builds each case in a fresh window and compares the fault list with the one fragment expected.
// Every flawed case must give exactly one fault, so its other measures have to be sound.
TEST(GeometryCheck, FindsEachFlawAndNothingInASoundWindow)
{
    guiApp();
    const struct {
        const char* name;
        std::function<void(QWidget&)> build;
        const char* fault; // "" = none
    } cases[] = {
        {"sound", [](QWidget& w) { (new QPushButton(QStringLiteral("登録(F5)"), &w))->setGeometry(10, 10, 120, 30); }, ""},
        {"outside the window",
         [](QWidget& w) { (new QPushButton(QStringLiteral("登録(F5)"), &w))->setGeometry(10, 190, 120, 30); },
         "outside its parent"},
        {"outside a frame",
         [](QWidget& w) {
             // The button ends at 80 + 30 = 110, past the frame's height of 100 but well inside
             // the window's 200, so only a check against the direct parent finds it.
             auto* frame = new QWidget(&w);
             frame->setGeometry(0, 0, 200, 100);
             (new QPushButton(QStringLiteral("OK"), frame))->setGeometry(10, 80, 80, 30);
         },
         "outside its parent"},
        {"narrow button", [](QWidget& w) { (new QPushButton(QStringLiteral("レイアウト保存"), &w))->setGeometry(10, 10, 40, 30); },
         "caption needs"},
        {"short label", [](QWidget& w) { (new QLabel(QStringLiteral("種目"), &w))->setGeometry(10, 10, 60, 6); }, "caption needs"},
        {"narrow drop-down",
         [](QWidget& w) {
             // The short first item is the current one; the fault must come from the second, which
             // is not showing.
             auto* box = new QComboBox(&w);
             box->addItems({QStringLiteral(" 100m"), QStringLiteral("メドレーリレー")});
             box->setGeometry(10, 10, 80, 24);
         },
         "item \"メドレーリレー\""},
        {"editable box holding more than it shows",
         [](QWidget& w) {
             auto* box = new QComboBox(&w);
             box->setEditable(true);
             box->addItem(QStringLiteral("メドレーリレー"));
             box->setGeometry(10, 10, 60, 24);
         },
         ""},
        {"list over a hint line",
         [](QWidget& w) {
             // The hint is created first and so lies below the list. The list covers rows 40 to
             // 109 and the label starts at 100, so they meet in its upper part, where the
             // caption's ink must reach for the fault to appear.
             auto* hint = new QLabel(QStringLiteral("予選の競技No.を入力。"), &w);
             hint->setGeometry(10, 100, 300, 22);
             (new QListWidget(&w))->setGeometry(10, 40, 200, 70);
         },
         "covered by QListWidget"},
        {"boxes sharing a frame line",
         [](QWidget& w) {
             (new QLineEdit(&w))->setGeometry(10, 10, 60, 22);
             (new QLineEdit(&w))->setGeometry(69, 10, 60, 22);
         },
         ""},
    };
    for (const auto& c : cases) {
        QWidget window;
        // geometryFaults checks the title of a top-level window too; a one-letter title keeps that
        // out of the results.
        window.setWindowTitle(QStringLiteral("x"));
        window.setFixedSize(400, 200);
        // The controls are added before show() so that they appear with the window; children added
        // to a window already shown stay hidden until shown themselves.
        c.build(window);
        window.show();
        const QStringList faults = screentest::geometryFaults(window);
        const QString expected = QString::fromUtf8(c.fault);
        if (expected.isEmpty())
            EXPECT_TRUE(faults.isEmpty()) << c.name << ": " << faults.join(QLatin1Char('\n')).toStdString();
        else
            EXPECT_TRUE(faults.size() == 1 && faults[0].contains(expected))
                << c.name << ": " << faults.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
