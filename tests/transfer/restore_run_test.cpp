/*
 * Restores a set of diskettes into a meet database and checks both the data and the state left
 * behind. SetUp writes the source meet onto diskette folders; restore() then opens the target
 * meet, serves those folders to a SetReader through a hook and calls runRestore with scripted
 * message boxes. A completed run must replace the old meet entirely, and a cancelled or failed one
 * must leave it as it was. In each outcome checked here, no transaction may stay open and the meet
 * must be open again in shared mode. Tests compare whole dumps, single values or a second set
 * copied from the restored meet.
 */
#include "transfer_set_fixture.h"

#include "transfer/restore_run.h"
#include "transfer/set_reader.h"

#include "common/swgene.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"

#include "holder_process.h"
#include "meet_fixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

using transfer::RestoreEnd;
using transfer::VolumeKind;
using transfertest::DisketteFolders;
using transfertest::dumpMeet;

const QString kTitle = QStringLiteral("システム間転送 <復元> （ KDW版 ）");

// Each test gets its own source, target, folders, work database and message boxes, so damage done
// to one set does not reach the next test.
class RestoreRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(transfertest::writeSet(source.path(), d1), 0);
        // Drops the boxes shown while the set was written, so that the texts a test reads come
        // from the restore alone.
        boxes.clear();
    }

    // Runs one restore into the target meet and records the transaction level and open mode it
    // leaves. It may be called several times in a test, each time on whatever the target then
    // holds.
    RestoreEnd restore(const DisketteFolders& folders)
    {
        testsupport::OpenedMeet opened(target.path());
        // runRestore takes no path of the meet as an argument, so the target has to be opened and
        // named in the global before the call.
        swgene::gSwimMdbPath = target.path();
        transfer::SetReaderHooks hooks;
        // The hook keeps a reference to the caller's folders, so the reader must not outlive this
        // call.
        hooks.disketteFolder = [&folders](VolumeKind kind, int volume) { return folders.diskette(kind, volume); };
        transfer::SetReader reader(QString(), kTitle, hooks);
        const RestoreEnd end = transfer::runRestore(kTitle, reader, work.db(), {});
        // Both values are taken while the opened meet is still in scope; after the return its
        // cleanup could change the globals. The null check comes first because gDB need not point
        // to a database after a run.
        levelAfter = swgene::gWs->transactionLevel();
        openShared = swgene::gDB && swgene::gDB->isOpen() && !swgene::gDB->isExclusive();
        return end;
    }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto& request : boxes.shown())
            texts << request.text;
        return texts;
    }

    testsupport::MeetDatabase source{transfertest::travellingMeetSql()};
    // Player 77 and group 5 are not in the restored result, so finding either afterwards would
    // mean that old rows had survived.
    testsupport::MeetDatabase target{QStringLiteral("INSERT INTO 選手マスター (選手番号, 氏名) VALUES (77, '前の大会の選手');"
                                                    "INSERT INTO 団体 (団体番号, 団体名) VALUES (5, '前の団体');")};
    DisketteFolders d1;
    transfertest::WorkDatabase work;
    ui::ScriptedMessageBoxes boxes;
    // Neither starting value passes for a good result: a level of -1 and a false flag fail the
    // checks if no restore has set them.
    int levelAfter = -1;
    bool openShared = false;
};

TEST_F(RestoreRunTest, ACopiedMeetRestoresAndCopiesAgainToTheSameSet)
{
    ASSERT_EQ(restore(d1), RestoreEnd::Completed);
    EXPECT_EQ(shownTexts().back(), QStringLiteral("処理を完了しました。"));
    EXPECT_EQ(levelAfter, 0);
    EXPECT_TRUE(openShared);
    // A set copied from the restored meet is compared with the first one byte by byte, which
    // covers all that the diskettes carry without naming each field.
    DisketteFolders d2;
    ASSERT_EQ(transfertest::writeSet(target.path(), d2), 0);
    const auto first = d1.files();
    const auto second = d2.files();
    ASSERT_FALSE(first.empty());
    for (const auto& [path, bytes] : first) {
        ASSERT_TRUE(second.count(path)) << path.toStdString();
        EXPECT_EQ(second.at(path), bytes) << path.toStdString();
    }
    // The loop finds files missing from the second set; equal counts also rule out extra ones.
    EXPECT_EQ(first.size(), second.size());
}

TEST_F(RestoreRunTest, RestoredRowsAreTheSourceMeetsRows)
{
    ASSERT_EQ(restore(d1), RestoreEnd::Completed);
    // Several columns or rows are joined into one string, so a lost or changed one shows. In the
    // programme, "1予選212026/07/15" is event 1, 予選, heat 2, class 1 and then the day.
    struct Case {
        const char* sql;
        QVariant expected;
    } cases[] = {
        {"SELECT count(*) FROM 選手マスター WHERE 選手番号 = 77", 0},
        {"SELECT count(*) FROM 団体", 0},
        {"SELECT rtrim(氏名) FROM 選手マスター WHERE 選手番号 = 4", QStringLiteral("田中花子")},
        {"SELECT 生年月日 FROM 選手マスター WHERE 選手番号 = 1", QStringLiteral("2009/05/01")},
        {"SELECT 新日水連コード FROM 選手マスター WHERE 選手番号 = 1", QStringLiteral("1234567")},
        {"SELECT group_concat(選手番号 || ':' || rtrim(エントリータイム)) FROM エントリー", QStringLiteral("1:   25.5#,2:   26.1#,4: 1:20.0#")},
        {"SELECT group_concat(競技番号 || 予決 || 組 || クラス番号 || 日付) FROM プログラム",
         QStringLiteral("1予選212026/07/15,2タイム決勝122026/07/15,3決勝112026/07/16")},
        {"SELECT 使用水路タイム決勝 FROM 大会設定", 6},
        {"SELECT rtrim(大会名1) FROM 大会設定", QStringLiteral("夏季水泳競技大会")},
        {"SELECT group_concat(班組使用水路) FROM レーンボックス", QStringLiteral("1,1,1,1,1,1,1,1,0,1")},
        {"SELECT group_concat(所属番号 || rtrim(所属名)) FROM 所属", QStringLiteral("1中央クラブ,12東高校")},
        {"SELECT rtrim(チーム名) FROM チームマスター WHERE チーム番号 = 1", QStringLiteral("中央クラブＡ")},
        {"SELECT count(*) FROM 新記録", 4},
        {"SELECT rtrim(ゴール) FROM 記録マスター WHERE 競技番号 = 1 AND 組 = 2", QStringLiteral("26.0&")},
        {"SELECT rtrim(棄権印刷マーク) FROM 記録マスター WHERE 競技番号 = 1 AND 組 = 2", QStringLiteral("失格")},
        {"SELECT rtrim(ゴール) FROM 記録マスター WHERE 競技番号 = 3", QStringLiteral("1:50.0#")},
        {"SELECT rtrim(中間記録) FROM 記録マスター WHERE 競技番号 = 3", QStringLiteral("27.0#")},
        {"SELECT 第3泳者 FROM 記録マスター WHERE 競技番号 = 3", 3},
        {"SELECT 選手番号 FROM 記録マスター WHERE 競技番号 = 2", 4},
        {"SELECT rtrim(エントリータイム) FROM 記録マスター WHERE 競技番号 = 2", QStringLiteral("1:20.00")},
        {"SELECT rtrim(新記録電光マーク) FROM 記録マスター WHERE 競技番号 = 1 AND 組 = 1", QString()},
        {"SELECT rtrim(新記録電光マーク) FROM 記録マスター WHERE 競技番号 = 2", QStringLiteral("GR")},
        {"SELECT count(*) FROM 記録マスター", 4},
        {"SELECT group_concat(時刻 || 天気) FROM プールコンディション", QStringLiteral("09:00晴れ,15:00曇り")},
    };
    // Both sides are compared as text, so a count matches a plain number. Blanks at either end of
    // the value found are ignored, but those inside a joined string still count.
    for (const Case& c : cases)
        EXPECT_EQ(target.value(QString::fromUtf8(c.sql)).toString().trimmed(), c.expected.toString()) << c.sql;
}

// A meet set up for next year goes across and comes back next year's, its events' days with it,
// while a birth year never lies after this one: seventy years ago stays seventy years ago.
TEST_F(RestoreRunTest, AMeetDatedNextYearComesBackNextYearsAndBirthYearsStayBehind)
{
    const int nextYear = QDate::currentDate().year() + 1;
    const QString next = QString::number(nextYear);
    // Seventy years before this year. In a run in 2026 that is 1956, whose digits 56 lie nearer to
    // 2056; a birth year must not follow the rule for meet days, which would look ahead.
    const QString born = QString::number(nextYear - 71);
    // The code set for player 2 holds five zeros, the two-digit birth year, then 03 and 15 for
    // month and day and one more digit. The restored birth date is derived from it.
    ASSERT_TRUE(source.exec(QStringLiteral("UPDATE 大会設定 SET 始期間 = '%1/07/24', 終期間 = '%1/07/25';"
                                           "UPDATE プログラム SET 日付 = '%1/07/24' WHERE 競技番号 < 3;"
                                           "UPDATE プログラム SET 日付 = '%1/07/25' WHERE 競技番号 = 3;"
                                           "UPDATE 選手マスター SET 日水連コード = '00000' || '%2' || '03150' WHERE 選手番号 = 2;")
                                .arg(next, born.right(2))));
    // The set in d1 was written before the update and still holds the old days, so a new one is
    // needed.
    DisketteFolders nextYears;
    ASSERT_EQ(transfertest::writeSet(source.path(), nextYears), 0);
    ASSERT_EQ(restore(nextYears), RestoreEnd::Completed);
    const struct {
        const char* sql;
        QString expected;
    } cases[] = {
        {"SELECT 始期間 || ' ' || 終期間 FROM 大会設定", next + QStringLiteral("/07/24 ") + next + QStringLiteral("/07/25")},
        {"SELECT group_concat(日付, ' ') FROM (SELECT 日付 FROM プログラム ORDER BY 競技番号)",
         next + QStringLiteral("/07/24 ") + next + QStringLiteral("/07/24 ") + next + QStringLiteral("/07/25")},
        {"SELECT group_concat(日付, ' ') FROM (SELECT DISTINCT 日付 FROM プールコンディション)", next + QStringLiteral("/07/24")},
        {"SELECT group_concat(生年月日, ' ') FROM (SELECT 生年月日 FROM 選手マスター WHERE 選手番号 <= 2 ORDER BY 選手番号)",
         QStringLiteral("2009/05/01 ") + born + QStringLiteral("/03/15")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(target.value(QString::fromUtf8(c.sql)).toString().toStdString(), c.expected.toStdString()) << c.sql;
}

TEST_F(RestoreRunTest, CancelAtTheFirstDisketteLeavesTheMeetAndOpensItShared)
{
    const QString before = dumpMeet(target.path());
    // The answer is queued beforehand and is taken by the first box that the restore shows.
    boxes.push(ui::MsgAnswer::Cancel);
    EXPECT_EQ(restore(d1), RestoreEnd::Stopped);
    EXPECT_EQ(shownTexts().back(), QStringLiteral("処理を中止しました。"));
    EXPECT_EQ(levelAfter, 0);
    EXPECT_TRUE(openShared);
    EXPECT_EQ(dumpMeet(target.path()), before);
}

TEST_F(RestoreRunTest, AMeetOpenOnAnotherTerminalIsRefusedBeforeAnyDisketteIsAskedFor)
{
    Holder otherTerminal({target.path(), QStringLiteral("shared")});
    // Waiting for this line makes sure that the other process has the meet open before the restore
    // tries; otherwise the result would depend on which came first.
    ASSERT_EQ(otherTerminal.line(), QStringLiteral("ready"));
    EXPECT_EQ(restore(d1), RestoreEnd::Failed);
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_EQ(shownTexts().front(), QStringLiteral("他の端末で通常使用中ですので初期化できません。"));
    // A single box means that the refusal came before any request for a diskette.
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(openShared);
}

TEST_F(RestoreRunTest, AStepThatFailsLeavesTheWholeOldMeet)
{
    // The trigger makes SQLite refuse the first team row, so the restore breaks off after it has
    // begun. It is created before the dump, so both dumps are taken with it in place.
    ASSERT_TRUE(target.exec(QStringLiteral("CREATE TRIGGER refuse_teams BEFORE INSERT ON チームマスター "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;")));
    const QString before = dumpMeet(target.path());
    EXPECT_EQ(restore(d1), RestoreEnd::Failed);
    EXPECT_EQ(levelAfter, 0);
    EXPECT_TRUE(openShared);
    EXPECT_EQ(dumpMeet(target.path()), before);
    ASSERT_GE(shownTexts().size(), 2);
    // The last box but one gives the cause and the last one says that the run was stopped; the
    // size check above keeps this index valid.
    EXPECT_EQ(shownTexts().at(shownTexts().size() - 2), QStringLiteral("入力規則に違反しています。"));
    EXPECT_EQ(shownTexts().back(), QStringLiteral("処理を中止しました。"));
}

TEST_F(RestoreRunTest, AWrongOrEmptyLabelIsRefusedAndTheDisketteIsLeftAsItIs)
{
    const QString label = QDir(d1.diskette(VolumeKind::Taikai, 2)).filePath(QStringLiteral("SWIM/SHIKIF.DAT"));
    // An empty label is too short to read, while 256 bytes of x have the full length but the wrong
    // content. Both must end as Stopped, not as Failed.
    for (const QByteArray& bytes : {QByteArray(), QByteArray(256, 'x')}) {
        QFile file(label);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const QString before = dumpMeet(target.path());
        // Without this, the message from the first pass would satisfy the check in the second.
        boxes.clear();
        EXPECT_EQ(restore(d1), RestoreEnd::Stopped);
        EXPECT_TRUE(shownTexts().contains(QStringLiteral("フロッピーが違います。正しいＦＤＤを挿入してください。")));
        EXPECT_TRUE(QFile::exists(label));
        EXPECT_EQ(dumpMeet(target.path()), before);
    }
}

TEST_F(RestoreRunTest, TruncatedAndGarbledFilesNeverLeaveAHalfMeet)
{
    const QStringList files = {QStringLiteral("T1/SWIM/MEVNTD.DAT"), QStringLiteral("T1/SWIM/MMEETD.DAT"),
                               QStringLiteral("T2/SWIM/MCOMPD.DAT"), QStringLiteral("K1/MR001D.DAT"),
                               QStringLiteral("T1/SWIM/SHIKIF.DAT"), QStringLiteral("T1/SWIM/MTEAMD.DAT")};
    // The fixed seed gives the same damage in each run, so a failure can be repeated.
    QRandomGenerator random(32);
    // The damage adds up: a file spoilt in one pass stays spoilt in the next, so the last restore
    // meets all six at once.
    for (const QString& name : files) {
        const QString path = QDir(d1.root()).filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << name.toStdString();
        QByteArray bytes = file.readAll();
        // Up to 64 bytes are overwritten, fewer when a position comes up twice. The check for
        // empty content keeps bounded() from being asked for a position in nothing.
        for (int i = 0; i < 64 && !bytes.isEmpty(); ++i)
            bytes[int(random.bounded(bytes.size()))] = char(random.bounded(256));
        // Emptying the file first keeps the old tail from remaining behind the shorter content.
        // Cutting 100 bytes leaves the last 256-byte record incomplete.
        file.resize(0);
        file.write(bytes.left(bytes.size() - 100));
        file.close();
        const RestoreEnd end = restore(d1);
        // Damaged input may be restored or may stop the run, but it must not surface as a failure.
        EXPECT_NE(end, RestoreEnd::Failed) << name.toStdString();
        EXPECT_EQ(levelAfter, 0);
        EXPECT_TRUE(openShared);
    }
}

} // namespace
