// While a save waits in the wait box for another terminal, the box is the only window of the
// program that takes input, and it belongs to the screen whose save waits, whichever window
// is active. Only a click on its Cancel cancels: keys typed into it, a minimise or a close by
// the window manager leave it waiting. Keys and clicks go through the window system, as the
// operator's do.
#include "common/abort_box.h"
#include "common/lock_wait_box.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "holder_process.h"
#include "meet_fixture.h"
#include "window_manager.h"
#include "platform/dao/workspace.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "swimmers/form50.h"
#include "teams/form7.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kMeetSql = QStringLiteral(
    "INSERT INTO 所属 VALUES (12, '東京ＳＣ', 'ﾄｳｷｮｳｴｽｼｰ');"
    "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属) VALUES (7, 1, '山田　太郎', 'ﾔﾏﾀﾞ ﾀﾛｳ', 4);");

// A click where the window system shows the control.
void clickThroughWindow(QWidget& control)
{
    QWidget* window = control.window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, control.mapTo(window, control.rect().center()));
}

// Keys typed after a click on another window of the program: the window system gives them to
// the window that has the keyboard, the box.
void typeAfterClickingOn(teams::Form7& form, Qt::Key key)
{
    clickThroughWindow(*form.ImText1);
    QWindow* keyboard = QGuiApplication::focusWindow();
    ASSERT_NE(keyboard, nullptr);
    QTest::keyClick(keyboard, key);
}

// What the operator tries while the box stands, in the other window or on the box itself.
struct Attempt {
    const char* name;
    std::function<void(teams::Form7&, AbortBox&)> act;
};

const Attempt kAttempts[] = {
    {"typing a name and F5",
     [](teams::Form7& form, AbortBox&) {
         form.ImText1->setFocus();
         QTest::keyClick(form.windowHandle(), Qt::Key_K);
         QTest::keyClick(form.windowHandle(), Qt::Key_F5);
     }},
    {"clicking 登録(F5)", [](teams::Form7& form, AbortBox&) { clickThroughWindow(*form.Command5); }},
    {"clicking a line of the list",
     [](teams::Form7& form, AbortBox&) {
         QWidget* viewport = form.List1->viewport();
         QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                           viewport->mapTo(&form, form.List1->visualItemRect(form.List1->item(0)).center()));
     }},
    {"Enter after a click on the other window", [](teams::Form7& form, AbortBox&) { typeAfterClickingOn(form, Qt::Key_Return); }},
    {"Space after a click on the other window", [](teams::Form7& form, AbortBox&) { typeAfterClickingOn(form, Qt::Key_Space); }},
    {"minimising the box", [](teams::Form7&, AbortBox& box) { box.windowHandle()->setWindowState(Qt::WindowMinimized); }},
    {"closing the box from the window manager", [](teams::Form7&, AbortBox& box) { testsupport::closeFromWindowManager(box); }},
};

// What was seen while the box stood.
struct Seen {
    QString boxCaption;
    bool swimmerScreenEnabled = true;
    QString typedInOtherWindow;
    int otherWindowLine = -2;
    int otherWindowNumber = -2;
    bool boxShown = false;
    bool boxStillWaiting = false; // on view and not cancelled after the attempt
};

} // namespace

TEST(WaitBoxHold, TheBoxBelongsToTheWaitingScreenAndNoOtherWindowTakesInput)
{
    guiApp();
    for (const Attempt& attempt : kAttempts) {
        SCOPED_TRACE(attempt.name);
        const testsupport::MeetDatabase meet(kMeetSql);
        const testsupport::OpenedMeet opened(meet.path());
        const common::LockWaitBoxInstalled waitBox;
        ui::ScriptedMessageBoxes boxes;

        auto& swimmers = ui::forms::instance<swimmers::Form50>();
        swimmers.showModeless();
        swimmers.Text3->setText(QStringLiteral("7"));
        QTest::keyClick(swimmers.Text3, Qt::Key_Return);
        swimmers.ImText1->setText(QStringLiteral("山田　次郎"));
        auto& affiliations = ui::forms::instance<teams::Form7>();
        affiliations.showModeless();
        affiliations.ImText1->setText(QStringLiteral("神戸"));
        affiliations.Text6->setText(QStringLiteral("ｺｳﾍﾞ"));
        QApplication::processEvents();
        const int lineBefore = affiliations.List1->currentRow();
        const int numberBefore = affiliations.currentNumber();

        // Another terminal reading the meet holds the save's commit off.
        auto reader = std::make_unique<Holder>(QStringList{meet.path(), QStringLiteral("reading")});
        ASSERT_EQ(reader->line(), QStringLiteral("ready"));
        Seen seen;
        QTimer operatorSteps; // gone with the case, never firing into the next
        QObject::connect(&operatorSteps, &QTimer::timeout, [&] {
            AbortBox* box = loadedAbortBox();
            if (box == nullptr || !box->isVisible() || seen.boxShown)
                return;
            seen.boxShown = true;
            seen.boxCaption = box->windowTitle();
            seen.swimmerScreenEnabled = swimmers.isEnabled();
            attempt.act(affiliations, *box);
            QApplication::processEvents();
            seen.boxStillWaiting = box->isVisible() && !box->isMinimized() && box->cancelTag.isEmpty();
            seen.typedInOtherWindow = affiliations.ImText1->text();
            seen.otherWindowLine = affiliations.List1->currentRow();
            seen.otherWindowNumber = affiliations.currentNumber();
            clickThroughWindow(*box->Command1);
        });
        operatorSteps.start(100);
        // The swimmer screen's save starts from its own key while the other window is active.
        affiliations.activateWindow();
        QApplication::processEvents();
        QTest::keyClick(swimmers.ImText1, Qt::Key_F5);
        operatorSteps.stop();

        EXPECT_TRUE(seen.boxShown);
        EXPECT_TRUE(seen.boxStillWaiting) << "only a click on Cancel ends the wait";
        EXPECT_EQ(seen.boxCaption, swimmers.windowTitle()) << "the box is the waiting screen's";
        EXPECT_FALSE(seen.swimmerScreenEnabled) << "the waiting screen is greyed";
        EXPECT_EQ(seen.typedInOtherWindow, QStringLiteral("神戸")) << "the other window took no key";
        EXPECT_EQ(seen.otherWindowLine, lineBefore) << "the other window took no click";
        EXPECT_EQ(seen.otherWindowNumber, numberBefore);
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        EXPECT_EQ(meet.value(QStringLiteral("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 7")).toString(),
                  QStringLiteral("山田　太郎"))
            << "Cancel stores nothing";
        EXPECT_EQ(meet.value(QStringLiteral("SELECT count(*) FROM 所属")).toInt(), 1) << "nothing saved in the other window";
        EXPECT_TRUE(swimmers.isEnabled());

        // Once the reader has gone the same save stores what is on screen, and only that.
        reader.reset();
        QTest::keyClick(swimmers.ImText1, Qt::Key_F5);
        EXPECT_EQ(meet.value(QStringLiteral("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 7")).toString(),
                  QStringLiteral("山田　次郎"));
        EXPECT_EQ(meet.value(QStringLiteral("SELECT count(*) FROM 所属")).toInt(), 1);
        ui::forms::unloadAll();
    }
}
