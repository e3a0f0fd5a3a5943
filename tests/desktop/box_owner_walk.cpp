// The message boxes of a delete on the swimmer register, on a real X display with a window
// manager, with real keys and clicks: the question, and the notice shown right after it closed
// (when no window of the program is active yet). Each stands over the register (its
// WM_TRANSIENT_FOR), the window manager offers no minimise or maximise on it, and minimised all
// the same it comes straight back; a click on the register then gives the box the keyboard, and
// once it is answered the register takes the next swimmer's number.
#include "desktop_operator.h"

#include "common/lock_wait_box.h"
#include "gui_app.h"
#include "meet_fixture.h"
#include "menu_over_meet.h"
#include "platform/ui/form_registry.h"
#include "shell/menu1.h"
#include "shell/shell_windows.h"
#include "swimmers/form50.h"
#include "swimmers/swimmers_screens.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QWindow>

#include <gtest/gtest.h>

namespace desktoptest {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

swimmers::Form50* registerOnView()
{
    auto* form = ui::forms::findLoaded<swimmers::Form50>();
    return form != nullptr && form->isVisible() && form->windowHandle()->isExposed() ? form : nullptr;
}

QMessageBox* boxSaying(const QString& text)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box != nullptr && box->isVisible() && box->text().contains(text) ? box : nullptr;
}

// What xprop prints after "=" for a property of the window; empty when it is not set.
QString propertyOf(const QWidget& window, const char* name)
{
    QProcess xprop;
    xprop.start(u("xprop"), {u("-id"), QString::number(window.winId()), QString::fromLatin1(name)});
    xprop.waitForFinished(5000);
    const QString line = QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : line.mid(equals + 1).trimmed();
}

// The window the window manager keeps the box over, as the box tells it ("window id # 0x…").
quint64 transientFor(const QWidget& box)
{
    const QString value = propertyOf(box, "WM_TRANSIENT_FOR");
    return value.section(QLatin1Char(' '), -1).toULongLong(nullptr, 16);
}

// Mapped where the operator sees it, and not minimised, as the program and the window manager see it.
bool inView(const QWidget& window)
{
    return window.isVisible() && !window.isMinimized() && window.windowHandle()->isExposed()
           && !propertyOf(window, "_NET_WM_STATE").contains(u("_NET_WM_STATE_HIDDEN"));
}

// What the walk saw of one box.
struct BoxSeen {
    quint64 over = 0;
    QString actions;
};

// The box saying `text`: its owner and the window manager's functions noted, then minimised as
// its title bar's button does; back in view, a click on the register (which the box holds) must
// hand the box the keyboard, and `answer` answers it.
void minimiseAndAnswer(DesktopOperator& op, const QString& text, BoxSeen& seen, const QString& answer)
{
    op.when("the box up", [text] { return boxSaying(text) != nullptr && boxSaying(text)->windowHandle()->isExposed(); },
            [text, &seen] {
                QMessageBox* box = boxSaying(text);
                seen = {transientFor(*box), propertyOf(*box, "_NET_WM_ALLOWED_ACTIONS")};
                QProcess::execute(u("xdotool"), {u("windowminimize"), QString::number(box->winId())});
            });
    op.when("the box back in view", [text] { return boxSaying(text) != nullptr && inView(*boxSaying(text)); },
            [] { DesktopOperator::click(*registerOnView()->Text3); });
    op.when("the box given the keyboard", [text] { return boxSaying(text) != nullptr && boxSaying(text)->isActiveWindow(); },
            [answer] { DesktopOperator::keys({answer}); });
}

TEST(BoxOwnerWalk, BoxesOfADeleteStandOverTheRegisterAndComeBackWhenMinimised)
{
    guiApp();
    swimmers::registerScreens();
    const testsupport::MeetDatabase meet(u(testsupport::kSwimmers7And8));
    const testsupport::OpenedMeet opened(meet.path());
    const common::LockWaitBoxInstalled waitBox;
    shell::showMainMenu(QString());
    shell::menu1* menu = shell::mainMenu();
    ASSERT_NE(menu, nullptr);

    BoxSeen question;
    BoxSeen notice;
    quint64 registerWindow = 0;
    DesktopOperator op;
    QEventLoop walk;
    op.when("the menu at the front", [menu] { return menu->isActiveWindow() && menu->windowHandle()->isExposed(); },
            [] { DesktopOperator::keys({u("F2"), u("1"), u("Return")}); });
    op.when("the register on view", [] { return registerOnView() != nullptr && registerOnView()->isActiveWindow(); },
            [&registerWindow] {
                registerWindow = registerOnView()->winId();
                DesktopOperator::click(*registerOnView()->Text3);
                DesktopOperator::keys({u("ctrl+a")});
                DesktopOperator::type(u("7"));
                DesktopOperator::keys({u("Return")});
            });
    op.when("swimmer 7 shown", [] { return registerOnView()->currentNumber() == 7; },
            [] { DesktopOperator::keys({u("F8")}); });
    minimiseAndAnswer(op, u("の選手のデータを削除します"), question, u("y"));
    minimiseAndAnswer(op, u("データは削除されました。"), notice, u("Return"));
    op.when("the register active again", [] { return registerOnView() != nullptr && registerOnView()->isActiveWindow(); },
            [] {
                DesktopOperator::click(*registerOnView()->Text3);
                DesktopOperator::keys({u("ctrl+a")});
                DesktopOperator::type(u("8"));
                DesktopOperator::keys({u("Return")});
            });
    op.when("swimmer 8 shown", [] { return registerOnView()->currentNumber() == 8; }, [&walk] { walk.quit(); });
    // A walk that waited in vain: the boxes are closed so that the test can report.
    op.start([&walk] {
        for (int i = 0; i < 3; ++i)
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        walk.quit();
    });
    walk.exec();

    EXPECT_EQ(op.stuckAt().toStdString(), "") << "the walk waited in vain there";
    for (const auto& [what, seen] : {std::pair{"the question", question}, std::pair{"the notice after it", notice}}) {
        SCOPED_TRACE(what);
        EXPECT_EQ(seen.over, registerWindow) << "stands over the register";
        EXPECT_FALSE(seen.actions.contains(u("_NET_WM_ACTION_MINIMIZE"))) << seen.actions.toStdString();
        EXPECT_FALSE(seen.actions.contains(u("_NET_WM_ACTION_MAXIMIZE"))) << seen.actions.toStdString();
    }
    EXPECT_EQ(testsupport::nameStoredUnder7(meet).toStdString(), "none") << "the delete was answered Yes";
    ui::forms::unloadAll();
}

} // namespace
} // namespace desktoptest
