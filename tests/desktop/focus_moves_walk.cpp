// The relay team register on a real X display with a window manager, with real clicks and keys:
// a drag over part of an unfocused box's text selects that part, so that what is typed replaces
// it alone; a switch to another window and back in the middle of typing leaves the box as it was.
#include "gui_app.h"
#include "meet_fixture.h"
#include "platform/ui/message_box.h"
#include "teams/form57.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace desktoptest {
namespace {

void xdotool(const QStringList& arguments) { QProcess::execute(QStringLiteral("xdotool"), arguments); }

// Lets the program run until the condition holds or five seconds have passed.
bool waitFor(const std::function<bool()>& condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < 5000)
        QTest::qWait(50);
    return condition();
}

// The window brought to the front through the window manager, as a click on its task bar entry does.
bool activateByTheWindowManager(QWidget& window)
{
    xdotool({QStringLiteral("windowactivate"), QString::number(window.winId())});
    return waitFor([&window] { return window.isActiveWindow(); });
}

// Where the caret goes before the character at the position of a single-line box, on the screen.
QPoint onScreenBefore(const QLineEdit& box, int position)
{
    QLineEdit probe(box.text());
    probe.resize(box.size());
    probe.setFont(box.font());
    probe.setCursorPosition(position);
    return box.mapToGlobal(QPoint(probe.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(), box.height() / 2));
}

void moveTo(const QPoint& point)
{
    xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
}

void type(const QString& text) { xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text}); }

class TeamRegisterOnTheDesktop : public testing::Test {
protected:
    TeamRegisterOnTheDesktop() { form_.show(); }

    QApplication& app_ = guiApp(); // before any window
    testsupport::MeetDatabase meet_{QStringLiteral(
        "INSERT INTO チームマスター (チーム番号, チーム名, 所属番号, 加盟団体番号, 性別, 第1泳者) VALUES "
        "(1, 'T1', 0, 0, 1, 1), (2, 'T2', 0, 0, 1, 2);")};
    testsupport::OpenedMeet opened_{meet_.path()};
    ui::ScriptedMessageBoxes boxes_;
    teams::Form57 form_;
};

TEST_F(TeamRegisterOnTheDesktop, ADragOverPartOfAnUnfocusedBoxSelectsThatPart)
{
    ASSERT_TRUE(activateByTheWindowManager(form_));
    form_.Text5->setText(QStringLiteral("ABCD")); // the reading of the team shown
    ASSERT_NE(QApplication::focusWidget(), form_.Text5);
    moveTo(onScreenBefore(*form_.Text5, 1));
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    QTest::qWait(100);
    moveTo(onScreenBefore(*form_.Text5, 2));
    QTest::qWait(100);
    moveTo(onScreenBefore(*form_.Text5, 3));
    QTest::qWait(100);
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    ASSERT_TRUE(waitFor([this] { return QApplication::focusWidget() == form_.Text5; }));
    EXPECT_TRUE(waitFor([this] { return form_.Text5->selectedText() == QStringLiteral("BC"); }))
        << form_.Text5->selectedText().toStdString();
    type(QStringLiteral("X"));
    EXPECT_TRUE(waitFor([this] { return form_.Text5->text() == QStringLiteral("AXD"); })) << form_.Text5->text().toStdString();
}

// Half-way through typing a number into a box that checks it on leaving (the team number, which
// asks to store the edited team; the affiliation number, which looks the affiliation up), the
// operator switches to another window and back: nothing is asked or shown, the typed number and
// the caret stay, the box keeps the keyboard.
TEST_F(TeamRegisterOnTheDesktop, AWindowSwitchInTheMiddleOfTypingLeavesTheBoxAsItWas)
{
    QWidget other;
    other.setWindowTitle(QStringLiteral("another window"));
    other.resize(200, 100);
    other.show();
    QStringList shown;
    ui::setMessageBoxWatch([&shown](const ui::MsgRequest& request) { shown << request.text; });
    struct Row {
        const char* what;
        QLineEdit* box;
    };
    for (const Row& row : {Row{"affiliation number", form_.Text3}, Row{"team number", form_.Text2}}) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(activateByTheWindowManager(form_));
        QTest::qWait(500); // what the register does as it first shows and comes to the front is done
        row.box->clear();
        const QPoint inTheBox = row.box->mapToGlobal(QPoint(4, row.box->height() / 2));
        xdotool({QStringLiteral("mousemove"), QString::number(inTheBox.x()), QString::number(inTheBox.y()),
                 QStringLiteral("click"), QStringLiteral("1")});
        ASSERT_TRUE(waitFor([&row] { return QApplication::focusWidget() == row.box; }));
        form_.ImText1->setText(QStringLiteral("改名チーム")); // the team shown, edited and not stored
        shown.clear();
        type(QStringLiteral("12"));
        xdotool({QStringLiteral("key"), QStringLiteral("Left")});
        ASSERT_TRUE(waitFor([&row] { return row.box->text() == QStringLiteral("12") && row.box->cursorPosition() == 1; }))
            << row.box->text().toStdString();
        ASSERT_TRUE(activateByTheWindowManager(other));
        ASSERT_TRUE(activateByTheWindowManager(form_));
        QTest::qWait(300);
        EXPECT_EQ(shown.join(QStringLiteral(" / ")).toStdString(), "");
        EXPECT_EQ(QApplication::focusWidget(), row.box);
        EXPECT_EQ(row.box->text().toStdString(), "12");
        EXPECT_EQ(row.box->cursorPosition(), 1);
        EXPECT_FALSE(row.box->hasSelectedText());
        EXPECT_EQ(form_.ImText1->text().toStdString(), "改名チーム");
    }
    ui::setMessageBoxWatch({});
}

} // namespace
} // namespace desktoptest
