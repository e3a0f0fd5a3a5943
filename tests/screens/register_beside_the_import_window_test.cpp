// The partner import's window opened from the main menu and left open, no import started: its
// opener lets events run until the window closes. In the swimmer register beside it a save
// waits for another terminal's lock and the operator gives the wait up. What the register does
// next asks its questions and waits for a lock as it does alone, and closing the import window
// unloads only that window: the screens opened meanwhile stay. The menu, disabled meanwhile,
// acts on no key typed at it and takes no close box.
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
#include "shell/menu1.h"
#include "shell/screen_table.h"
#include "swimmers/form50.h"
#include "swimmers/form52.h"
#include "swimmers/swimmers_screens.h"
#include "wait_box_cancel.h"
#include "window_manager.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

QString storedName(const testsupport::MeetDatabase& meet) { return testsupport::nameStoredUnder7(meet); }

// While another process holds the meet as a commit does, `work` runs; the wait box it brings up
// is cancelled (`giveUp`) or waited out (the holder lets go). False when no box came up.
bool underAnotherTerminalsLock(const testsupport::MeetDatabase& meet, bool giveUp, const std::function<void()>& work)
{
    std::optional<Holder> committing(std::in_place, QStringList{meet.path(), u("committing")});
    EXPECT_EQ(committing->line(), u("ready"));
    bool boxCameUp = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        AbortBox* box = loadedAbortBox();
        if (boxCameUp || box == nullptr || !box->isVisible())
            return;
        boxCameUp = true;
        if (giveUp)
            testsupport::clickWaitBoxCancel();
        else
            committing.reset();
    });
    look.start(300);
    work();
    return boxCameUp;
}

// What the register does after the given-up wait, the meet free again, and what it came to.
struct LaterWork {
    const char* name;
    std::vector<ui::MsgAnswer> answers;
    std::function<QString(swimmers::Form50&, const testsupport::MeetDatabase&)> act;
    const char* asked; // the question the work asks (a part of it); none: it asks nothing
    const char* outcome;
    const char* openAfter; // the screens on view once the import window has closed
};

QString onScreen(const swimmers::Form50& form)
{
    return QStringLiteral("%1 %2").arg(form.currentNumber()).arg(form.ImText1->text().trimmed());
}

const LaterWork kLaterWork[] = {
    {"F8 on the swimmer shown, No", {ui::MsgAnswer::No},
     [](swimmers::Form50& form, const testsupport::MeetDatabase& meet) {
         QTest::keyClick(form.ImText1, Qt::Key_F8);
         return storedName(meet);
     },
     "の選手のデータを削除します、よろしいですか？", "山田　太郎", "Form50"},
    {"next, the change kept by Cancel", {ui::MsgAnswer::Cancel},
     [](swimmers::Form50& form, const testsupport::MeetDatabase& meet) {
         QTest::mouseClick(form.SSCommand[2], Qt::LeftButton);
         return storedName(meet) + u(" / ") + onScreen(form);
     },
     "登録されていません、登録しますか？", "山田　太郎 / 7 山田　次郎", "Form50"},
    {"F9, the change kept by No", {ui::MsgAnswer::No},
     [](swimmers::Form50& form, const testsupport::MeetDatabase& meet) {
         QTest::keyClick(form.ImText1, Qt::Key_F9);
         return storedName(meet) + u(" / ") + onScreen(form);
     },
     "変更が加えられています、元に戻しますか？", "山田　太郎 / 7 山田　次郎", "Form50"},
    {"F4, the change not stored: the swimmer list opens", {ui::MsgAnswer::No},
     [](swimmers::Form50& form, const testsupport::MeetDatabase& meet) {
         QTest::keyClick(form.ImText1, Qt::Key_F4);
         const auto* list = ui::forms::findLoaded<print::Form54>();
         return storedName(meet) + (list != nullptr && list->isVisible() ? u(" / list open") : u(" / no list"));
     },
     "登録されていません、登録しますか？", "山田　太郎 / list open", "Form50 Form54"},
    {"F5 under another terminal's lock, waited out", {},
     [](swimmers::Form50& form, const testsupport::MeetDatabase& meet) {
         const bool waited = underAnotherTerminalsLock(meet, false, [&] { QTest::keyClick(form.ImText1, Qt::Key_F5); });
         return (waited ? u("waited / ") : u("no wait / ")) + storedName(meet);
     },
     nullptr, "waited / 山田　次郎", "Form50"},
    {"the search from F6 under another terminal's lock, waited out", {ui::MsgAnswer::No},
     [](swimmers::Form50& form, const testsupport::MeetDatabase& meet) {
         QTest::keyClick(form.ImText1, Qt::Key_F6);
         auto* search = ui::forms::findLoaded<swimmers::Form52>();
         if (search == nullptr || !search->isVisible())
             return u("no search");
         search->Text1->lineEdit()->setFocus();
         search->Text1->lineEdit()->insert(u("山田*"));
         const bool waited =
             underAnotherTerminalsLock(meet, false, [&] { QTest::keyClick(search->Text1->lineEdit(), Qt::Key_F5); });
         return (waited ? u("waited / ") : u("no wait / ")) + QString::number(search->List1->count()) + u(" found");
     },
     "登録されていません、登録しますか？", "waited / 1 found", "Form52"},
};

// Which of the register, its search and the swimmer list are on view.
QString screensOnView()
{
    QStringList names;
    const auto onView = [](const ui::Screen* screen) { return screen != nullptr && screen->isVisible(); };
    if (onView(ui::forms::findLoaded<swimmers::Form50>()))
        names << u("Form50");
    if (onView(ui::forms::findLoaded<swimmers::Form52>()))
        names << u("Form52");
    if (onView(ui::forms::findLoaded<print::Form54>()))
        names << u("Form54");
    return names.join(QLatin1Char(' '));
}

} // namespace

TEST(RegisterBesideTheImportWindow, AfterAWaitGivenUpTheRegisterAsksAndWaitsAsAloneAndTheImportWindowClosesAlone)
{
    guiApp();
    swimmers::registerScreens();
    exchange::registerScreens();
    print::registerScreens();
    for (const LaterWork& c : kLaterWork) {
        SCOPED_TRACE(c.name);
        testsupport::MenuOverMeet program(u(testsupport::kSwimmers7And8));
        const testsupport::MeetDatabase& meet = program.meet;
        ui::ScriptedMessageBoxes& boxes = program.boxes;
        shell::menu1* menu = program.menu;
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(shell::openScreen(u("Form50"), menu));
        auto& form50 = ui::forms::instance<swimmers::Form50>();
        form50.Text3->setFocus();
        form50.Text3->selectAll();
        QTest::keyClicks(form50.Text3, u("7"));
        QTest::keyClick(form50.Text3, Qt::Key_Return);
        ASSERT_EQ(form50.currentNumber(), 7);
        form50.ImText1->setFocus();
        form50.ImText1->selectAll();
        form50.ImText1->insert(u("山田　次郎"));

        bool givenUpSaid = false;
        QString outcome;
        QStringList askedLater;
        bool importWindowShown = false;
        QTimer::singleShot(0, menu, [&] {
            // Inside the import window's opener, which lets events run until that window closes.
            auto* form200 = ui::forms::findLoaded<exchange::Form200>();
            importWindowShown = form200 != nullptr && form200->isVisible();
            underAnotherTerminalsLock(meet, true, [&] { QTest::keyClick(form50.ImText1, Qt::Key_F5); });
            givenUpSaid = boxes.shown().size() == 1;
            boxes.clear();
            for (const ui::MsgAnswer answer : c.answers)
                boxes.push(answer);
            outcome = c.act(form50, meet);
            for (const ui::MsgRequest& shown : boxes.shown())
                askedLater << shown.text;
            if (form200 != nullptr)
                QTest::keyClick(form200, Qt::Key_F10);
        });
        // The menu's item opens the window through the screen table, its caller the menu.
        ASSERT_TRUE(shell::openScreen(u("Form200"), menu));

        EXPECT_TRUE(importWindowShown);
        EXPECT_TRUE(givenUpSaid) << "the given-up save says so once";
        EXPECT_EQ(askedLater.size(), c.asked != nullptr ? 1 : 0) << askedLater.join(u(" / ")).toStdString();
        if (c.asked != nullptr && !askedLater.isEmpty()) {
            EXPECT_TRUE(askedLater.front().contains(u(c.asked))) << askedLater.front().toStdString();
        }
        EXPECT_EQ(outcome, u(c.outcome));
        EXPECT_EQ(ui::forms::findLoaded<exchange::Form200>(), nullptr) << "the import window closed";
        EXPECT_TRUE(menu->isEnabled()) << "the menu is given back";
        EXPECT_EQ(screensOnView(), u(c.openAfter)) << "closing the import window leaves the screens beside it";
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        ui::forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(RegisterBesideTheImportWindow, TheMenuDisabledWhileTheImportWindowIsOpenTakesNoKeyAndNoClose)
{
    guiApp();
    exchange::registerScreens();
    // What the operator does to the menu, which the window system still reaches.
    const struct {
        const char* name;
        std::function<void(shell::menu1&)> act;
    } cases[] = {
        {"F3, another tab", [](shell::menu1& menu) { QTest::keyClick(&menu, Qt::Key_F3); }},
        {"its close box", [](shell::menu1& menu) { testsupport::closeFromWindowManager(menu); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::MenuOverMeet program(u(testsupport::kSwimmers7And8));
        const QPointer<shell::menu1> menu = program.menu;
        ASSERT_FALSE(menu.isNull());
        QTest::keyClick(menu, Qt::Key_F2);
        QTest::keyClick(menu, Qt::Key_4);

        bool disabledMeanwhile = false;
        int tabAfter = -1;
        bool importWindowStayed = false;
        bool meetStayedOpen = false;
        QTimer::singleShot(0, menu, [&] {
            // Inside the import window's opener: the disabled menu acts on none of it.
            disabledMeanwhile = !menu->isEnabled();
            c.act(*menu);
            QApplication::processEvents();
            tabAfter = menu.isNull() ? -1 : menu->selectedTab();
            importWindowStayed = ui::forms::findLoaded<exchange::Form200>() != nullptr;
            meetStayedOpen = swgene::gDB != nullptr;
            if (auto* form200 = ui::forms::findLoaded<exchange::Form200>())
                QTest::keyClick(form200, Qt::Key_F10);
        });
        QTest::keyClick(menu, Qt::Key_Return); // the menu's import item, through the screen table

        EXPECT_TRUE(disabledMeanwhile);
        EXPECT_EQ(tabAfter, 2) << "the disabled menu takes no key";
        EXPECT_TRUE(importWindowStayed) << "nor its close box";
        EXPECT_TRUE(meetStayedOpen);
        EXPECT_EQ(ui::forms::findLoaded<exchange::Form200>(), nullptr) << "the import window closed";
        ASSERT_FALSE(menu.isNull()) << "the menu stayed";
        EXPECT_TRUE(menu->isEnabled()) << "the menu is given back";
        ui::forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
