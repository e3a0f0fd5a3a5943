/*
 * Drives the progress box with its Cancel button through open, update and close calls, and checks
 * what they do to the owner window. The calls share one box, reached here through
 * loadedAbortBox(), which is null once the box is closed. Opening disables the owner and leaves
 * the box hidden, the first update shows it, and closing gives the owner its earlier state back. A
 * press of Cancel reaches the working code as the return value 1 of an update, so a loop has to
 * keep calling it. That state lasts until the box is closed and opened again.
 */
#include "common/abort_box.h"

#include "platform/ui/desktop.h"

#include "gui_app.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The status line after Cancel. It replaces the last status text and later updates must leave it
// standing.
const QString kCancelled = QStringLiteral("ｷｬﾝｾﾙを受け付けました。しばらくお待ちください。");

class AbortBoxTest : public ::testing::Test {
protected:
    void SetUp() override { owner.show(); }
    // Runs even when an ASSERT ends a test early, so no box is carried into the next one. Tests
    // that closed the box themselves make this a second close, which therefore has to be accepted.
    void TearDown() override { SUB_AbortBoxClose(); }
    // Must stay above owner: members are built in the order they are declared, and a QWidget needs
    // a QApplication to exist first.
    QApplication& app = guiApp();
    QWidget owner;
};

TEST_F(AbortBoxTest, OwnerIsDisabledWhileOpenAndGetsItsOwnStateBack)
{
    // Both states are tried because a close that simply enabled the owner would pass with true and
    // fail only with false.
    for (const bool enabledBefore : {true, false}) {
        owner.setEnabled(enabledBefore);
        SUB_AbortBoxOpen(&owner, QString());
        EXPECT_FALSE(owner.isEnabled());
        EXPECT_FALSE(loadedAbortBox()->isVisible()) << "opening does not show the box";
        SUB_AbortBoxClose();
        EXPECT_EQ(owner.isEnabled(), enabledBefore);
        EXPECT_EQ(loadedAbortBox(), nullptr);
    }
    {
        owner.setEnabled(true);
        // The inner block ends the scope's life before the last check, so it is the destructor
        // that enables the owner again.
        AbortBoxScope scope(&owner, QStringLiteral("データベースバックアップ"), 64);
        EXPECT_FALSE(owner.isEnabled());
    }
    EXPECT_TRUE(owner.isEnabled()) << "the scope closes the box on its way out";
}

TEST_F(AbortBoxTest, ReopeningBeforeClosingLeavesNoOwnerDisabled)
{
    SUB_AbortBoxOpen(&owner, QString());
    // At this second open the owner is already disabled. If that were remembered as its earlier
    // state, the single close would leave the window disabled for good.
    SUB_AbortBoxOpen(&owner, QString());
    SUB_AbortBoxClose();
    EXPECT_TRUE(owner.isEnabled());
}

TEST_F(AbortBoxTest, PictureKindAndCaption)
{
    // Each kind is paired with the index of the one picture it shows. The empty caption passed
    // below selects the default title, and a null owner is accepted.
    const std::pair<short, int> kinds[] = {{16, 2}, {48, 0}, {64, 1}};
    for (const auto& [kind, picture] : kinds) {
        SUB_AbortBoxOpenEx(nullptr, QString(), kind);
        EXPECT_EQ(loadedAbortBox()->visiblePicture(), picture) << kind;
        EXPECT_EQ(loadedAbortBox()->windowTitle(), QStringLiteral("プロセス管理 （ KDW版 ）"));
        SUB_AbortBoxClose();
    }
    SUB_AbortBoxOpen(nullptr, QStringLiteral("データベース復元"));
    EXPECT_EQ(loadedAbortBox()->windowTitle(), QStringLiteral("データベース復元"));
}

TEST_F(AbortBoxTest, UpdateFlagsChooseTheLinesThatChange)
{
    SUB_AbortBoxOpen(&owner, QString());
    // The first argument works as two bits: 1 replaces the message, 2 the status, 3 both and 0
    // neither. So m0 and s0 appear nowhere, yet the call still shows the box.
    EXPECT_EQ(FNC_AbortBoxUpdate(0, QStringLiteral("m0"), QStringLiteral("s0")), 0);
    AbortBox* box = loadedAbortBox();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->Label1->text(), QStringLiteral("処理中です。"));
    EXPECT_EQ(box->statusText(), QString());
    FNC_AbortBoxUpdate(1, QStringLiteral("m1"), QStringLiteral("s1"));
    EXPECT_EQ(box->Label1->text(), QStringLiteral("m1"));
    EXPECT_EQ(box->statusText(), QString());
    FNC_AbortBoxUpdate(2, QStringLiteral("m2"), QStringLiteral("s2"));
    // With flag 2 the message passed in is ignored, so m1 from the previous call remains.
    EXPECT_EQ(box->Label1->text(), QStringLiteral("m1"));
    EXPECT_EQ(box->statusText(), QStringLiteral("s2"));
    FNC_AbortBoxUpdate(3, QStringLiteral("m3"), QStringLiteral("s3"));
    EXPECT_EQ(box->Label1->text(), QStringLiteral("m3"));
    EXPECT_EQ(box->statusText(), QStringLiteral("s3"));
}

TEST_F(AbortBoxTest, CancelPressedDuringTheLoopIsSeenByTheNextUpdate)
{
    SUB_AbortBoxOpenEx(&owner, QStringLiteral("データベースバックアップ"), 64);
    int steps = 0;
    bool cancelled = false;
    // The limit of 100 ends the loop if the cancel is never noticed; the check on cancelled then
    // fails instead of the test hanging.
    while (steps < 100 && !cancelled) {
        // A zero timer only queues the click, which runs when events are next processed. Nothing
        // in this loop does that except the update itself. Seen by the same update, the click ends
        // the loop with steps at 3; the limit of 5 leaves room for a later one.
        if (steps == 2) // the operator presses Cancel while the work goes on
            QTimer::singleShot(0, loadedAbortBox()->Command1, &QPushButton::click);
        cancelled = FNC_AbortBoxUpdate(3, QStringLiteral("step"), QStringLiteral("%1").arg(steps)) == 1;
        ++steps;
    }
    EXPECT_TRUE(cancelled);
    EXPECT_LE(steps, 5);
    AbortBox* box = loadedAbortBox();
    EXPECT_FALSE(box->Command1->isEnabled());
    EXPECT_EQ(FNC_AbortBoxUpdate(3, QStringLiteral("later"), QStringLiteral("later")), 1);
    EXPECT_EQ(box->statusText(), kCancelled) << "updates after Cancel change nothing";
    // QWidget::close() returns false when the close event is refused, so the box is still the
    // loaded one afterwards.
    EXPECT_FALSE(box->close()) << "only the operation closes the box";
    EXPECT_EQ(loadedAbortBox(), box);
    EXPECT_EQ(FNC_AbortBoxUpdate(0, QString(), QString()), 1) << "the Cancel state survives";

    SUB_AbortBoxClose();
    EXPECT_TRUE(owner.isEnabled());
    SUB_AbortBoxOpen(&owner, QString());
    EXPECT_EQ(FNC_AbortBoxUpdate(0, QString(), QString()), 0) << "a new open starts uncancelled";
}

// Keys typed into the box while it stands and has the keyboard: Cancel's own Alt+C cancels as a
// click does; Enter, Space and Escape, typed for some other window, never do.
TEST_F(AbortBoxTest, AltCCancelsAndNoOtherKeyDoes)
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool cancels;
    } cases[] = {
        {"Alt+C", Qt::Key_C, Qt::AltModifier, true},
        {"Enter", Qt::Key_Return, Qt::NoModifier, false},
        {"Space", Qt::Key_Space, Qt::NoModifier, false},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, false},
        {"C alone", Qt::Key_C, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each key needs a newly opened box, because a cancel from the Alt+C case would otherwise
        // still be reported for the keys after it.
        SUB_AbortBoxOpen(&owner, QStringLiteral("データベースバックアップ"));
        // Besides checking the start state, this update makes the box visible, without which it
        // could not be activated.
        ASSERT_EQ(FNC_AbortBoxUpdate(0, QString(), QString()), 0);
        AbortBox* box = loadedAbortBox();
        box->activateWindow();
        QApplication::processEvents();
        // Without the keyboard the box would ignore every key, and the cases that expect no cancel
        // would pass for the wrong reason.
        ASSERT_EQ(QApplication::activeWindow(), box);
        // The key goes to the window rather than to the button, so Qt itself decides whether a
        // shortcut or the focused widget gets it.
        QTest::keyClick(box->windowHandle(), c.key, c.modifiers);
        QTest::qWait(300); // a button's shortcut presses it for a moment, as a click does
        EXPECT_EQ(FNC_AbortBoxUpdate(0, QString(), QString()), c.cancels ? 1 : 0);
        EXPECT_EQ(box->statusText(), c.cancels ? kCancelled : QString());
        EXPECT_TRUE(box->isVisible()) << "only the work closes the box";
        SUB_AbortBoxClose();
    }
}

} // namespace
