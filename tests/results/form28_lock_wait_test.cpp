// A save that meets another terminal's write lock: it waits in the wait box as the program
// does, and either writes once the lock is free or, on Cancel, writes nothing and keeps what
// was typed. No save is ever left open behind it.
#include "entry_screen.h"

#include "common/abort_box.h"
#include "common/lock_wait_box.h"
#include "common/swgene.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "other_terminal_saving.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace resultstest {
namespace {

using testsupport::OtherTerminalSaving;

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
    void saveGoal(int lane, const QString& goal)
    {
        form_ = std::make_unique<results::Form28>();
        ASSERT_TRUE(form_->load());
        form_->show();
        enterGoal(lane, goal);
        press(form_->goalBox(lane), Qt::Key_F10);
    }

    const common::LockWaitBoxInstalled waitBox_;
};

TEST_F(LockWait, ASaveWaitsOutALockHeldFourSecondsAndEveryLaterSaveIsStoredForOthers)
{
    open(EventSpec{});
    form_->show();
    OtherTerminalSaving other(meet_->path());
    ASSERT_TRUE(other.ready());
    QString waitLine;
    QString statusLine;
    QTimer::singleShot(2000, [&] {
        if (AbortBox* box = loadedAbortBox()) {
            waitLine = box->Label1->text();
            statusLine = box->statusText();
        }
    });
    QTimer::singleShot(4000, [&] { other.release(); });
    enterGoal(1, QStringLiteral("1:01.23"));
    press(form_->goalBox(1), Qt::Key_F10);

    EXPECT_EQ(waitLine, QStringLiteral("ロック獲得待ちが発生しました。再試行中です・・・"));
    EXPECT_FALSE(statusLine.isEmpty()) << "the lock's text stands on the status line";
    EXPECT_EQ(loadedAbortBox(), nullptr) << "the wait box closes with the wait";
    EXPECT_EQ(storedGoal(1), QStringLiteral(" 1:01.23 "));
    EXPECT_EQ(swgene::gDB->transactionLevel(), 0);

    saveGoal(2, QStringLiteral("1:02.34"));
    saveGoal(1, QStringLiteral("1:00.56"));
    EXPECT_EQ(storedGoal(2), QStringLiteral(" 1:02.34 "));
    EXPECT_EQ(storedGoal(1), QStringLiteral(" 1:00.56 "));
    EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
    EXPECT_TRUE(writableElsewhere()) << "this terminal keeps no lock";
    for (const ui::MsgRequest& shown : boxes_.shown())
        EXPECT_NE(shown.text, QStringLiteral("他の端末がデータを扱っているため処理しませんでした。"));
}

TEST_F(LockWait, CancelInTheWaitBoxWritesNothingKeepsTheTypedGoalAndGivesTheLockRefusal)
{
    open(EventSpec{});
    form_->show();
    {
        OtherTerminalSaving other(meet_->path());
        ASSERT_TRUE(other.ready());
        QTimer::singleShot(1500, [] {
            if (AbortBox* box = loadedAbortBox())
                QTest::mouseClick(box->Command1, Qt::LeftButton);
        });
        enterGoal(1, QStringLiteral("1:01.23"));
        press(form_->goalBox(1), Qt::Key_F10);
        EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
        ASSERT_FALSE(boxes_.shown().empty());
        EXPECT_EQ(boxes_.shown().back().text, QStringLiteral("他の端末がデータを扱っているため処理しませんでした。"));
        EXPECT_TRUE(form_->isVisible());
        EXPECT_EQ(form_->model().mGoal[1].trimmed(), QStringLiteral("1:01.23")) << "the typed goal stays on screen";
    }
    EXPECT_EQ(storedGoal(1).trimmed(), QString());
    // The lock gone, the same screen saves what it kept.
    press(form_->goalBox(1), Qt::Key_F10);
    EXPECT_EQ(storedGoal(1), QStringLiteral(" 1:01.23 "));
    EXPECT_TRUE(writableElsewhere());
}

} // namespace
} // namespace resultstest
