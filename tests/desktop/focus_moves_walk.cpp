// The relay team register on a real X display with a window manager, with real clicks and keys:
// a drag over part of an unfocused box's text selects that part, so that what is typed replaces
// it alone.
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

} // namespace
} // namespace desktoptest
