/*
 * Exercises the setup stores on a meet database and looks at what they leave in its tables. A test
 * calls the store functions through one workspace and database, then mostly checks the result with
 * SQL run by the meet fixture. The settings tests add a second connection that changes the row
 * after it was read, which makes the save run into a conflict. Answers to message boxes are queued
 * before the save that asks for them.
 */
#include "setup/class_store.h"
#include "setup/member_body.h"
#include "setup/pool_store.h"
#include "setup/settings_store.h"

#include "common/rows_read.h"
#include "common/swgene.h"
#include "meet_fixture.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace setup;

namespace {

class Stores : public testing::Test {
protected:
    void SetUp() override { db_ = ws_.openDatabase(meet_.path()); }
    QString value(const QString& sql) const { return meet_.value(sql).toString(); }

    // Destruction runs from the last member to the first: the database goes before its workspace,
    // and the meet file's owner goes last.
    testsupport::MeetDatabase meet_;
    dao::Workspace ws_;
    std::shared_ptr<dao::Database> db_;
};

ClassRow classNamed(const char* name)
{
    ClassRow row;
    row.name = QString::fromUtf8(name);
    return row;
}

} // namespace

TEST_F(Stores, ClassInsertionRenumbersTheRunAndDeleteLeavesAGap)
{
    common::UnreadOverwrite shown(true);
    for (int n = 1; n <= 4; ++n)
        saveClass(ws_, *db_, [&] { ClassRow r = classNamed("部"); r.number = n; r.name += QString::number(n); return r; }(), shown);
    // Index 1 of the list, counted from 0, is class 2: the new class takes that number, and 部2, 部3
    // and 部4 move up to 3, 4 and 5.
    insertClass(ws_, *db_, placeBefore({1, 2, 3, 4, 0}, 1, kClassLimits), classNamed("新"));
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(クラス名称) FROM (SELECT クラス名称 FROM クラス ORDER BY 番号)")),
              QStringLiteral("部1,新,部2,部3,部4"));
    // Number 3 is 部2 by now; the classes behind it keep 4 and 5.
    EXPECT_TRUE(deleteClass(ws_, *db_, 3));
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(番号) FROM (SELECT 番号 FROM クラス ORDER BY 番号)")),
              QStringLiteral("1,2,4,5"));
    EXPECT_EQ(readClasses(*db_).size(), 4u);
}

TEST_F(Stores, MemberBodyReloadReplacesTheTableOrKeepsIt)
{
    const QString folder = QStringLiteral(ZU_TEST_DATA_DIR "/setup");
    ASSERT_TRUE(reloadMemberBodies(ws_, *db_, memberBodyFilePath(folder, MemberBodyFile::New)));
    // The second reload meets a full table: a count of 4 afterwards shows that it replaces the
    // rows instead of adding to them.
    ASSERT_TRUE(reloadMemberBodies(ws_, *db_, memberBodyFilePath(folder, MemberBodyFile::New)));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM 加盟団体")), QStringLiteral("4"));
    EXPECT_EQ(value(QStringLiteral("SELECT 加盟団体名称 FROM 加盟団体 WHERE 加盟団体番号 = 2")), QStringLiteral("青森  "));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM 加盟団体 WHERE 加盟団体番号 = 0")), QStringLiteral("1"));

    // A missing or unreadable file (here a folder of that name) leaves the table as it is.
    QTemporaryDir unreadable;
    ASSERT_TRUE(QDir(unreadable.path()).mkdir(QStringLiteral("NEWNO.txt")));
    for (const QString& path : {QStringLiteral("/nonexistent/NEWNO.txt"),
                                memberBodyFilePath(unreadable.path(), MemberBodyFile::New)}) {
        EXPECT_FALSE(reloadMemberBodies(ws_, *db_, path)) << path.toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM 加盟団体")), QStringLiteral("4"));
    }

    ASSERT_TRUE(reloadMemberBodies(ws_, *db_, memberBodyFilePath(folder, MemberBodyFile::Old)));
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(加盟団体番号) FROM 加盟団体")), QStringLiteral("11,12"));

    // A refused row rolls the whole reload back.
    meet_.exec(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON 加盟団体 WHEN NEW.加盟団体番号 = 4 "
                              "BEGIN SELECT RAISE(ABORT, 'full'); END"));
    // The trigger refuses number 4 from the new file. Removing the old rows and inserting the new
    // ones must share a transaction, or 11 and 12 would be lost when the insertion fails.
    EXPECT_THROW(reloadMemberBodies(ws_, *db_, memberBodyFilePath(folder, MemberBodyFile::New)), dao::DaoError);
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(加盟団体番号) FROM 加盟団体")), QStringLiteral("11,12"));
}

TEST_F(Stores, MemberBodyReloadFromTheFileShippedBesideTheProgram)
{
    // Names are padded to six columns, a kanji counting as two: 北海道 fills them, 東京 needs two
    // spaces. The names in the query must carry the same padding.
    ASSERT_TRUE(reloadMemberBodies(ws_, *db_, memberBodyFilePath(QStringLiteral(ZU_BINARY_DIR "/bin"), MemberBodyFile::New)));
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(加盟団体番号) FROM 加盟団体 WHERE 加盟団体名称 IN "
                                   "('北海道', '東京  ', '沖縄  ')")),
              QStringLiteral("1,13,47"));
    EXPECT_EQ(value(QStringLiteral("SELECT max(加盟団体番号) FROM 加盟団体")), QStringLiteral("47"));
}

// Day and time together are the key: 09:30 saved with 28.5 and again with 29, then 10:30, gives
// two readings, the first with 29.
TEST_F(Stores, PoolReadingsOnePerDayAndTime)
{
    PoolRow row{QStringLiteral("2026/08/01"), QStringLiteral("09:30"), QStringLiteral("晴れ"), 28.5, 27, 60};
    common::UnreadOverwrite shown(true);
    saveReading(ws_, *db_, row, shown);
    row.air = 29;
    saveReading(ws_, *db_, row, shown);
    row.time = QStringLiteral("10:30");
    saveReading(ws_, *db_, row, shown);
    const auto readings = readReadings(*db_);
    ASSERT_EQ(readings.size(), 2u);
    EXPECT_EQ(readings[0].air.toDouble(), 29);
    EXPECT_TRUE(deleteReading(*db_, QStringLiteral("2026/08/01"), QStringLiteral("09:30")));
    EXPECT_FALSE(readReading(*db_, QStringLiteral("2026/08/01"), QStringLiteral("09:30")));
    const auto period = readPeriod(*db_);
    // This half of the period comes back as ten spaces, the width of a date such as 2026/08/01,
    // not as an empty string.
    EXPECT_EQ(period.first, QString(10, QLatin1Char(' ')));
}

namespace {

// The settings screen holds the row; another terminal then stores a change to it.
class SettingsConflict : public Stores {
protected:
    void SetUp() override
    {
        Stores::SetUp();
        // The order makes the conflict: the row is read with プール = 1, then the other connection
        // sets 4. shown() still gives 1, so values_ carries that 1 along with the new 5 for
        // 組内最少人数, which was 3.
        row_ = std::make_unique<SettingsRow>(db_);
        auto other = dao::Database::open(meet_.path());
        other->execute(QStringLiteral("UPDATE 大会設定 SET プール = 4"));
        values_ = row_->shown();
        values_.groups[static_cast<size_t>(Group::MinPerHeat)] = 5;
    }
    std::unique_ptr<SettingsRow> row_;
    SettingsValues values_;
};

} // namespace

TEST_F(SettingsConflict, YesOverwritesTheOtherTerminalsChange)
{
    ui::ScriptedMessageBoxes boxes;
    boxes.push(ui::MsgAnswer::Yes);
    EXPECT_EQ(saveSettings(ws_, *row_, values_, QStringLiteral("大会設定 （ KDW版 ）")), SaveOutcome::Saved);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("他の端末がデータを変更しました。\rこのデータを上書き保存しますか？"));
    EXPECT_EQ(boxes.shown()[0].defaultButton, 2);
    // The save writes the unchanged values too: the 5 arrives, and the other terminal's 4 goes
    // back to 1.
    EXPECT_EQ(value(QStringLiteral("SELECT プール || ',' || 組内最少人数 FROM 大会設定")), QStringLiteral("1,5"));
}

TEST_F(SettingsConflict, NoKeepsTheOtherTerminalsRowAndAsksWhetherToEnd)
{
    ui::ScriptedMessageBoxes boxes;
    boxes.push(ui::MsgAnswer::No);
    boxes.push(ui::MsgAnswer::Cancel);
    EXPECT_EQ(saveSettings(ws_, *row_, values_, QStringLiteral("大会設定 （ KDW版 ）")), SaveOutcome::KeepOpen);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("設定を登録できませんでした。このまま大会設定を終わりますか？"));
    EXPECT_EQ(value(QStringLiteral("SELECT プール || ',' || 組内最少人数 FROM 大会設定")), QStringLiteral("4,3"));
    EXPECT_EQ(ws_.transactionLevel(), 0);
    EXPECT_EQ(row_->shown().groups[static_cast<size_t>(Group::Pool)], 4);

    // The row was read again: a second try stores without a question.
    boxes.clear();
    // values_ still holds プール = 1. The conflict check goes by the row as last read, not by the
    // values to be stored, so no question comes.
    EXPECT_EQ(saveSettings(ws_, *row_, values_, QStringLiteral("x")), SaveOutcome::Saved);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(SettingsConflict, NoAfterAnotherTerminalReplacedTheRowReadsTheNewRow)
{
    // The other terminal wrote the settings anew: the row the screen holds is gone.
    auto other = dao::Database::open(meet_.path());
    // The copy comes first because the old row is its source. It gets the higher rowid, so
    // min(rowid) picks the row the screen read, and one row with プール = 4 remains.
    other->execute(QStringLiteral("INSERT INTO 大会設定 SELECT * FROM 大会設定"));
    other->execute(QStringLiteral("DELETE FROM 大会設定 WHERE rowid = (SELECT min(rowid) FROM 大会設定)"));
    ui::ScriptedMessageBoxes boxes;
    boxes.push(ui::MsgAnswer::No);
    boxes.push(ui::MsgAnswer::Cancel);
    EXPECT_EQ(saveSettings(ws_, *row_, values_, QStringLiteral("x")), SaveOutcome::KeepOpen);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(row_->shown().groups[static_cast<size_t>(Group::Pool)], 4);

    boxes.clear();
    EXPECT_EQ(saveSettings(ws_, *row_, values_, QStringLiteral("x")), SaveOutcome::Saved);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) || ',' || 組内最少人数 FROM 大会設定")), QStringLiteral("1,5"));
}
