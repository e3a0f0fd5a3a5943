// A save that meets another terminal's write lock, on the entry screen run modally as the
// program opens it: it waits in the wait box, which stands over the screen and takes the
// operator's click, and either writes once the lock is free or, on Cancel, writes nothing and
// keeps what was typed. No save is ever left open behind it.
#include "entry_screen.h"

#include "common/abort_box.h"
#include "common/lock_wait_box.h"
#include "common/swgene.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "other_terminal_saving.h"
#include "results/results_screens.h"
#include "shell/screen_table.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace resultstest {
namespace {

using testsupport::OtherTerminalSaving;

const QString kRefused = QStringLiteral("他の端末がデータを扱っているため処理しませんでした。");

// What the wait box showed while the save waited.
struct BoxSeen {
    QString caption;
    QString waitLine;
    QString statusLine;
    bool ownerEnabled = true;
};

class LockWait : public EntryScreen {
protected:
    // The stored goal as another terminal reads it.
    QString storedGoal(int lane) const { return stored(lane, QStringLiteral("ゴール")); }
    bool writableElsewhere() const
    {
        auto other = dao::Database::open(meet_->path());
        try {
            other->execute(QStringLiteral("UPDATE 記録マスター SET 水路 = 水路 WHERE 0 = 1"));
            return true;
        } catch (const dao::DaoError&) {
            return false;
        }
    }
    // Opens the entry screen as the program does, through its opener and modally, and runs
    // `operate` on it inside that modal run; returns once the screen has been left.
    void runModally(const std::function<void(results::Form28&)>& operate)
    {
        results::registerScreens();
        QTimer::singleShot(0, &timers_, [&operate] {
            if (auto* shown = qobject_cast<results::Form28*>(QApplication::activeModalWidget()))
                operate(*shown);
            else
                ADD_FAILURE() << "the entry screen does not run modally";
        });
        shell::openScreen(QStringLiteral("Form28"), nullptr);
    }
    void enterGoalOn(results::Form28& form, int lane, const QString& goal)
    {
        type(form.goalBox(lane), goal);
        press(form.goalBox(lane), Qt::Key_Return);
    }
    // Notes what the wait box shows after `afterMs`, and whether `waiting` is greyed then.
    void noteBoxAfter(int afterMs, BoxSeen& seen, QWidget& waiting)
    {
        QTimer::singleShot(afterMs, &timers_, [&seen, screen = QPointer<QWidget>(&waiting)] {
            if (AbortBox* box = loadedAbortBox()) {
                seen.caption = box->windowTitle();
                seen.waitLine = box->Label1->text();
                seen.statusLine = box->statusText();
            }
            if (screen)
                seen.ownerEnabled = screen->isEnabled();
        });
    }

    const common::LockWaitBoxInstalled waitBox_;
    QObject timers_; // the test's timers end with it
};

TEST_F(LockWait, ASaveWaitsOutALockHeldFourSecondsAndEveryLaterSaveIsStoredForOthers)
{
    open(EventSpec{});
    OtherTerminalSaving other(meet_->path());
    ASSERT_TRUE(other.ready());
    BoxSeen seen;
    QString caption;
    runModally([&](results::Form28& form) {
        caption = form.windowTitle();
        noteBoxAfter(2000, seen, form);
        QTimer::singleShot(4000, &timers_, [&] { other.release(); });
        enterGoalOn(form, 1, QStringLiteral("1:01.23"));
        press(form.goalBox(1), Qt::Key_F10);
    });

    EXPECT_EQ(seen.waitLine, QStringLiteral("ロック獲得待ちが発生しました。再試行中です・・・"));
    EXPECT_EQ(seen.statusLine, QStringLiteral("他のユーザーがロックしているため、更新できません。"))
        << "the lock's text alone, in Japanese";
    EXPECT_EQ(seen.caption, caption) << "the box takes the caption of the screen that waits";
    EXPECT_FALSE(seen.ownerEnabled) << "the screen that waits is greyed";
    EXPECT_EQ(loadedAbortBox(), nullptr) << "the wait box closes with the wait";
    EXPECT_EQ(storedGoal(1), QStringLiteral(" 1:01.23 "));
    EXPECT_EQ(swgene::gDB->transactionLevel(), 0);

    runModally([&](results::Form28& form) {
        enterGoalOn(form, 2, QStringLiteral("1:02.34"));
        press(form.goalBox(2), Qt::Key_F10);
    });
    runModally([&](results::Form28& form) {
        enterGoalOn(form, 1, QStringLiteral("1:00.56"));
        press(form.goalBox(1), Qt::Key_F10);
    });
    EXPECT_EQ(storedGoal(2), QStringLiteral(" 1:02.34 "));
    EXPECT_EQ(storedGoal(1), QStringLiteral(" 1:00.56 "));
    EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
    EXPECT_TRUE(writableElsewhere()) << "this terminal keeps no lock";
    for (const ui::MsgRequest& shown : boxes_.shown())
        EXPECT_NE(shown.text, kRefused);
}

TEST_F(LockWait, CancelClickedInTheWaitBoxOverTheModalScreenWritesNothingAndKeepsTheTypedGoal)
{
    open(EventSpec{});
    OtherTerminalSaving other(meet_->path());
    ASSERT_TRUE(other.ready());
    QString storedAfterCancel;
    QString keptAfterCancel;
    bool visibleAfterCancel = false;
    runModally([&](results::Form28& form) {
        // Clicked on the box's window, where the window system's click arrives: a click sent to
        // the button itself would pass by the modal blocking.
        QTimer::singleShot(1500, &timers_, [] {
            if (AbortBox* box = loadedAbortBox())
                QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {},
                                  box->Command1->mapTo(box, box->Command1->rect().center()));
        });
        // A click the box never takes: the other save ends by itself and this one goes through.
        QTimer::singleShot(5000, &timers_, [&] { other.release(); });
        enterGoalOn(form, 1, QStringLiteral("1:01.23"));
        press(form.goalBox(1), Qt::Key_F10);
        storedAfterCancel = storedGoal(1).trimmed();
        keptAfterCancel = form.model().mGoal[1].trimmed();
        visibleAfterCancel = form.isVisible();
        EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
        // The lock gone, the same screen saves what it kept and closes.
        other.release();
        press(form.goalBox(1), Qt::Key_F10);
    });
    EXPECT_EQ(storedAfterCancel, QString()) << "nothing written on Cancel";
    EXPECT_TRUE(visibleAfterCancel);
    EXPECT_EQ(keptAfterCancel, QStringLiteral("1:01.23")) << "the typed goal stays on screen";
    ASSERT_FALSE(boxes_.shown().empty());
    EXPECT_EQ(boxes_.shown().front().text, kRefused);
    EXPECT_EQ(storedGoal(1), QStringLiteral(" 1:01.23 "));
    EXPECT_TRUE(writableElsewhere());
}

} // namespace
} // namespace resultstest
