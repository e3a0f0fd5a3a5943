/*
 * Checks the writer that turns selected events of a meet database into RESULTS.DAT, together with
 * the helpers that place split times and look up codes. The fixture supplies a small meet, a
 * Games.Dat to be copied and callbacks in place of the drive, so a test can change the free space,
 * refuse a volume or damage one database value before calling write. That call returns true when
 * the run was stopped and false when it finished. Successful output is compared with golden bytes,
 * and refusals by their message and by the absence of RESULTS.DAT. The helpers are tested without
 * a database.
 */
#include "exchange/jpn_results_writer.h"

#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/sjis/cp932.h"
#include "platform/ui/message_box.h"
#include "unfit_texts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iterator>

namespace {

using namespace exchange;

// The marker text keeps a missing file apart from an empty one. The volume test needs this,
// because there an empty RESULTS.DAT is the expected result.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Byte for byte; a difference is also shown as lines of text to be readable.
void expectSameBytes(const QByteArray& actual, const QByteArray& expected)
{
    // The byte comparison decides the outcome. The line loop runs only after a mismatch and
    // continues to the longer of the two texts; value() gives an empty string past the end, so
    // surplus or lost lines are shown as well.
    EXPECT_EQ(actual, expected);
    const QStringList got = sjis::fromCp932(actual).split(QStringLiteral("\r\n"));
    const QStringList want = sjis::fromCp932(expected).split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; actual != expected && i < std::max(got.size(), want.size()); ++i)
        EXPECT_EQ(got.value(i).toStdString(), want.value(i).toStdString()) << "line " << i + 1;
}

QByteArray golden(const char* name)
{
    return fileBytes(QStringLiteral(ZU_SOURCE_DIR "/tests/exchange/golden/") + QString::fromUtf8(name));
}

// One timed final of 100 m free and one relay final, with the seats the file leaves out:
// an empty seat, a lane above the lanes in use, a reserve seat and a heat above the heats.
const char* kMeet = R"(
UPDATE 大会設定 SET タッチ板 = 1, 使用水路予選 = 6, 使用水路タイム決勝 = 8, 使用水路決勝 = 8, 選手使用所属 = 1;
INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, 日付) VALUES
  (1, 1, '自由形', ' 100m', 'タイム決勝', 1, '2026/07/01'),
  (2, 2, 'リレー', ' 200m', '決勝', 1, '2026/07/02');
INSERT INTO 選手マスター (選手番号, 性別, 氏名, 所属名称1, 主所属, 学校, 学年, 生年月日, 日水連コード, 新日水連コード)
  VALUES (10, 1, '山田　太郎', '東京SC', 1, '中学', 2, '2012/04/05', '130011204051', '1234567'),
         (11, 2, '佐藤花子', NULL, 4, '大学', NULL, NULL, NULL, NULL);
INSERT INTO 所属 (所属番号, 所属名) VALUES (7, '東京スイミング');
INSERT INTO チームマスター (チーム番号, チーム名, 所属番号, 学校, 加盟団体番号) VALUES
  (500, '東京A', 7, '高校', 13), (501, '大阪B', 99, NULL, NULL);
INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, 事由入力ステータス, ゴール, 新記録印刷マーク, ラップ1) VALUES
  (1, 1, 1, 10, 0, ' 1:02.34 ', 'NR        WR', '   30.12  1:02.34 '),
  (1, 1, 2, 0, 0, NULL, NULL, NULL),
  (1, 1, 3, 11, 2, NULL, NULL, NULL),
  (1, 1, 9, 10, 0, NULL, NULL, NULL),
  (1, 1, 50, 10, 0, NULL, NULL, NULL),
  (1, 2, 1, 10, 0, NULL, NULL, NULL);
INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, 事由入力ステータス, 失格泳者, ゴール, 第1泳者, 第2泳者, 第3泳者, 第4泳者) VALUES
  (2, 1, 3, 500, 2, 3, '99:99.99 ', 10, 11, 0, 99),
  (2, 1, 4, 501, 2, NULL, NULL, 0, 0, 0, 0),
  (2, 1, 5, 502, 1, NULL, NULL, 11, 0, 0, 0),
  (2, 1, 6, 501, 2, 0, NULL, 0, 0, 0, 0);
)";

// Holds the meet, the simulated volumes and the records of what the writer asked for. Two tests
// call SetUp again inside a loop to obtain a fresh meet for each case.
class ResultsFileTest : public ::testing::Test {
public:
    // A fresh meet, Games.Dat and first volume.
    void SetUp() override
    {
        // A repeated SetUp replaces the meet, the database handle and the callbacks, but it does
        // not empty boxes or checks. Loops that examine those must clear them themselves.
        meet = std::make_unique<testsupport::MeetDatabase>(QString::fromUtf8(kMeet));
        db = dao::Database::open(meet->path());
        gamesDat = QDir(meet->folder()).filePath(QStringLiteral("Games.Dat"));
        QFile f(gamesDat);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The content need not be a valid meet line, since the tests only compare the copies on
        // the volumes with these bytes.
        f.write("2026001,meet\r\n");
        f.close();
        out.gamesDatPath = gamesDat;
        out.folder = newVolumeFolder();
        // Takes the place of the diskette prompt. It notes the label and volume number, such as
        // 競技1, and from volume 2 onwards points the output at a new folder, as if the diskette had
        // been changed. Volume 1 uses the folder set up above. Returning 0 lets the run go on, -1
        // cancels it.
        out.diskCheck = [this](const QString& label, int volume) -> short {
            checks << QStringLiteral("%1%2").arg(label).arg(volume);
            if (volume > 1)
                out.folder = newVolumeFolder();
            return 0;
        };
        // Enough room for the whole test meet, so a run stays on its first volume unless a test
        // replaces this callback.
        out.freeBytes = [] { return std::int64_t(1457664); };
        out.onProgramVolume = [] { return false; };
        out.statusLine = [](const QString&) {};
        out.eventLine = [](const QString&) {};
        out.progress = [](int, int) {};
    }
    QString newVolumeFolder()
    {
        // The counter runs on for the life of the fixture and is not reset by SetUp, so folder
        // names are never reused. After a repeated SetUp the current folder is out.folder and no
        // longer volume 1.
        const QString path = QDir(volumes.path()).filePath(QString::number(++volumeCount));
        QDir().mkpath(path);
        return path;
    }
    QString volumeFile(int volume, const char* name) const
    {
        return QDir(QDir(volumes.path()).filePath(QString::number(volume))).filePath(QString::fromUtf8(name));
    }
    // True means that the run was stopped, so successful runs are asserted with ASSERT_FALSE.
    bool write(const QStringList& entries) { return SUB_ResultsDatWrite(*db, entries, out); }

    std::unique_ptr<testsupport::MeetDatabase> meet;
    std::shared_ptr<dao::Database> db;
    QString gamesDat;
    QTemporaryDir volumes;
    int volumeCount = 0;
    QStringList checks;
    ResultsOutput out;
    // Collects the message boxes of the run, which lets a test read the refusal texts or confirm
    // that none appeared.
    ui::ScriptedMessageBoxes boxes;
};

// The meet contains seats that must not appear in the individual file, such as lane 50 and heat 2
// of an event with one heat. The relay has numbers that lead nowhere: team 502 has no team row,
// member 99 no swimmer and affiliation 99 no name. The golden files fix what is written for them.
TEST_F(ResultsFileTest, IndividualAndRelayLinesMatchTheItemTableByteForByte)
{
    ASSERT_FALSE(write({QStringLiteral("  1  男子  自由形")}));
    expectSameBytes(fileBytes(volumeFile(1, "RESULTS.DAT")), golden("results_individual.dat"));

    // The second run gets its own folder, so its file holds the relay lines alone and can be
    // compared with a separate golden file.
    out.folder = newVolumeFolder();
    ASSERT_FALSE(write({QStringLiteral("  2  女子  リレー")}));
    expectSameBytes(fileBytes(volumeFile(2, "RESULTS.DAT")), golden("results_relay.dat"));
    EXPECT_EQ(fileBytes(volumeFile(2, "Games.Dat")), fileBytes(gamesDat));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ResultsFileTest, ATimedFinalSeededOverMorePreliminaryLanesReportsLaneNineToo)
{
    // With 10 preliminary lanes against 8 for the timed final, the larger number applies and lane
    // 9 comes into range. Lane 50 stays out, as the file grows by exactly one line.
    meet->exec(QStringLiteral("UPDATE 大会設定 SET 使用水路予選 = 10;"));
    ASSERT_FALSE(write({QStringLiteral("  1  男子  自由形")}));
    const QByteArray file = fileBytes(volumeFile(1, "RESULTS.DAT"));
    const QByteArray eightLanes = golden("results_individual.dat");
    // The extra line must come after the unchanged lines of the first eight lanes.
    EXPECT_TRUE(file.startsWith(eightLanes));
    EXPECT_EQ(file.count("\r\n"), eightLanes.count("\r\n") + 1) << "swimmer 10's line of lane 9";
}

TEST_F(ResultsFileTest, TooLittleFreeSpaceMovesTheEventToTheNextVolumeEachWithItsGamesDat)
{
    int freeCalls = 0;
    // The first query reports too little room and later ones plenty, which forces exactly one
    // change of volume, before the first event is written.
    out.freeBytes = [&freeCalls] { return std::int64_t(++freeCalls == 1 ? 5999 : 1457664); };
    ASSERT_FALSE(write({QStringLiteral("  1"), QStringLiteral("  2")}));
    // The figure after 競技 is the volume, not the event: the second prompt belongs to the change of
    // diskette.
    EXPECT_EQ(checks, (QStringList{QStringLiteral("競技1"), QStringLiteral("競技2")}));
    // Volume 1 was already opened, so its RESULTS.DAT exists but is empty. Event 1 is not split
    // between volumes; it goes whole to volume 2, followed by event 2.
    EXPECT_EQ(fileBytes(volumeFile(1, "RESULTS.DAT")), QByteArray());
    expectSameBytes(fileBytes(volumeFile(2, "RESULTS.DAT")), golden("results_individual.dat") + golden("results_relay.dat"));
    for (int v : {1, 2})
        EXPECT_EQ(fileBytes(volumeFile(v, "Games.Dat")), fileBytes(gamesDat)) << "volume " << v;
}

TEST_F(ResultsFileTest, AnEarlierFileIsReplacedWhateverTheCaseOfItsName)
{
    // On a file system that distinguishes case, results.dat would survive beside the new
    // RESULTS.DAT. The folder listing below must show one results file, and its content none of
    // the old text.
    QFile old(QDir(out.folder).filePath(QStringLiteral("results.dat")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("left from an earlier run\r\n");
    old.close();
    ASSERT_FALSE(write({QStringLiteral("  1")}));
    EXPECT_EQ(QDir(out.folder).entryList(QDir::Files), (QStringList{QStringLiteral("Games.Dat"), QStringLiteral("RESULTS.DAT")}));
    expectSameBytes(fileBytes(volumeFile(1, "RESULTS.DAT")), golden("results_individual.dat"));
}

// Each case spoils one thing in an otherwise good meet. Where the fault lies in event 2, event 1
// would have been written first if the events were checked one by one, so the absence of a file
// shows that all chosen events are checked beforehand.
TEST_F(ResultsFileTest, RefusalsStopTheRunWithTheirMessageAndWriteNothing)
{
    struct Case {
        const char* name;
        std::function<void(ResultsFileTest&)> arrange;
        QString message;
        // Tells how far the run got. Faults in the meet data must be found before the operator is
        // asked for a diskette, while the program volume and a missing Games.Dat are noticed only
        // after that prompt.
        bool diskChecked;
    };
    const std::vector<Case> cases = {
        {"program volume", [](ResultsFileTest& t) { t.out.onProgramVolume = [] { return true; }; },
         QStringLiteral("選択されたドライブはzuシステムドライブです。他を選択してください。"), true},
        {"touch pad 5", [](ResultsFileTest& t) { t.meet->exec(QStringLiteral("UPDATE 大会設定 SET タッチ板 = 5")); },
         QStringLiteral("大会設定のタッチ板が１～４のいずれでもありません。"), false},
        {"event without date", [](ResultsFileTest& t) { t.meet->exec(QStringLiteral("UPDATE プログラム SET 日付 = NULL WHERE 競技番号 = 2")); },
         QStringLiteral("競技No.2の日付が登録されていません。"), false},
        {"Games.Dat missing", [](ResultsFileTest& t) { QFile::remove(t.gamesDat); },
         QStringLiteral("ファイルが見つかりません。 (53)"), true},
        {"swimmer with a comma", [](ResultsFileTest& t) { t.meet->exec(QStringLiteral("UPDATE 選手マスター SET 氏名 = 'Smith,J' WHERE 選手番号 = 10")); },
         QStringLiteral("競技No.1の1組1水路の氏名「Smith,J」にカンマ(,)は使用できません。"), false},
        {"affiliation with a comma", [](ResultsFileTest& t) { t.meet->exec(QStringLiteral("UPDATE 選手マスター SET 所属名称1 = 'A,B SC' WHERE 選手番号 = 10")); },
         QStringLiteral("競技No.1の1組1水路の所属名「A,B SC」にカンマ(,)は使用できません。"), false},
        {"relay team of the last event with a comma", [](ResultsFileTest& t) { t.meet->exec(QStringLiteral("UPDATE チームマスター SET チーム名 = '東京,A' WHERE チーム番号 = 500")); },
         QStringLiteral("競技No.2の1組3水路のチーム名「東京,A」にカンマ(,)は使用できません。"), false},
        {"swimmer name with a line break", [](ResultsFileTest& t) { t.meet->exec(QStringLiteral("UPDATE 選手マスター SET 氏名 = '山田' || char(13, 10) || '花子' WHERE 選手番号 = 10")); },
         QStringLiteral("競技No.1の1組1水路の氏名「山田\r\n花子」に(U+000D)は使用できません。"), false},
        {"relay team with a tab", [](ResultsFileTest& t) { t.meet->exec(QStringLiteral("UPDATE チームマスター SET チーム名 = '東京' || char(9) || 'A' WHERE チーム番号 = 500")); },
         QStringLiteral("競技No.2の1組3水路のチーム名「東京\tA」に(U+0009)は使用できません。"), false},
    };
    for (const auto& c : cases) {
        // Undoes the damage of the previous case. The boxes and checks are cleared separately
        // because SetUp leaves them as they are.
        SetUp();
        boxes.clear();
        checks.clear();
        c.arrange(*this);
        EXPECT_TRUE(write({QStringLiteral("  1"), QStringLiteral("  2")})) << c.name;
        // Asserted rather than expected, because the next line reads the first box and must not
        // run without one.
        ASSERT_EQ(boxes.shown().size(), 1u) << c.name;
        EXPECT_EQ(boxes.shown()[0].text, c.message) << c.name;
        EXPECT_EQ(!checks.isEmpty(), c.diskChecked) << c.name;
        EXPECT_FALSE(QFile::exists(QDir(out.folder).filePath(QStringLiteral("RESULTS.DAT")))) << c.name;
    }
}

// Every item the lines carry, the federation codes among them, is refused before anything is
// written when a one-line CP932 field cannot carry it ("山田?" would reach the federation);
// each text of the table goes into one of the items in turn.
TEST_F(ResultsFileTest, ATextTheItemCannotCarryIsRefusedBeforeAnythingIsWritten)
{
    struct Item {
        // The placeholder has no quotes around it, since the text arrives as a complete SQL
        // expression. That allows characters a plain literal could not hold.
        const char* update; // %1: the text
        const char* named;  // the line and the item as the refusal names them
    };
    const Item items[] = {
        {"UPDATE 選手マスター SET 氏名 = %1 WHERE 選手番号 = 10", "競技No.1の1組1水路の氏名"},
        {"UPDATE 選手マスター SET 所属名称1 = %1 WHERE 選手番号 = 10", "競技No.1の1組1水路の所属名"},
        {"UPDATE チームマスター SET チーム名 = %1 WHERE チーム番号 = 500", "競技No.2の1組3水路のチーム名"},
        {"UPDATE 選手マスター SET 日水連コード = %1 WHERE 選手番号 = 10", "競技No.1の1組1水路の日水連コード"},
        {"UPDATE 選手マスター SET 新日水連コード = %1 WHERE 選手番号 = 11", "競技No.1の1組3水路の新日水連コード"},
        {"UPDATE 選手マスター SET 生年月日 = %1 WHERE 選手番号 = 10", "競技No.1の1組1水路の生年月日"},
    };
    const auto texts = testsupport::unfitTexts();
    for (size_t i = 0; i < texts.size(); ++i) {
        const testsupport::UnfitText& t = texts[i];
        // The remainder walks through the six items and starts again, so the text at index 6 goes
        // into the swimmer's name like the one at index 0. Each text is tried in one item, not in
        // all of them.
        const Item& item = items[i % std::size(items)];
        SetUp();
        boxes.clear();
        // The change is made after SetUp, so it applies to the new meet and not to the one of the
        // previous text.
        meet->exec(QString::fromUtf8(item.update).arg(t.sql));
        EXPECT_TRUE(write({QStringLiteral("  1"), QStringLiteral("  2")})) << t.what;
        ASSERT_EQ(boxes.shown().size(), 1u) << t.what;
        EXPECT_EQ(boxes.shown()[0].text,
                  QStringLiteral("%1「%2」に%3は使用できません。").arg(QString::fromUtf8(item.named), t.text, t.named))
            << t.what;
        // No prompt, and in the next check not even a copy of Games.Dat, shows that the refusal
        // comes before the output is touched.
        EXPECT_TRUE(checks.isEmpty()) << t.what;
        EXPECT_TRUE(QDir(out.folder).entryList(QDir::Files).isEmpty()) << t.what;
        EXPECT_FALSE(QFile::exists(QDir(meet->folder()).filePath(QStringLiteral("RESULTS.DAT")))) << t.what;
    }
}

TEST_F(ResultsFileTest, ACancelledDiskettePromptAbortsAndAnEventWithoutSeatsOpensNoVolume)
{
    // A negative answer stands for a cancelled prompt. The run must report that it was stopped and
    // leave no RESULTS.DAT.
    out.diskCheck = [](const QString&, int) -> short { return -1; };
    EXPECT_TRUE(write({QStringLiteral("  1")}));
    EXPECT_FALSE(QFile::exists(volumeFile(1, "RESULTS.DAT")));

    // Event 3 exists in the programme but has no seats in 記録マスター, and event 4, requested below,
    // has no programme row at all.
    meet->exec(QStringLiteral("INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, 日付) "
                             "VALUES (3, 1, '自由形', '  50m', '予選', 1, '2026/07/01')"));
    out.diskCheck = [this](const QString& label, int volume) -> short {
        checks << QStringLiteral("%1%2").arg(label).arg(volume);
        return 0;
    };
    // With no free space, an event that had lines to write would ask for another volume. The
    // single check of volume 1 shows that events without lines need no room, and the run still
    // finishes normally.
    out.freeBytes = [] { return std::int64_t(0); };
    EXPECT_FALSE(write({QStringLiteral("  3"), QStringLiteral("  4")}));
    EXPECT_EQ(checks, QStringList{QStringLiteral("競技1")});
}

// One race distance on one touch pad setting. The slots in filled count from 1 in steps of 25 m,
// so slot 60 is the 1500 m mark.
struct SplitCase {
    int touchPad;
    int distance;
    std::vector<int> filled; // slot k gets cell k's time, cells taken in order
};

TEST(ResultsSplitTest, SplitsFollowTheTouchPadForEveryLapLength)
{
    auto seq = [](int from, int step, int to) {
        std::vector<int> v;
        for (int k = from; k <= to; k += step)
            v.push_back(k);
        return v;
    };
    // Settings 1 and 4 give a time every 50 m, setting 2 every 100 m and setting 3 every 25 m. A
    // race shorter than that interval still has its finish: 50 m on setting 2 fills slot 2, and 25
    // m on setting 4 fills slot 1.
    const std::vector<SplitCase> cases = {
        {1, 50, {2}},           {1, 100, {2, 4}},       {1, 1500, seq(2, 2, 60)}, {1, 300, seq(2, 2, 12)},
        {2, 50, {2}},           {2, 100, {4}},          {2, 1500, seq(4, 4, 60)},
        {3, 50, {1, 2}},        {3, 100, seq(1, 1, 4)}, {3, 1500, seq(1, 1, 60)},
        {4, 25, {1}},           {4, 50, {2}},           {4, 1500, seq(2, 2, 60)},
    };
    QString laps;
    // Builds 60 cells of nine characters, each holding its own number as the minutes, so a time in
    // the wrong slot reveals which cell it came from.
    for (int i = 1; i <= 60; ++i)
        laps += QStringLiteral("%1:00.00 ").arg(i, 2);
    for (const auto& c : cases) {
        ResultsSplits splits;
        // The lap length is dereferenced without a test, which holds for the settings 1 to 4 used
        // in this table.
        SUB_ResultsSplitSet(splits, laps, c.distance, *lapLengthOfTouchPad(c.touchPad));
        ResultsSplits expected;
        // Cell i + 1 goes to the slot listed at position i. On setting 1 over 100 m, slot 2 gets "
        // 1:00.00" and slot 4 gets " 2:00.00", while slots 1 and 3 stay empty.
        for (size_t i = 0; i < c.filled.size(); ++i)
            expected[c.filled[i] - 1] = QStringLiteral("%1:00.00").arg(int(i) + 1, 2);
        EXPECT_EQ(splits, expected) << "touch pad " << c.touchPad << ", " << c.distance << " m";
    }
}

TEST(ResultsSplitTest, BlankOrUnusableCellsLeaveTheirSplitEmptyAndMarksAreNormalised)
{
    ResultsSplits splits;
    // Four cells of nine characters for 100 m in laps of 25 m. In the first, # becomes 0, giving
    // 1:30.10. The second is blank and the third, 0:59.00, is not accepted, so both slots stay
    // empty. In the fourth, & becomes a blank. The later cells keep their places and do not move
    // up.
    SUB_ResultsSplitSet(splits, QStringLiteral(" 1:30.1#           0:59.00  1:05.3& "), 100, 25);
    ResultsSplits expected;
    expected[0] = QStringLiteral(" 1:30.10");
    expected[3] = QStringLiteral(" 1:05.3 ");
    EXPECT_EQ(splits, expected);
}

TEST(ResultsCodeTest, CodesOfRoundsStrokesDistancesAndSchools)
{
    struct Case {
        short kind;
        const char* text;
        short code;
    };
    // Several texts may share a code, as 決勝 and Ａ決勝 do with 4. メドレーリレー must give 7 although it
    // ends in リレー, which is 6. Blank texts and the distance 300m give 0.
    const std::vector<Case> cases = {
        {kCodeRound, "予選", 1},         {kCodeRound, "ﾀｲﾑ決勝", 2},    {kCodeRound, "Ｂ決勝", 3},
        {kCodeRound, "Ａ決勝", 4},       {kCodeRound, "決勝", 4},       {kCodeRound, "スイムオフ", 5},
        {kCodeRound, "   ", 0},          {kCodeStroke, "自由形", 1},    {kCodeStroke, "個人メドレー", 5},
        {kCodeStroke, "メドレーリレー", 7}, {kCodeStroke, "リレー", 6}, {kCodeStroke, "水中歩行", 6},
        {kCodeDistance, "  25m", 1},     {kCodeDistance, " 300m", 0},   {kCodeDistance, "1500m", 7},
        {kCodeSchool, "小学", 1},        {kCodeSchool, "学童", 1},      {kCodeSchool, "高校", 3},
        {kCodeSchool, "一般", 5},        {kCodeSchool, "", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FNC_ResultsCodeGet(c.kind, QString::fromUtf8(c.text)), c.code) << c.text;
}

} // namespace
