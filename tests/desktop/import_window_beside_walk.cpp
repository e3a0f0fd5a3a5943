// The partner import's window left open beside the swimmer register, on a real X display with a
// window manager, everything reached through the main menu: the register (F2, 1), then the import
// window (F2, 4), whose opener keeps the menu disabled and lets events run until it closes. In
// the register a save waits for another process holding the meet and the operator cancels the
// wait. From then on the register works as it does alone: F8, next (`>`), F9 and F4 each ask
// their question, F5 under another lock waits in the box and stores once the lock goes, and the
// search opened by F6 waits under a lock and then lists what it finds. Closing the import window
// unloads that window alone: the swimmer list and the search opened beside it stay on view.
#include "desktop_operator.h"

#include "common/abort_box.h"
#include "common/swgene.h"
#include "exchange/exchange_screens.h"
#include "exchange/form200.h"
#include "gui_app.h"
#include "holder_process.h"
#include "menu_over_meet.h"
#include "platform/dao/workspace.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "print/form54.h"
#include "print/print_screens.h"
#include "swimmers/form50.h"
#include "swimmers/form52.h"
#include "swimmers/swimmers_screens.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <memory>
#include <optional>

namespace desktoptest {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

template <class Screen> Screen* onView()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* screen = qobject_cast<Screen*>(window); screen != nullptr && screen->isVisible()
                                                          && screen->windowHandle() != nullptr
                                                          && screen->windowHandle()->isExposed())
            return screen;
    return nullptr;
}

bool boxOnScreen()
{
    AbortBox* box = loadedAbortBox();
    return box != nullptr && box->isVisible() && box->windowHandle()->isExposed();
}

// Ready once `ms` have passed since it was first asked.
std::function<bool()> after(int ms)
{
    return [since = std::make_shared<QElapsedTimer>(), ms] {
        if (!since->isValid())
            since->start();
        return since->elapsed() >= ms;
    };
}

// Ready once `done` holds, or once `ms` have passed without it (what is then seen says why).
std::function<bool()> whenOrAfter(std::function<bool()> done, int ms)
{
    return [done = std::move(done), passed = after(ms)] { return done() || passed(); };
}

QString storedName(const testsupport::MeetDatabase& meet) { return testsupport::nameStoredUnder7(meet); }

QString registerShows()
{
    const swimmers::Form50* form = onView<swimmers::Form50>();
    return form == nullptr ? u("no register")
                           : QStringLiteral("%1 %2").arg(form->currentNumber()).arg(form->ImText1->text().trimmed());
}

QString screensOnView()
{
    QStringList names;
    if (onView<swimmers::Form50>() != nullptr)
        names << u("Form50");
    if (onView<swimmers::Form52>() != nullptr)
        names << u("Form52");
    if (onView<print::Form54>() != nullptr)
        names << u("Form54");
    if (onView<exchange::Form200>() != nullptr)
        names << u("Form200");
    return names.join(QLatin1Char(' '));
}

// Places `window` to the right of `left`, `below` pixels down from the top.
void placeRightOf(QWidget& window, const QWidget& left, int below)
{
    window.move(left.frameGeometry().right() + 30, 40 + below);
}

} // namespace

TEST(ImportWindowBesideWalk, AfterAWaitGivenUpBesideTheOpenImportWindowTheRegisterAsksAndWaitsAsAlone)
{
    guiApp();
    swimmers::registerScreens();
    exchange::registerScreens();
    print::registerScreens();
    testsupport::MenuOverMeet program(u(testsupport::kSwimmers7And8));
    const testsupport::MeetDatabase& meet = program.meet;
    ui::ScriptedMessageBoxes& boxes = program.boxes;
    shell::menu1* menu = program.menu;
    ASSERT_NE(menu, nullptr);

    std::optional<Holder> lock; // another process holding the meet as a commit does
    const auto holdTheMeet = [&] {
        lock.emplace(QStringList{meet.path(), u("committing")});
        EXPECT_EQ(lock->line(), u("ready"));
    };
    // What each step asked, and what it came to.
    QStringList givenUpSaid;
    std::map<std::string, std::string> seen; // read as text, so that a failure shows it
    const auto note = [&](const char* step, const QString& cameTo) {
        QStringList asked;
        for (const ui::MsgRequest& shown : boxes.shown())
            asked << shown.text;
        seen[step] = (asked.join(u(" | ")) + u(" => ") + cameTo).toStdString();
        boxes.clear();
    };
    const auto asked = [&] { return !boxes.shown().empty(); };
    bool waitedForF5 = false;
    bool waitedForSearch = false;
    bool menuDisabledMeanwhile = false;

    QEventLoop walk;
    DesktopOperator op;
    op.when("the menu at the front", [menu] { return menu->isActiveWindow() && menu->windowHandle()->isExposed(); },
            [] { DesktopOperator::keys({u("F2"), u("1"), u("Return")}); });
    op.when("the register on view", [] { return onView<swimmers::Form50>() != nullptr; }, [menu] {
        onView<swimmers::Form50>()->move(0, 40);
        DesktopOperator::click(*menu);
        DesktopOperator::keys({u("F2"), u("4"), u("Return")});
    });
    op.when("the import window on view", [] { return onView<exchange::Form200>() != nullptr; }, [&] {
        menuDisabledMeanwhile = !menu->isEnabled();
        placeRightOf(*onView<exchange::Form200>(), *onView<swimmers::Form50>(), 0);
    });
    op.when("the windows apart", [] {
        return !onView<exchange::Form200>()->frameGeometry().intersects(onView<swimmers::Form50>()->frameGeometry());
    }, [] {
        const swimmers::Form50& form = *onView<swimmers::Form50>();
        DesktopOperator::click(*form.Text3);
        DesktopOperator::keys({u("ctrl+a")});
        DesktopOperator::type(u("7"));
        DesktopOperator::keys({u("Return")});
    });
    op.when("swimmer 7 shown", [] { return registerShows() == u("7 山田　太郎"); }, [&] {
        holdTheMeet();
        DesktopOperator::click(*onView<swimmers::Form50>()->ImText1);
        DesktopOperator::keys({u("ctrl+a")});
        DesktopOperator::type(u("YAMADA"));
        DesktopOperator::keys({u("F5")});
    });
    op.when("the wait box on screen", boxOnScreen, [] { DesktopOperator::click(*loadedAbortBox()->Command1); });
    op.when("the save given up", [&] { return loadedAbortBox() == nullptr && asked(); }, [&] {
        for (const ui::MsgRequest& shown : boxes.shown())
            givenUpSaid << shown.text;
        boxes.clear();
        lock.reset();
        boxes.push(ui::MsgAnswer::No);
        DesktopOperator::click(*onView<swimmers::Form50>()->ImText1);
        DesktopOperator::keys({u("F8")});
    });
    op.when("F8 answered", whenOrAfter(asked, 2000), [&] {
        note("F8", storedName(meet));
        boxes.push(ui::MsgAnswer::Cancel);
        DesktopOperator::click(*onView<swimmers::Form50>()->SSCommand[2]);
    });
    op.when("next answered", whenOrAfter(asked, 2000), [&] {
        note(">", storedName(meet) + u(" / ") + registerShows());
        boxes.push(ui::MsgAnswer::No);
        DesktopOperator::click(*onView<swimmers::Form50>()->ImText1);
        DesktopOperator::keys({u("F9")});
    });
    op.when("F9 answered", whenOrAfter(asked, 2000), [&] {
        note("F9", storedName(meet) + u(" / ") + registerShows());
        boxes.push(ui::MsgAnswer::No);
        DesktopOperator::click(*onView<swimmers::Form50>()->ImText1);
        DesktopOperator::keys({u("F4")});
    });
    op.when("F4 answered", whenOrAfter([] { return onView<print::Form54>() != nullptr; }, 3000), [&] {
        note("F4", storedName(meet) + u(" / ") + screensOnView());
        if (print::Form54* list = onView<print::Form54>())
            placeRightOf(*list, *onView<swimmers::Form50>(), onView<exchange::Form200>()->frameGeometry().height() + 40);
    });
    op.when("the list beside the register", after(500), [&] {
        holdTheMeet();
        DesktopOperator::click(*onView<swimmers::Form50>()->ImText1);
        DesktopOperator::keys({u("F5")});
    });
    op.when("F5 waiting in the box", whenOrAfter(boxOnScreen, 3000), [&] {
        waitedForF5 = boxOnScreen();
        lock.reset();
    });
    op.when("F5 done", whenOrAfter([&] { return storedName(meet) == u("YAMADA"); }, 3000), [&] {
        note("F5", storedName(meet));
        DesktopOperator::click(*onView<swimmers::Form50>()->ImText1);
        DesktopOperator::keys({u("F6")});
    });
    op.when("the search on view", [] { return onView<swimmers::Form52>() != nullptr; }, [&] {
        note("F6", screensOnView());
        onView<swimmers::Form52>()->move(0, 40);
    });
    op.when("the search in the register's place", after(500), [&] {
        holdTheMeet();
        DesktopOperator::click(*onView<swimmers::Form52>()->Text1);
        DesktopOperator::type(u("YAMADA"));
        DesktopOperator::keys({u("Return")});
    });
    op.when("the search waiting in the box", whenOrAfter(boxOnScreen, 3000), [&] {
        waitedForSearch = boxOnScreen();
        lock.reset();
    });
    op.when("the search done", whenOrAfter([] { return onView<swimmers::Form52>()->List1->count() > 0; }, 3000), [&] {
        note("search", QString::number(onView<swimmers::Form52>()->List1->count()) + u(" found"));
        DesktopOperator::click(*onView<exchange::Form200>()->Text1);
        DesktopOperator::keys({u("F10")});
    });
    op.when("the import window closed", whenOrAfter([] { return ui::forms::findLoaded<exchange::Form200>() == nullptr; }, 3000),
            [&] {
                note("import window closed", screensOnView() + (menu->isEnabled() ? u(", menu enabled") : u(", menu disabled")));
                walk.quit();
            });
    op.start([&] {
        lock.reset();
        if (auto* form200 = ui::forms::findLoaded<exchange::Form200>())
            form200->Command2_Click();
        walk.quit();
    });
    walk.exec();

    EXPECT_EQ(op.stuckAt().toStdString(), "") << "the walk waited in vain there";
    EXPECT_TRUE(menuDisabledMeanwhile) << "the import window keeps the menu disabled";
    EXPECT_EQ(givenUpSaid.join(u(" | ")).toStdString(), "他のユーザーがロックしているため、読み取れません。(3187)");
    EXPECT_EQ(seen["F8"], "登録Ｎｏ．7 の選手のデータを削除します、よろしいですか？ => 山田　太郎");
    EXPECT_EQ(seen[">"], "登録されていません、登録しますか？ => 山田　太郎 / 7 YAMADA");
    EXPECT_EQ(seen["F9"], "変更が加えられています、元に戻しますか？ => 山田　太郎 / 7 YAMADA");
    EXPECT_EQ(seen["F4"], "登録されていません、登録しますか？ => 山田　太郎 / Form50 Form54 Form200");
    EXPECT_TRUE(waitedForF5) << "F5 under another lock waits in the box";
    EXPECT_EQ(seen["F5"], " => YAMADA");
    EXPECT_EQ(seen["F6"], " => Form52 Form54 Form200");
    EXPECT_TRUE(waitedForSearch) << "the search under another lock waits in the box";
    EXPECT_EQ(seen["search"], " => 1 found");
    EXPECT_EQ(seen["import window closed"], " => Form52 Form54, menu enabled")
        << "the import window's close unloads that window alone";
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    ui::forms::unloadAll();
}

} // namespace desktoptest
