// The wait box holds the whole program, on a real X display with a window manager: the swimmer
// register and the affiliation register stand beside the main menu, another terminal reading
// the meet holds the swimmer save's commit off, and while the box stands the operator tries to
// add an affiliation by real clicks and keys, and types Enter and Space after a click on the
// menu. Nothing of it is taken and the box keeps waiting, with no minimise or maximise on its
// title bar; Cancel stores nothing (read through a second connection); a save waiting again
// through the same keys finishes once the reader has gone, storing what is on screen, and the
// affiliation that was typed while the box stood is stored nowhere; the focus stays on the sex
// option where the save put it once the register is active again. A screen opened from the
// menu while another process holds the meet exclusively gives one box and one message.
#include "desktop_operator.h"

#include "common/abort_box.h"
#include "common/lock_wait_box.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "holder_process.h"
#include "meet_fixture.h"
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
#include <memory>
#include <optional>

namespace desktoptest {
namespace {

const QString kRefused = QStringLiteral("他の端末がデータを扱っているため処理しませんでした。");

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

// What the window manager offers on the box's title bar and menu.
QString allowedActions(const QWidget& window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    xprop.waitForFinished(5000);
    return QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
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

} // namespace

TEST(WaitBoxHoldWalk, WhileTheBoxStandsNoOtherWindowTakesTheOperatorsKeysOrClicks)
{
    guiApp();
    swimmers::registerScreens();
    teams::registerScreens();
    const testsupport::MeetDatabase meet(QStringLiteral(
        "INSERT INTO 所属 VALUES (12, '東京ＳＣ', 'ﾄｳｷｮｳｴｽｼｰ');"
        "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属) VALUES (7, 1, '山田　太郎', 'ﾔﾏﾀﾞ ﾀﾛｳ', 4);"));
    const testsupport::OpenedMeet opened(meet.path());
    const common::LockWaitBoxInstalled waitBox;
    ui::ScriptedMessageBoxes boxes;
    ui::forms::instance<shell::menu1>().showModeless();
    ASSERT_TRUE(shell::openScreen(QStringLiteral("Form50"), nullptr));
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
    op.when("the swimmer register on swimmer 7", [] {
        return shown<swimmers::Form50>() != nullptr
               && !shown<swimmers::Form50>()->frameGeometry().intersects(shown<teams::Form7>()->frameGeometry());
    }, [] {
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
    const testsupport::MeetDatabase meet(QStringLiteral("UPDATE 大会設定 SET 大会名1 = '夏季大会';"));
    const testsupport::OpenedMeet opened(meet.path());
    const common::LockWaitBoxInstalled waitBox;
    ui::ScriptedMessageBoxes boxes;
    shell::showMainMenu(QString());
    shell::menu1* menu = shell::mainMenu();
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

} // namespace desktoptest
