/*
 * Runs whole copies of a meet to diskettes and whole restores into another meet, with folders in
 * place of diskettes and scripted answers in place of the operator. A test usually builds a source
 * meet, calls copy() into a DisketteFolders set, checks the files or the message boxes, and then
 * calls restore() into a fresh meet that it queries. The refusal tests check that a copy that may
 * not go ahead leaves the set without a single file. Copy and restore find the meet through global
 * state, so the fixture sets this before each run. The first test needs no files and checks the
 * limits of the format directly.
 */
#include "transfer_set_fixture.h"

#include "transfer/copy_limits.h"
#include "transfer/copy_run.h"
#include "transfer/restore_run.h"
#include "transfer/set_reader.h"

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"

#include "holder_process.h"
#include "meet_fixture.h"
#include "other_terminal.h"
#include "unfit_texts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <iterator>

namespace {

using transfer::VolumeKind;
using transfertest::DisketteFolders;

TEST(CopyLimitsTest, WhatTheFormatCannotCarryIsNamed)
{
    // Builds a source with one small event that fits the format, then applies one change. A line
    // reported for a case therefore comes from that change alone.
    const auto meetWith = [](const std::function<void(transfer::MeetSource&)>& change) {
        transfer::MeetSource source;
        source.events.push_back({1, 1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("予選"), 2, {}, 0});
        change(source);
        return source;
    };
    // Several cases sit on a limit or one step past it: 5000 swimmers pass and 5001 are named. A
    // swimmer's affiliation may go up to 999, while the register itself is named only above 1000.
    // 575 heats leave no room for the next event on the same result diskette, so ten such events
    // need ten.
    struct Case {
        const char* name;
        std::function<void(transfer::MeetSource&)> change;
        std::vector<int> resultEvents;
        QString line; // the start of the one line expected; empty: nothing named
    } cases[] = {
        {"a meet that travels whole", [](auto&) {}, {1}, {}},
        {"5001 swimmers", [](auto& s) { s.swimmers.resize(5001); }, {}, QStringLiteral("選手が5000人を超えています（5001人）")},
        {"5000 swimmers", [](auto& s) { s.swimmers.resize(5000); }, {}, {}},
        {"eleven entries", [](auto& s) { s.swimmers.resize(1); s.swimmers[0].entries.resize(11); }, {},
         QStringLiteral("エントリーが10種目を超える選手がいます（1人）")},
        {"1000 teams", [](auto& s) { for (int i = 1; i <= 1000; ++i) s.teams.push_back({i, {}, {}, {}}); }, {},
         QStringLiteral("リレーチームが999を超えています（1000チーム）")},
        {"swimmer affiliation 1000", [](auto& s) { s.swimmers.resize(1); s.swimmers[0].affiliations[2] = 1000; }, {},
         QStringLiteral("所属番号が999を超える選手がいます（1人）")},
        {"affiliation 1001", [](auto& s) { s.affiliations[1001] = {}; }, {}, QStringLiteral("所属番号が1000を超える所属があります（1件）")},
        {"event 601", [](auto& s) { s.events.push_back({601, 1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("予選"), 1, {}, 0}); },
         {}, QStringLiteral("競技番号が600を超える競技があります（1競技）")},
        {"ten result diskettes", [](auto& s) { for (int e = 2; e <= 10; ++e) s.events.push_back({e, 1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("予選"), 575, {}, 0}); s.events[0].heats = 575; }, {},
         QStringLiteral("競技フロッピーが")},
        {"a swim-off with results", [](auto& s) { s.events.push_back({2, 1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("スイムオフ"), 1, {}, 0}); },
         {2}, QStringLiteral("スイムオフの記録があります（1競技）")},
        {"eleven named classes", [](auto& s) { s.label.classes = true; for (int i = 1; i <= 11; ++i) s.classNames[i] = QStringLiteral("組"); }, {},
         QStringLiteral("名称のあるクラスが10を超えています（11クラス）")},
    };
    for (const Case& c : cases) {
        // The second argument lists the events that have results. The swim-off is named because
        // event 2 is in it.
        const QStringList lines = transfer::uncarriedData(meetWith(c.change), c.resultEvents);
        if (c.line.isEmpty()) {
            EXPECT_TRUE(lines.isEmpty()) << c.name << ": " << lines.join(u'/').toStdString();
            continue;
        }
        // Exactly one line is allowed, so a change must not be reported under a second limit too.
        // Only the start is compared, since the text may go on with counts.
        ASSERT_EQ(lines.size(), 1) << c.name << ": " << lines.join(u'/').toStdString();
        EXPECT_TRUE(lines.front().startsWith(c.line)) << c.name << ": " << lines.front().toStdString();
    }
}

// The travelling meet with events 11 and 21 missing, so that 12, 13 and 22 start the
// second and third event records, each with a result. (A relay seat carries its legs in
// place of a seed time.)
QString meetWithEventGapsSql()
{
    // Ten events share a record, so 11 and 21 would be the first slots of the second and third. A
    // reader that took an empty first slot for the end of the events would lose 12, 13 and 22.
    return transfertest::travellingMeetSql() + QStringLiteral(R"(
INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号, 日付) VALUES
  (12, 12, 1, '自由形', '  50m', 'タイム決勝', 1, 1, '2026/07/15'),
  (13, 13, 2, '平泳ぎ', ' 100m', '予選', 1, 2, '2026/07/15'),
  (22, 22, 1, 'リレー', ' 200m', 'タイム決勝', 1, 1, '2026/07/16');
INSERT INTO 記録マスター (競技番号, 組, 水路, 事由入力ステータス, ゴール, 中間記録, 選手番号, 第1泳者, 第2泳者, 第3泳者, 第4泳者,
  エントリータイム, 予選タイム, 失格泳者, ラップ1, ラップ2, ラップ3, クラス番号) VALUES
  (12, 1, 2, 0, '   27.1& ', '', 3, 0, 0, 0, 0, '   27.50 ', '', 0, '   27.1& ', '', '', 1),
  (13, 1, 6, 0, ' 1:21.0# ', '', 4, 0, 0, 0, 0, ' 1:22.00 ', '', 0, '   39.0#  1:21.0# ', '', '', 2),
  (22, 1, 5, 0, ' 1:52.3& ', '   28.0# ', 2, 3, 2, 1, 0, '', '', 0, '   28.0#    56.0#  1:24.0#  1:52.3& ', '', '', 1);
)");
}

// Keeps what outlives a single run: the work database, the scripted message boxes and the status
// lines. A test may therefore call copy() and restore() several times, and has to clear the boxes
// itself when it wants to look at one run alone.
class CopyRunTest : public ::testing::Test {
protected:
    // Copies the meet into the given folders and returns how the run ended; ver20 asks for the
    // older form without the supplement file.
    transfer::CopyEnd copy(const QString& meetPath, const DisketteFolders& folders, bool ver20 = false)
    {
        testsupport::OpenedMeet opened(meetPath);
        // runCopy gets no path, so the meet is named through this global. It has to be set on
        // every call, since one test uses several meets.
        swgene::gSwimMdbPath = meetPath;
        auto check = transfertest::folderCheck();
        check->folder = emptyDrive.path();
        transfer::SetWriterHooks hooks;
        // Sends each volume to its own folder by kind and number, such as T1 to T3 and K1, K2
        // below the root of the set. The set is captured by reference and must outlive the run.
        hooks.disketteFolder = [&folders](VolumeKind kind, int volume) { return folders.diskette(kind, volume); };
        const auto end = transfer::runCopy(*check, hooks, ver20, work.db());
        // Read while opened is still alive, because its end may close the meet. True means that
        // the meet is open again and that other terminals can share it, however the copy ended.
        openShared = swgene::gDB && swgene::gDB->isOpen() && !swgene::gDB->isExclusive();
        return end;
    }

    // Reads the set back into the meet at meetPath. The same folder hook as in copy() is used, so
    // the reader finds the volumes where the writer put them.
    transfer::RestoreEnd restore(const QString& meetPath, const DisketteFolders& folders)
    {
        testsupport::OpenedMeet opened(meetPath);
        swgene::gSwimMdbPath = meetPath;
        transfer::SetReaderHooks hooks;
        hooks.disketteFolder = [&folders](VolumeKind kind, int volume) { return folders.diskette(kind, volume); };
        // Keeps the second status line's texts, which is where the reader reports the older form
        // it recognised. They add up over several runs of one test.
        hooks.status2 = [this](const QString& text) { statusLines << text; };
        transfer::SetReader reader(QString(), QStringLiteral("復元"), hooks);
        return transfer::runRestore(QStringLiteral("復元"), reader, work.db(), {});
    }

    // A file that is missing or cannot be opened gives an empty array, so a comparison with
    // expected bytes fails instead of the test breaking off. It cannot tell a missing file from an
    // empty one.
    QByteArray fileBytes(const DisketteFolders& folders, const QString& name) const
    {
        QFile file(QDir(folders.root()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir emptyDrive;
    transfertest::WorkDatabase work;
    ui::ScriptedMessageBoxes boxes;
    // Set by copy() at its end, so it describes the latest copy only.
    bool openShared = false;
    QStringList statusLines;
};

TEST_F(CopyRunTest, NoToWhatCannotTravelWritesNothing)
{
    // Affiliation 1001 is just past the register's limit of 1000, so the copy has something to ask
    // about before it writes.
    testsupport::MeetDatabase meet(transfertest::travellingMeetSql()
                                   + QStringLiteral("INSERT INTO 所属 (所属番号, 所属名) VALUES (1001, '遠い所属');"));
    DisketteFolders set;
    // Answers the question whether to go on without the data that cannot travel.
    boxes.push(ui::MsgAnswer::No);
    EXPECT_EQ(copy(meet.path(), set), transfer::CopyEnd::Stopped);
    // The first box asks the question and the last one reports the stop, so there must be at least
    // two.
    ASSERT_GE(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.shown().front().text.contains(QStringLiteral("所属番号が1000を超える所属があります（1件）")));
    EXPECT_EQ(boxes.shown().back().text, QStringLiteral("処理を中止しました。"));
    EXPECT_TRUE(set.files().empty());
    // Stopping must also give the meet back in shared mode, not leave it closed or exclusive.
    EXPECT_TRUE(openShared);
}

// Every travelling text, the federation codes among them, that a one-line CP932 field cannot
// carry stops the copy before any diskette is written, naming where it stands; each text of
// the table goes into one of the fields in turn.
TEST_F(CopyRunTest, ATravellingTextTheFieldCannotCarryWritesNoDiskette)
{
    struct Field {
        const char* update; // %1: the text
        const char* named;  // the row and field as the refusal names them
    };
    const Field fields[] = {
        {"UPDATE 大会設定 SET 大会名2 = %1", "大会設定の大会名２"},
        {"UPDATE 選手マスター SET 氏名 = %1 WHERE 選手番号 = 1", "選手番号1の氏名"},
        {"UPDATE 所属 SET ヨミガナ = %1 WHERE 所属番号 = 1", "所属番号1のヨミガナ"},
        {"UPDATE 選手マスター SET 日水連コード = %1 WHERE 選手番号 = 1", "選手番号1の日水連コード"},
        {"UPDATE 選手マスター SET 新日水連コード = %1 WHERE 選手番号 = 3", "選手番号3の新日水連コード"},
        {"UPDATE チームマスター SET チーム名 = %1 WHERE チーム番号 = 2", "チーム番号2のチーム名"},
    };
    const auto texts = testsupport::unfitTexts();
    // Text number i goes into field i modulo 6, so the seventh text is tried in the first field
    // again. Each text is tried once, not in all the fields.
    for (size_t i = 0; i < texts.size(); ++i) {
        const testsupport::UnfitText& t = texts[i];
        const Field& f = fields[i % std::size(fields)];
        // t.sql is the text as an SQL expression, put in without quotes of its own. The semicolon
        // ends the update that follows the meet's own statements.
        testsupport::MeetDatabase meet(transfertest::travellingMeetSql() + QString::fromUtf8(f.update).arg(t.sql) + u';');
        DisketteFolders set;
        // One fixture serves all the passes, so the boxes of the pass before must go.
        boxes.clear();
        // Failed and not Stopped: unlike data beyond the limits, an unfit text is not put to the
        // operator as a question.
        EXPECT_EQ(copy(meet.path(), set), transfer::CopyEnd::Failed) << t.what;
        ASSERT_FALSE(boxes.shown().empty()) << t.what;
        // The message has three parts: the row and field, the whole text, and the part of it that
        // the field cannot carry.
        EXPECT_EQ(boxes.shown().back().text,
                  QStringLiteral("%1「%2」に%3は使用できません。").arg(QString::fromUtf8(f.named), t.text, t.named))
            << t.what;
        EXPECT_TRUE(set.files().empty()) << t.what;
    }
}

// The texts of the record tables and of the pool conditions travel too: each of the table's
// texts in a record's time or a reading's time stops the copy the same way.
TEST_F(CopyRunTest, ARecordOrPoolConditionTimeTheFieldCannotCarryWritesNoDiskette)
{
    const std::pair<const char*, const char*> fields[] = {
        {"UPDATE 新記録 SET 記録 = %1 WHERE 記録名称番号 = 2", "新記録（区分0 名称2 女子 平泳ぎ100m）の記録"},
        {"UPDATE プールコンディション SET 時刻 = %1 WHERE 時刻 = '15:00'", "プールコンディション（2026/07/15）の時刻"},
    };
    for (const auto& [update, named] : fields) {
        // Here each text is tried in both fields, without the rotation of the test above.
        for (const testsupport::UnfitText& t : testsupport::unfitTexts()) {
            // A new meet for each text, so a text planted earlier cannot be the one that is
            // refused.
            testsupport::MeetDatabase meet(transfertest::travellingMeetSql() + QString::fromUtf8(update).arg(t.sql) + u';');
            DisketteFolders set;
            boxes.clear();
            EXPECT_EQ(copy(meet.path(), set), transfer::CopyEnd::Failed) << named << ", " << t.what;
            ASSERT_FALSE(boxes.shown().empty()) << t.what;
            EXPECT_EQ(boxes.shown().back().text,
                      QStringLiteral("%1「%2」に%3は使用できません。").arg(QString::fromUtf8(named), t.text, t.named))
                << named << ", " << t.what;
            EXPECT_TRUE(set.files().empty()) << named << ", " << t.what;
        }
    }
}

// A record the record tables do not carry, stored by another terminal with a text the
// format could not carry, stays behind with its text: the copy goes on. A carried one stops it.
TEST_F(CopyRunTest, OnlyTheRecordsThatTravelHaveTheirTimesChecked)
{
    // The keys that stay behind fall outside the format by record name, class or distance. The
    // last case differs from them in that its key has a place in the record files.
    struct Case {
        const char* what;
        const char* key; // 記録区分番号, 記録名称番号, 性別, 種目, 距離
        const char* refusedAs; // the record as the refusal names it; none: the copy completes
    } cases[] = {
        {"a general record of record name 7", "0, 7, 1, '背泳ぎ', ' 100m'", nullptr},
        {"a class record of record name 2", "3, 2, 2, '背泳ぎ', ' 100m'", nullptr},
        {"a record of class 11", "11, 1, 1, '背泳ぎ', ' 100m'", nullptr},
        {"a distance without a file", "0, 1, 1, '自由形', ' 300m'", nullptr},
        {"the first record of class 6", "6, 1, 1, '背泳ぎ', ' 100m'", "新記録（区分6 名称1 男子 背泳ぎ100m）"},
    };
    // One unfit text is enough, since the cases vary the record and not the text.
    const testsupport::UnfitText unfit = testsupport::unfitTexts().front();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::MeetDatabase meet(transfertest::travellingMeetSql());
        // The row is stored from outside this program's own screens. Both placeholders are filled
        // by one call of arg, so a percent sign in the key or the text is not taken for another
        // placeholder.
        ASSERT_EQ(testsupport::otherTerminalStores(
                      meet.path(), {QStringLiteral("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録) "
                                                   "VALUES (%1, %2)")
                                        .arg(QString::fromUtf8(c.key), unfit.sql)}),
                  QStringLiteral("done"));
        DisketteFolders set;
        boxes.clear();
        if (!c.refusedAs) {
            EXPECT_EQ(copy(meet.path(), set), transfer::CopyEnd::Completed);
            // Other boxes may appear in a completed copy, but none may speak of a text that cannot
            // be used.
            for (const auto& shown : boxes.shown())
                EXPECT_FALSE(shown.text.contains(QStringLiteral("使用できません"))) << shown.text.toStdString();
            // A completed copy alone would not show that the remaining records were written, so
            // the first time in one record file is checked as well.
            EXPECT_EQ(fileBytes(set, QStringLiteral("T1/SWIM/M10050.DAT")).left(8), QByteArray("   22.0#"))
                << "the records that travel are written";
            continue;
        }
        EXPECT_EQ(copy(meet.path(), set), transfer::CopyEnd::Failed);
        ASSERT_FALSE(boxes.shown().empty());
        // The message names the record by class, record name, sex, stroke and distance, which
        // together are its key.
        EXPECT_EQ(boxes.shown().back().text,
                  QStringLiteral("%1の記録「%2」に%3は使用できません。").arg(QString::fromUtf8(c.refusedAs), unfit.text, unfit.named));
        EXPECT_TRUE(set.files().empty());
    }
}

TEST_F(CopyRunTest, AFourThousandAndFirstSwimmerGoesToTaikai3AndComesBackUnderItsPlace)
{
    // The travelling meet brings swimmers 1 to 4, and the query adds 5 to 4001, which makes 4001
    // in all.
    testsupport::MeetDatabase source(transfertest::travellingMeetSql()
                                     + QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 5 UNION ALL SELECT i + 1 FROM n WHERE i < 4001) "
                                                      "INSERT INTO 選手マスター (選手番号, 性別, 氏名) SELECT i, 1, '選手' || i FROM n;"));
    DisketteFolders set;
    ASSERT_EQ(copy(source.path(), set), transfer::CopyEnd::Completed);
    // The second diskette takes swimmers 1 to 4000, one record of 256 bytes each, and is exactly
    // full.
    EXPECT_EQ(fileBytes(set, QStringLiteral("T2/SWIM/MCOMPD.DAT")).size(), 4000 * 256);
    const QByteArray taikai3 = fileBytes(set, QStringLiteral("T3/SWIM/MCOMPD.DAT"));
    // The third diskette's file has room for swimmers 4001 to 5000 even though only one is there,
    // so its size does not depend on the count.
    ASSERT_EQ(taikai3.size(), 1000 * 256);
    // The last five bytes of the 256-byte record hold the swimmer's number, here in the first
    // record of the file.
    EXPECT_EQ(taikai3.mid(251, 5), QByteArray("04001"));
    testsupport::MeetDatabase target;
    // The restore has to add the 4000 places of the second diskette: the first record of the third
    // must come back as 4001, not as 1.
    ASSERT_EQ(restore(target.path(), set), transfer::RestoreEnd::Completed);
    EXPECT_EQ(target.value(QStringLiteral("SELECT rtrim(氏名) FROM 選手マスター WHERE 選手番号 = 4001")).toString(),
              QStringLiteral("選手4001"));
    EXPECT_EQ(target.value(QStringLiteral("SELECT count(*) FROM 選手マスター")).toInt(), 4001);
}

TEST_F(CopyRunTest, EventsMissingAtARecordStartLeaveTheRestOfTheirRecordsAndResults)
{
    testsupport::MeetDatabase source(meetWithEventGapsSql());
    DisketteFolders set;
    ASSERT_EQ(copy(source.path(), set), transfer::CopyEnd::Completed);
    testsupport::MeetDatabase target;
    ASSERT_EQ(restore(target.path(), set), transfer::RestoreEnd::Completed);
    // Each pair is a list of columns and its table. The list is split at comma and blank below, so
    // an expression with a comma inside would be torn apart. The rtrim calls make trailing blanks
    // irrelevant in the comparison.
    const char* const tables[][2] = {
        {"競技番号, 性別, 種目, 距離, 予決, 組, クラス番号, 日付", "プログラム"},
        {"競技番号, 組, 水路, 事由入力ステータス, ゴール, 中間記録, 選手番号, 第1泳者, 第2泳者, 第3泳者, 第4泳者, "
         "rtrim(エントリータイム), rtrim(予選タイム), 失格泳者, rtrim(ラップ1), クラス番号", "記録マスター"},
    };
    for (const auto& [fields, table] : tables) {
        SCOPED_TRACE(table);
        QStringList values;
        // A Null would make the whole joined row Null, and group_concat would then leave it out
        // without a word. Written as 'null', it also stays different from an empty text.
        for (const QString& field : QString::fromUtf8(fields).split(QStringLiteral(", ")))
            values << QStringLiteral("IFNULL(%1, 'null')").arg(field);
        // Only the added events lie above 10, so the query gives 12, 13 and 22. The same statement
        // runs on source and target.
        const QString sql = QStringLiteral("SELECT group_concat(row, char(10)) FROM (SELECT %1 AS row FROM %2 "
                                           "WHERE 競技番号 > 10 ORDER BY 競技番号, 組)")
                                .arg(values.join(QStringLiteral(" || '|' || ")), QString::fromUtf8(table));
        const QString restored = target.value(sql).toString();
        // Two line breaks mean three rows. Without this check, two empty results would count as
        // equal.
        EXPECT_EQ(restored.count(u'\n'), 2) << restored.toStdString();
        EXPECT_EQ(restored.toStdString(), source.value(sql).toString().toStdString());
    }
}

TEST_F(CopyRunTest, AResultOfAnEventLeftOutOfTheProgrammeIsCountedNotReadWithAnotherEventsFacts)
{
    testsupport::MeetDatabase source(meetWithEventGapsSql());
    DisketteFolders set;
    ASSERT_EQ(copy(source.path(), set), transfer::CopyEnd::Completed);
    // Event 13's stroke code blanked: the programme cannot hold it, its result file stays.
    QFile events(QDir(set.root()).filePath(QStringLiteral("T1/SWIM/MEVNTD.DAT")));
    // ReadWrite keeps the file's contents, so only the one byte written below changes.
    ASSERT_TRUE(events.open(QIODevice::ReadWrite));
    // Events 1 to 10 fill the first 256 bytes, and 13 is the third slot of the next record, two
    // slots of 25 bytes further on. The stroke code is the second byte of the slot: 256 + 50 + 1 =
    // 307.
    ASSERT_TRUE(events.seek(256 + 25 * 2 + 1));
    events.write(" ");
    // The file must be closed before the restore, so that the blank has reached the disk when the
    // reader opens it.
    events.close();
    testsupport::MeetDatabase target;
    ASSERT_EQ(restore(target.path(), set), transfer::RestoreEnd::Completed);
    ASSERT_FALSE(boxes.shown().empty());
    // The restore still completes, and its last box counts the one result that was left out.
    EXPECT_EQ(boxes.shown().back().text,
              QStringLiteral("処理を完了しました。\r\n種目が復元できなかった記録 1 件は復元していません。"));
    EXPECT_EQ(target.value(QStringLiteral("SELECT group_concat(競技番号) FROM プログラム WHERE 競技番号 > 10")).toString(),
              QStringLiteral("12,22"));
    // Event 22 follows the lost one and keeps its own team and time, so leaving out 13 does not
    // shift the results after it.
    EXPECT_EQ(target.value(QStringLiteral("SELECT group_concat(競技番号 || ':' || 選手番号 || ':' || rtrim(ゴール)) "
                                          "FROM 記録マスター WHERE 競技番号 > 10")).toString(),
              QStringLiteral("12:3:   27.1&,22:2: 1:52.3&"));
}

TEST_F(CopyRunTest, TheVer20FormHasNoSupplementAndIsReadAsSuch)
{
    testsupport::MeetDatabase source(transfertest::travellingMeetSql());
    DisketteFolders set;
    // The true asks for the Ver2.0 form.
    ASSERT_EQ(copy(source.path(), set, true), transfer::CopyEnd::Completed);
    // The supplement file is what sets the two forms apart here, so it must not exist.
    EXPECT_FALSE(QFile::exists(QDir(set.root()).filePath(QStringLiteral("T1/SWIM/MCOMPT.DAT"))));
    // The boxes are counted from 1, so box 9 stands eight bytes after the first: 6 + 45 + 8 = 59.
    EXPECT_EQ(fileBytes(set, QStringLiteral("T1/SWIM/SHIKIF.DAT")).mid(6 + 45 + 9 - 1, 1), QByteArray("*")); // box 9 not seeded
    testsupport::MeetDatabase target;
    ASSERT_EQ(restore(target.path(), set), transfer::RestoreEnd::Completed);
    EXPECT_TRUE(statusLines.contains(QStringLiteral("Ver2.0形式ﾃﾞｰﾀ")));
    // The asterisk found above comes back as 0, so this setting travels even without the
    // supplement.
    EXPECT_EQ(target.value(QStringLiteral("SELECT 班組使用水路 FROM レーンボックス WHERE 番号 = 9")).toInt(), 0);
    EXPECT_EQ(target.value(QStringLiteral("SELECT rtrim(カナ) FROM 新記録名称 WHERE 記録区分番号 = 0 AND 記録名称番号 = 2")).toString(),
              QStringLiteral("HR"));
}

TEST_F(CopyRunTest, SplitsOf25mTouchesTravelAsThe50mSplits)
{
    // Sets the meet up for touches every 25m and gives event 2 four splits, of nine characters
    // each: 14.0, 30.0, 46.0 and 1:02.0.
    testsupport::MeetDatabase source(transfertest::travellingMeetSql()
                                     + QStringLiteral("UPDATE 大会設定 SET プール = 3, タッチ板 = 3;"
                                                      "UPDATE 記録マスター SET ラップ1 = '   14.0#    30.0#    46.0#  1:02.0# ', "
                                                      "ゴール = ' 1:02.0# ' WHERE 競技番号 = 2;"));
    DisketteFolders set;
    ASSERT_EQ(copy(source.path(), set), transfer::CopyEnd::Completed);
    testsupport::MeetDatabase target;
    ASSERT_EQ(restore(target.path(), set), transfer::RestoreEnd::Completed);
    // The setting changes along with the splits: 3 in the source comes back as 4.
    EXPECT_EQ(target.value(QStringLiteral("SELECT タッチ板 FROM 大会設定")).toInt(), 4);
    // Every second split is a 50m one, so 30.0 and 1:02.0 remain. The finishing time is checked
    // separately and must not change.
    EXPECT_EQ(target.value(QStringLiteral("SELECT rtrim(ラップ1) FROM 記録マスター WHERE 競技番号 = 2")).toString(),
              QStringLiteral("   30.0#  1:02.0#"));
    EXPECT_EQ(target.value(QStringLiteral("SELECT ゴール FROM 記録マスター WHERE 競技番号 = 2")).toString(),
              QStringLiteral(" 1:02.0# "));
}

TEST_F(CopyRunTest, ARefusedSecondResultDisketteStopsOrKeepsTheFirstAsTheOperatorSays)
{
    // With 575 heats, event 1 leaves no room for event 2 on the first result diskette, so the copy
    // needs a second.
    testsupport::MeetDatabase source(transfertest::travellingMeetSql()
                                     + QStringLiteral("UPDATE プログラム SET 組 = 575 WHERE 競技番号 = 1;"));
    DisketteFolders set;
    ASSERT_EQ(copy(source.path(), set), transfer::CopyEnd::Completed);
    ASSERT_TRUE(QFile::exists(QDir(set.root()).filePath(QStringLiteral("K2/MR002D.DAT"))));
    EXPECT_EQ(fileBytes(set, QStringLiteral("K1/SHIKIF.DAT")).mid(2, 1), QByteArray("*")); // continued
    struct Case {
        ui::MsgAnswer answer;
        transfer::RestoreEnd end;
        int results; // rows of 記録マスター afterwards
    } cases[] = {{ui::MsgAnswer::Yes, transfer::RestoreEnd::Completed, 2}, {ui::MsgAnswer::No, transfer::RestoreEnd::Stopped, 0}};
    // One set is restored twice, each time into a new meet, so the two answers start from the same
    // state.
    for (const Case& c : cases) {
        testsupport::MeetDatabase target;
        boxes.clear();
        // Three times Ok lets the earlier boxes pass, Cancel refuses the second result diskette,
        // and the last answer is for the question that follows. The order must match the order in
        // which the boxes appear.
        for (auto answer : {ui::MsgAnswer::Ok, ui::MsgAnswer::Ok, ui::MsgAnswer::Ok, ui::MsgAnswer::Cancel, c.answer})
            boxes.push(answer);
        EXPECT_EQ(restore(target.path(), set), c.end);
        // Counted from 0, this is the fifth box, the one that the case's own answer goes to.
        EXPECT_EQ(boxes.shown()[4].text, QStringLiteral("取り込みを継続しますか？"));
        // Yes keeps the two results of the first diskette. No leaves none, although that diskette
        // had already been supplied.
        EXPECT_EQ(target.value(QStringLiteral("SELECT count(*) FROM 記録マスター")).toInt(), c.results);
    }
}

TEST_F(CopyRunTest, AMeetOpenOnAnotherTerminalIsNotCopied)
{
    testsupport::MeetDatabase source(transfertest::travellingMeetSql());
    // Keeps the meet open in shared mode as another terminal would, and has to live until the copy
    // has been refused.
    Holder otherTerminal({source.path(), QStringLiteral("shared")});
    // Waits until the holder reports that it is ready; without this the copy might start before
    // the meet is held.
    ASSERT_EQ(otherTerminal.line(), QStringLiteral("ready"));
    DisketteFolders set;
    EXPECT_EQ(copy(source.path(), set), transfer::CopyEnd::Failed);
    // Just one box: the refusal comes before any question about the data or the diskettes.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown().front().text, QStringLiteral("他の端末で通常使用中ですので初期化できません。"));
    EXPECT_TRUE(set.files().empty());
    // The refusal must not cost this terminal its own shared access.
    EXPECT_TRUE(openShared);
}

} // namespace

// The copy finds each field's column by its name once and then where the last field was: a
// column the meet lacks is still the engine's error, whichever table and field, and writes
// nothing.
TEST_F(CopyRunTest, AColumnTheMeetLacksStopsTheCopyBeforeAnyDiskette)
{
    // The three columns belong to swimmers, results and teams, so the check covers more than one
    // table's reading.
    for (const char* drop : {"ALTER TABLE 選手マスター DROP COLUMN 学年", "ALTER TABLE 記録マスター DROP COLUMN ラップ2",
                             "ALTER TABLE チームマスター DROP COLUMN ヨミガナ"}) {
        SCOPED_TRACE(drop);
        // The boxes are not cleared here. Their count before the copy gives the index of the first
        // box that this pass adds.
        const std::size_t shownBefore = boxes.shown().size();
        // Cleared so that a true from the pass before cannot satisfy the check at the end.
        openShared = false;
        testsupport::MeetDatabase meet(transfertest::travellingMeetSql() + QString::fromUtf8(drop) + u';');
        DisketteFolders set;
        EXPECT_EQ(copy(meet.path(), set), transfer::CopyEnd::Failed);
        ASSERT_GT(boxes.shown().size(), shownBefore);
        // The first new box must carry the engine's own message about the missing item, not one
        // about a text or a limit.
        EXPECT_EQ(boxes.shown()[shownBefore].text, QStringLiteral("コレクションに項目が見つかりません。"));
        EXPECT_TRUE(set.files().empty());
        EXPECT_TRUE(openShared);
    }
}
