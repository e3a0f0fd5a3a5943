// The wait box holds the whole program, on a real X display with a window manager: the swimmer
// register and the affiliation register stand beside the main menu, another terminal reading
// the meet holds the swimmer save's commit off, and while the box stands the operator tries to
// add an affiliation by real clicks and keys, and types Enter and Space after a click on the
// menu. Nothing of it is taken and the box keeps waiting, with no minimise or maximise on its
// title bar; Cancel stores nothing (read through a second connection); a save waiting again
// through the same keys finishes once the reader has gone, storing what is on screen, and the
// affiliation that was typed while the box stood is stored nowhere; the focus stays on the sex
// option where the save put it once the register is active again. A screen opened from the
// menu while another process holds the meet exclusively gives one box and one message. Sent to
// another desktop or rolled up to its title bar by the window manager, the box is straight back
// in view, still waiting, and the release stores what is on screen.
#include "desktop_operator.h"

#include "common/abort_box.h"
#include "common/lock_wait_box.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "holder_process.h"
#include "meet_fixture.h"
#include "menu_over_meet.h"
#include "wait_box_cancel.h"
#include "platform/dao/workspace.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "shell/menu1.h"
#include "shell/screen_table.h"
#include "shell/shell_windows.h"
#include "swimmers/form50.h"
#include "swimmers/swimmers_screens.h"
#include "teams/form7.h"
#include "teams/teams_screens.h"

#include <QApplication>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace desktoptest {
namespace {

const QString kRefused = QStringLiteral("他の端末がデータを扱っているため処理しませんでした。");
const QString kSwimmer7 = QStringLiteral(
    "INSERT INTO 所属 VALUES (12, '東京ＳＣ', 'ﾄｳｷｮｳｴｽｼｰ');"
    "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属) VALUES (7, 1, '山田　太郎', 'ﾔﾏﾀﾞ ﾀﾛｳ', 4);");

template <class Screen> Screen* shown()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* screen = qobject_cast<Screen*>(window); screen != nullptr && screen->isVisible())
            return screen;
    return nullptr;
}

QString storedName(const testsupport::MeetDatabase& meet)
{
    return meet.value(QStringLiteral("SELECT trim(氏名) FROM 選手マスター WHERE 選手番号 = 7")).toString();
}

int affiliationsStored(const testsupport::MeetDatabase& meet)
{
    return meet.value(QStringLiteral("SELECT count(*) FROM 所属")).toInt();
}

bool boxOnScreen()
{
    AbortBox* box = loadedAbortBox();
    return box != nullptr && box->isVisible() && box->windowHandle()->isExposed();
}

// Standing and not cancelled.
bool boxWaiting()
{
    AbortBox* box = loadedAbortBox();
    return box != nullptr && box->isVisible() && box->cancelTag.isEmpty();
}

// A property the window manager keeps on a window (or on the screen's root for `-root`): what
// xprop prints after "=", empty when it is not set.
QString windowManagerProperty(const QStringList& windowThenName)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), windowThenName);
    xprop.waitForFinished(5000);
    const QString line = QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : line.mid(equals + 1).trimmed();
}

QString ofWindow(const QWidget& window, const char* name)
{
    return windowManagerProperty({QStringLiteral("-id"), QString::number(window.winId()), QString::fromLatin1(name)});
}

// What the window manager offers on the box's title bar and menu.
QString allowedActions(const QWidget& window) { return ofWindow(window, "_NET_WM_ALLOWED_ACTIONS"); }

QString desktopOnView()
{
    return windowManagerProperty({QStringLiteral("-root"), QStringLiteral("_NET_CURRENT_DESKTOP")});
}

// Where the operator sees it: on the desktop on view, not rolled up to its title bar, mapped.
bool inView(const QWidget& window)
{
    return window.isVisible() && window.windowHandle()->isExposed() && ofWindow(window, "_NET_WM_DESKTOP") == desktopOnView()
           && !ofWindow(window, "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_SHADED"));
}

// Ready once `ms` have passed since it was first asked: the keys sent have been taken by then.
std::function<bool()> after(int ms)
{
    return [since = std::make_shared<QElapsedTimer>(), ms] {
        if (!since->isValid())
            since->start();
        return since->elapsed() >= ms;
    };
}

// Enter and Space typed after a click on the menu, and Enter after typing into the other register.
void typeForOtherWindows(const teams::Form7& other)
{
    DesktopOperator::click(*other.ImText1);
    DesktopOperator::type(QStringLiteral("KOBE"));
    DesktopOperator::keys({QStringLiteral("Tab")});
    DesktopOperator::type(QStringLiteral("KOBE"));
    DesktopOperator::keys({QStringLiteral("Return"), QStringLiteral("F5")});
    DesktopOperator::click(*other.Command5);
    DesktopOperator::click(*shown<shell::menu1>());
    DesktopOperator::type(QStringLiteral("A"));
    DesktopOperator::keys({QStringLiteral("space"), QStringLiteral("Return")});
}

// Swimmer 7's meet open with the wait box installed, the main menu on view and the swimmer
// register opened from it.
struct RegisterBesideMenu {
    RegisterBesideMenu()
    {
        ui::forms::instance<shell::menu1>().showModeless();
        registerOpened = shell::openScreen(QStringLiteral("Form50"), nullptr);
    }

    const testsupport::MeetDatabase meet{kSwimmer7};
    const testsupport::OpenedMeet opened{meet.path()};
    const common::LockWaitBoxInstalled waitBox;
    ui::ScriptedMessageBoxes boxes;
    bool registerOpened = false;
};

// The operator brings swimmer 7 up in the register once it is `ready`, types YAMADA over the
// name and saves with F5.
void saveSwimmer7Renamed(DesktopOperator& op, std::function<bool()> ready)
{
    op.when("the swimmer register on swimmer 7", std::move(ready), [] {
        swimmers::Form50& form = *shown<swimmers::Form50>();
        DesktopOperator::click(*form.Text3);
        DesktopOperator::keys({QStringLiteral("ctrl+a")});
        DesktopOperator::type(QStringLiteral("7"));
        DesktopOperator::keys({QStringLiteral("Return")});
    });
    op.when("swimmer 7 shown", [] { return shown<swimmers::Form50>()->ImText1->text().contains(QStringLiteral("山田")); }, [] {
        swimmers::Form50& form = *shown<swimmers::Form50>();
        DesktopOperator::click(*form.ImText1);
        DesktopOperator::keys({QStringLiteral("ctrl+a")});
        DesktopOperator::type(QStringLiteral("YAMADA"));
        DesktopOperator::keys({QStringLiteral("F5")});
    });
}

} // namespace

TEST(WaitBoxHoldWalk, WhileTheBoxStandsNoOtherWindowTakesTheOperatorsKeysOrClicks)
{
    guiApp();
    swimmers::registerScreens();
    teams::registerScreens();
    RegisterBesideMenu on;
    ASSERT_TRUE(on.registerOpened);
    const testsupport::MeetDatabase& meet = on.meet;
    const ui::ScriptedMessageBoxes& boxes = on.boxes;
    ASSERT_TRUE(shell::openScreen(QStringLiteral("Form7"), nullptr));
    // Side by side, so that a click meant for one register never lands on the other.
    shown<swimmers::Form50>()->move(0, 40);
    shown<teams::Form7>()->move(shown<swimmers::Form50>()->frameGeometry().right() + 40, 40);

    auto reader = std::make_unique<Holder>(QStringList{meet.path(), QStringLiteral("reading")});
    ASSERT_EQ(reader->line(), QStringLiteral("ready"));

    QString boxCaption;
    QString titleBarOffers;
    bool waitingAfterKeys = false;
    bool waitingAgainAfterKeys = false;
    QString typedWhileWaiting;
    QString storedAfterCancel;
    int affiliationsAfterCancel = -1;
    int levelAfterCancel = -1;
    bool refused = false;
    QString onScreenBeforeSaving;
    QString focusAfterSave;
    QEventLoop walk;
    DesktopOperator op;
    saveSwimmer7Renamed(op, [] {
        return shown<swimmers::Form50>() != nullptr
               && !shown<swimmers::Form50>()->frameGeometry().intersects(shown<teams::Form7>()->frameGeometry());
    });
    op.when("the wait box on screen", boxOnScreen, [&] {
        boxCaption = loadedAbortBox()->windowTitle();
        titleBarOffers = allowedActions(*loadedAbortBox());
        typeForOtherWindows(*shown<teams::Form7>());
    });
    op.when("the keys sent", after(500), [&] {
        typedWhileWaiting = shown<teams::Form7>()->ImText1->text();
        waitingAfterKeys = boxWaiting();
        if (loadedAbortBox() != nullptr)
            DesktopOperator::click(*loadedAbortBox()->Command1);
    });
    op.when("the save refused", [&] {
        return loadedAbortBox() == nullptr
               && std::ranges::any_of(boxes.shown(), [](const ui::MsgRequest& r) { return r.text == kRefused; });
    }, [&] {
        refused = true;
        storedAfterCancel = storedName(meet);
        affiliationsAfterCancel = affiliationsStored(meet);
        levelAfterCancel = swgene::gWs->transactionLevel();
        // The save clears the screen for the next swimmer: what it stores is read before.
        onScreenBeforeSaving = shown<swimmers::Form50>()->ImText1->text().trimmed();
        DesktopOperator::click(*shown<swimmers::Form50>()->ImText1);
        DesktopOperator::keys({QStringLiteral("F5")});
    });
    op.when("the wait box on screen again", boxOnScreen, [&] { typeForOtherWindows(*shown<teams::Form7>()); });
    op.when("the keys sent again", after(500), [&] {
        waitingAgainAfterKeys = boxWaiting();
        reader.reset(); // the waiting save goes on
    });
    op.when("the swimmer saved", [&] { return storedName(meet) != storedAfterCancel; }, [] {});
    // The window manager gives the register the activation back in its own time.
    op.when("the register active again", [] { return QApplication::activeWindow() == shown<swimmers::Form50>(); }, [] {});
    op.when("the activation settled", after(500), [&] {
        const swimmers::Form50& form = *shown<swimmers::Form50>();
        focusAfterSave = form.focusWidget() == form.Option1[0] ? QStringLiteral("男子") : QStringLiteral("elsewhere");
        walk.quit();
    });
    op.start([&] {
        reader.reset();
        walk.quit();
    });
    walk.exec();

    EXPECT_EQ(op.stuckAt(), QString()) << "the walk waited in vain there";
    EXPECT_EQ(boxCaption, ui::forms::instance<swimmers::Form50>().windowTitle()) << "the box is the waiting screen's";
    EXPECT_TRUE(titleBarOffers.contains(QStringLiteral("_NET_WM_ACTION_MOVE"))) << titleBarOffers.toStdString();
    EXPECT_FALSE(titleBarOffers.contains(QStringLiteral("MINIMIZE"))) << titleBarOffers.toStdString();
    EXPECT_FALSE(titleBarOffers.contains(QStringLiteral("MAXIMIZE"))) << titleBarOffers.toStdString();
    EXPECT_TRUE(waitingAfterKeys) << "Enter and Space typed for other windows do not cancel";
    EXPECT_TRUE(waitingAgainAfterKeys);
    EXPECT_EQ(typedWhileWaiting, QString()) << "the affiliation register took no key while the box stood";
    EXPECT_TRUE(refused);
    EXPECT_EQ(storedAfterCancel, QStringLiteral("山田　太郎")) << "Cancel stores nothing";
    EXPECT_EQ(affiliationsAfterCancel, 1);
    EXPECT_EQ(levelAfterCancel, 0);
    EXPECT_EQ(onScreenBeforeSaving, QStringLiteral("YAMADA"));
    EXPECT_EQ(storedName(meet), onScreenBeforeSaving) << "the save after the release stores what is on screen";
    EXPECT_EQ(focusAfterSave, QStringLiteral("男子")) << "the save puts the focus on the sex option, and it stays there";
    EXPECT_EQ(affiliationsStored(meet), 1) << "nothing typed while the box stood is stored later";
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    ui::forms::unloadAll();
}

TEST(WaitBoxHoldWalk, AScreenOpenedFromTheMenuWhileTheMeetIsHeldGivesOneBoxAndOneMessage)
{
    guiApp();
    swimmers::registerScreens();
    testsupport::MenuOverMeet program(QStringLiteral("UPDATE 大会設定 SET 大会名1 = '夏季大会';"));
    const testsupport::MeetDatabase& meet = program.meet;
    const ui::ScriptedMessageBoxes& boxes = program.boxes;
    shell::menu1* menu = program.menu;
    ASSERT_NE(menu, nullptr);

    std::optional<Holder> exclusive;
    QString holderLine;
    std::optional<testsupport::WaitBoxesOpened> boxesOpened;
    int boxesWhileHeld = -1;
    QStringList said;
    QString headingWhileHeld;
    bool registerShown = true;
    QEventLoop walk;
    DesktopOperator op;
    op.when("the menu at the front", [menu] { return menu->isActiveWindow() && menu->windowHandle()->isExposed(); }, [&] {
        // Another process holds the meet as a commit does, with nothing of it let go.
        exclusive.emplace(QStringList{meet.path(), QStringLiteral("committing")});
        holderLine = exclusive->line();
        boxesOpened.emplace(false);
        DesktopOperator::keys({QStringLiteral("F2"), QStringLiteral("1"), QStringLiteral("Return")});
    });
    op.when("the wait box on screen", boxOnScreen, [] { DesktopOperator::click(*loadedAbortBox()->Command1); });
    op.when("a while after Cancel, the meet still held", after(3000), [&] {
        boxesWhileHeld = boxesOpened->count();
        for (const ui::MsgRequest& shown : boxes.shown())
            said << shown.text;
        headingWhileHeld = menu->meetHeading();
        registerShown = shown<swimmers::Form50>() != nullptr;
        exclusive.reset();
        walk.quit();
    });
    op.start([&] {
        exclusive.reset();
        walk.quit();
    });
    walk.exec();

    EXPECT_EQ(op.stuckAt(), QString()) << "the walk waited in vain there";
    EXPECT_EQ(holderLine, QStringLiteral("ready"));
    EXPECT_EQ(boxesWhileHeld, 1) << "one wait";
    EXPECT_EQ(said, QStringList{QStringLiteral("他のユーザーがロックしているため、読み取れません。(3187)")}) << "one message";
    EXPECT_EQ(headingWhileHeld, QStringLiteral("夏季大会")) << "the menu keeps the meet name it shows";
    EXPECT_FALSE(registerShown) << "the register whose opening was given up does not open";
    ui::forms::unloadAll();
}

namespace {

// What the operator has the window manager do to the box while it stands.
struct WindowManagerAction {
    const char* name;
    std::function<void(const AbortBox&)> act;
};

// The desktop to the right of the one on view (there are four).
int nextDesktop() { return (desktopOnView().toInt() + 1) % 4; }

const WindowManagerAction kWindowManagerActions[] = {
    {"sent to the next desktop", [](const AbortBox& box) { DesktopOperator::sendToDesktop(box, nextDesktop()); }},
    {"the view moved to the next desktop", [](const AbortBox&) { DesktopOperator::showDesktop(nextDesktop()); }},
    {"the wheel turned up on its title bar", [](const AbortBox& box) { DesktopOperator::wheelUpOnTitleBar(box); }},
};

} // namespace

TEST(WaitBoxHoldWalk, WhateverTheWindowManagerDoesToTheBoxItStaysInViewAndTheReleaseStoresTheScreen)
{
    guiApp();
    swimmers::registerScreens();
    for (const WindowManagerAction& action : kWindowManagerActions) {
        SCOPED_TRACE(action.name);
        RegisterBesideMenu on;
        ASSERT_TRUE(on.registerOpened);
        const testsupport::MeetDatabase& meet = on.meet;
        auto reader = std::make_unique<Holder>(QStringList{meet.path(), QStringLiteral("reading")});
        ASSERT_EQ(reader->line(), QStringLiteral("ready"));

        bool waitingInView = false;
        bool registerInView = false;
        QString onScreen;
        QEventLoop walk;
        DesktopOperator op;
        saveSwimmer7Renamed(op, [] { return shown<swimmers::Form50>() != nullptr && shown<swimmers::Form50>()->isActiveWindow(); });
        op.when("the wait box on screen", boxOnScreen, [&] { action.act(*loadedAbortBox()); });
        // Looked at once the window manager has had time to act, and until the box is back.
        op.when("the box back in view", [settled = after(800)] { return settled() && inView(*loadedAbortBox()); }, [&] {
            waitingInView = boxWaiting();
            registerInView = inView(*shown<swimmers::Form50>());
            onScreen = shown<swimmers::Form50>()->ImText1->text().trimmed();
            reader.reset(); // the waiting save goes on
        });
        op.when("the swimmer saved", [&] { return storedName(meet) != QStringLiteral("山田　太郎"); }, [&] { walk.quit(); });
        op.start([&] {
            reader.reset();
            walk.quit();
        });
        walk.exec();

        EXPECT_EQ(op.stuckAt(), QString()) << "the walk waited in vain there";
        EXPECT_TRUE(waitingInView) << "the box keeps waiting where the operator sees it";
        EXPECT_TRUE(registerInView) << "the register whose save waits is on view with it";
        EXPECT_EQ(onScreen, QStringLiteral("YAMADA"));
        EXPECT_EQ(storedName(meet), onScreen) << "the release stores what is on screen";
        EXPECT_EQ(loadedAbortBox(), nullptr);
        EXPECT_TRUE(on.boxes.shown().empty()) << "nothing said";
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        ui::forms::unloadAll();
    }
}

} // namespace desktoptest
