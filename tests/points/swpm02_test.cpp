/*
 * Tests the editor for point systems, where a number is chosen from a list and its name and the
 * points for twenty places are typed. F5 stores the shown values in SWPNT and lists the name
 * again, while F10 closes, sometimes after a question. The fixture opens one screen per test on a
 * fresh meet and tracks it through a QPointer, because the screen deletes itself on closing.
 */
#include "points/swpm02.h"

#include "gui_app.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "points_meet.h"
#include "screen_keys.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using pointstest::PointsMeet;

class PointSystemsScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        guiApp();
        screen = new points::SWPM02;
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->show();
    }
    // Deletes the screen while the meet is still alive. If the screen has already deleted itself,
    // the QPointer is null and the delete does nothing.
    void TearDown() override { delete screen.data(); }

    // Qt carries out the deletion after a close later, from the event loop, so a hidden screen
    // counts as closed as well as one already gone.
    bool closed() const { return screen.isNull() || !screen->isVisible(); }

    // List indexes start at 0 and system numbers at 1, so system 5 is index 4. The handler is then
    // called directly to load the system.
    void choose(int number)
    {
        screen->CBX_PNT->setCurrentIndex(number - 1);
        screen->CBX_PNT_Click();
    }

    PointsMeet meet;
    ui::ScriptedMessageBoxes boxes;
    QPointer<points::SWPM02> screen;
};

TEST_F(PointSystemsScreen, IsAFixedSizeDialog)
{
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->minimumSize(), screen->maximumSize());
    EXPECT_EQ(screen->size(), screen->maximumSize());
}

TEST_F(PointSystemsScreen, ClosesAtOnceWhenNothingWasTyped)
{
    press(screen, Qt::Key_F5); // nothing chosen: F5 does nothing
    choose(5);
    // System 5 is not stored in this meet, so it appears with an empty name and 0.0 down to the
    // twentieth place.
    EXPECT_TRUE(screen->TXT_PNAM->text().isEmpty());
    EXPECT_EQ(screen->IMPnt[19]->valueText(), QStringLiteral("0.0"));
    press(screen, Qt::Key_F10);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(closed());
}

TEST_F(PointSystemsScreen, RegistersTheShownValuesAndRelistsTheName)
{
    choose(5);
    screen->TXT_PNAM->setText(QStringLiteral("県大会"));
    screen->IMPnt[0]->setValueText(QStringLiteral("12.5"));
    screen->IMPnt[1]->setValueText(QStringLiteral("9.5"));
    // Escape in a place box must leave the screen open and the typed values intact, since F5
    // stores them next.
    press(screen->IMPnt[2], Qt::Key_Escape);
    press(screen, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("登録されました。"));
    // FLDV is the name, and FLDB to FLDU are places 1 to 20, stored four characters wide: 9.5 gets
    // one leading blank.
    EXPECT_EQ(meet.dump(QStringLiteral("SELECT FLDV, FLDB, FLDC, FLDD, FLDU FROM SWPNT WHERE FLDA = 5")),
              QStringList{QStringLiteral("県大会|12.5| 9.5| 0.0| 0.0")});
    EXPECT_EQ(screen->CBX_PNT->currentText(), QStringLiteral("05  県大会"));
    EXPECT_EQ(screen->CBX_PNT->currentIndex(), 4);
    EXPECT_EQ(screen->IMPnt[0]->valueText(), QStringLiteral("12.5")) << "read back from the table";
    press(screen, Qt::Key_F10);
    EXPECT_TRUE(closed());
}

TEST_F(PointSystemsScreen, StoredSystemWithAShortNameAsksBeforeClosing)
{
    choose(1);
    EXPECT_EQ(screen->TXT_PNAM->text(), QStringLiteral("標準"));
    EXPECT_EQ(screen->IMPnt[1]->valueText(), QStringLiteral("8.0"));
    // Nothing was typed, yet closing a stored system asks first. No keeps the screen open, and Yes
    // closes it without changing the stored name.
    boxes.push(ui::MsgAnswer::No);
    press(screen, Qt::Key_F10);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("データが変更されてる可能性があります。保存せずに終了しますか？"));
    ASSERT_FALSE(closed());
    boxes.push(ui::MsgAnswer::Yes);
    press(screen, Qt::Key_F10);
    EXPECT_TRUE(closed());
    EXPECT_EQ(meet.dump(QStringLiteral("SELECT FLDV FROM SWPNT WHERE FLDA = 1")), QStringList{QStringLiteral("標準")});
}

} // namespace

TEST_F(PointSystemsScreen, EnterLeadsFromTheNameThroughTheTwentyPlacesBeforeTheButtons)
{
    choose(5);
    screen->activateWindow();
    // Focus moves can be checked reliably only in an active window, so the test stops here if
    // activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    QTest::keyClicks(screen->TXT_PNAM, QStringLiteral("AB"));
    QTest::keyClick(screen->TXT_PNAM, Qt::Key_Return);
    EXPECT_EQ(screen->focusWidget(), screen->IMPnt[0]);
    // Space would click a button that had the focus. No message and no row for system 5 show that
    // nothing was registered by accident.
    QTest::keyClick(screen->focusWidget(), Qt::Key_Space); // no button has the focus to take it
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(meet.dump(QStringLiteral("SELECT FLDV FROM SWPNT WHERE FLDA = 5")).isEmpty());
    // Stops one short of the end because each step looks at the next box: Return in places 1 to 19
    // leads to places 2 to 20, and the last place leads to Command5.
    for (size_t k = 0; k + 1 < screen->IMPnt.size(); ++k) {
        QTest::keyClick(screen->IMPnt[k], Qt::Key_Return);
        EXPECT_EQ(screen->focusWidget(), screen->IMPnt[k + 1]) << "after place " << k + 1;
    }
    QTest::keyClick(screen->IMPnt[19], Qt::Key_Return);
    EXPECT_EQ(screen->focusWidget(), screen->Command5);
}
