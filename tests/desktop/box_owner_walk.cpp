// The message boxes of a delete on the swimmer register, on a real X display with a window
// manager, with real keys and clicks: the question, and the notice shown right after it closed
// (when no window of the program is active yet). Each stands over the register (its
// WM_TRANSIENT_FOR), asks the window manager for no minimise or maximise, and minimised all the
// same it comes straight back; a click on the register then gives the box the keyboard, and
// once it is answered the register takes the next swimmer's number.
#include "desktop_operator.h"
#include "register_on_view.h"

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
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace desktoptest {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

QMessageBox* boxSaying(const QString& text)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box != nullptr && box->isVisible() && box->text().contains(text) ? box : nullptr;
}

// What xprop prints for a property of the window, after its name.
QString propertyOf(const QWidget& window, const char* name)
{
    QProcess xprop;
    xprop.start(u("xprop"), {u("-id"), QString::number(window.winId()), QString::fromLatin1(name)});
    xprop.waitForFinished(5000);
    return QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
}

// The window the window manager keeps the box over, as the box tells it ("window id # 0x…").
quint64 transientFor(const QWidget& box)
{
    return propertyOf(box, "WM_TRANSIENT_FOR").section(QLatin1Char(' '), -1).toULongLong(nullptr, 16);
}

// Whether the box leaves a minimise or a maximise to the window manager, as it tells it in
// "= flags, functions, decorations, …": true when it names no functions, or names every one, a
// minimise or a maximise among them, or such buttons. (Openbox offers a minimise all the same,
// which is why a box minimised comes back.)
bool asksForMinimiseOrMaximise(const QWidget& box)
{
    const QStringList fields = propertyOf(box, "_MOTIF_WM_HINTS").section(QLatin1Char('='), 1).split(QLatin1Char(','));
    if (fields.size() < 3)
        return true;
    const auto value = [&fields](int i) { return fields[i].trimmed().toUInt(nullptr, 16); };
    constexpr unsigned kFunctionsGiven = 1, kDecorationsGiven = 2;
    constexpr unsigned kAll = 1, kFunctionMinimise = 8, kFunctionMaximise = 16;
    constexpr unsigned kButtonMinimise = 32, kButtonMaximise = 64;
    const unsigned flags = value(0), functions = value(1), decorations = value(2);
    const bool buttons = (flags & kDecorationsGiven) != 0 && (decorations & (kAll | kButtonMinimise | kButtonMaximise)) != 0;
    return (flags & kFunctionsGiven) == 0 || (functions & (kAll | kFunctionMinimise | kFunctionMaximise)) != 0 || buttons;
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
    bool asksForMinimise = true;
    QString hints;
};

// The box saying `text`: its owner and the window manager's functions noted, then minimised as
// its title bar's button does; back in view, a click on the register (which the box holds) must
// hand the box the keyboard, and `answer` answers it.
void minimiseAndAnswer(DesktopOperator& op, const QString& text, BoxSeen& seen, const QString& answer)
{
    op.when("the box up", [text] { return boxSaying(text) != nullptr && boxSaying(text)->windowHandle()->isExposed(); },
            [text, &seen] {
                QMessageBox* box = boxSaying(text);
                seen = {transientFor(*box), asksForMinimiseOrMaximise(*box), propertyOf(*box, "_MOTIF_WM_HINTS")};
                QProcess::execute(u("xdotool"), {u("windowminimize"), QString::number(box->winId())});
            });
    op.when("the box back in view", [text] { return boxSaying(text) != nullptr && inView(*boxSaying(text)); },
            [] { DesktopOperator::click(*registerOnView()->Text3); });
    // The window manager hands the focus on from the register to the box it holds: the key waits
    // until the box has kept it a moment.
    op.when("the box given the keyboard",
            [text, since = std::make_shared<QElapsedTimer>()] {
                if (boxSaying(text) == nullptr || !boxSaying(text)->isActiveWindow()) {
                    since->invalidate();
                    return false;
                }
                if (!since->isValid())
                    since->start();
                return since->elapsed() >= 500;
            },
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
    op.when("the notice answered", [] { return QApplication::activeModalWidget() == nullptr && registerOnView() != nullptr; },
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
        EXPECT_FALSE(seen.asksForMinimise) << "told the window manager: " << seen.hints.toStdString();
    }
    EXPECT_EQ(testsupport::nameStoredUnder7(meet).toStdString(), "none") << "the delete was answered Yes";
    ui::forms::unloadAll();
}

} // namespace
} // namespace desktoptest
