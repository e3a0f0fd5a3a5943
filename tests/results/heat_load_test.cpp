/*
 * Checks how loadHeat turns one heat's stored rows into a session, made of the lane model a screen
 * shows and the baseline a save compares against. The HeatLoad fixture runs the SQL, sets the
 * current event in swgene's arrays and then loads; currentHeatEvent() takes its values from those
 * arrays, so they must be set first. Expected values are either written out or computed a second
 * way, by a fresh session, a fresh reading of the rows or the field conversion. Tests outside the
 * fixture cover the lane counters, ComparedText and cutting text to bytes.
 */
#include "results/heat_load.h"

#include "heat_fixture.h"
#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "results/entrant_records.h"
#include "results/lane_baseline.h"

#include <gtest/gtest.h>

using namespace results;
using namespace resultstest;

namespace {

// Builds one split field: 20 cells of nine characters, 180 in all, with index 0 unused so that the
// index is the cell number. The padding counts characters, not bytes, so a cell with double-byte
// text makes the field longer than 180 bytes.
QString cells(const std::array<QString, 21>& twenty)
{
    QString out;
    for (size_t i = 1; i <= 20; ++i)
        out += twenty[i].leftJustified(9, QLatin1Char(' '));
    return out;
}

class HeatLoad : public testing::Test {
protected:
    ~HeatLoad() override
    {
        clearCurrentEvent();
        // clearCurrentEvent() leaves this flag alone, so it is reset here for the tests that
        // follow.
        swgene::gKokutaiFlg = 0;
    }

    // Loads the heat of spec after the rows were added.
    const LaneModel& load(const EventSpec& spec, const QString& rows, EntrantScreen screen = EntrantScreen::Entry)
    {
        meet_.exec(registerSql() + rows);
        setCurrentEvent(spec);
        db_ = ws_.openDatabase(meet_.path());
        loadHeat(session_, db_, currentHeatEvent(), screen);
        // The reference points into session_, so a later load or reload in the same test changes
        // what an earlier result shows.
        return session_.model;
    }

    // Loads the heat of spec again after the rows were changed.
    const LaneModel& reload(const EventSpec& spec, const QString& sql)
    {
        // Uses the database that load() opened and the register rows it stored, so load() has to
        // come first. The session is the same one too, which means it still holds the previous
        // heat when loadHeat starts.
        meet_.exec(sql);
        setCurrentEvent(spec);
        loadHeat(session_, db_, currentHeatEvent());
        return session_.model;
    }

    // Members are destroyed in reverse order: the session with its open recordset goes first, then
    // the database, the workspace and the meet.
    testsupport::MeetDatabase meet_;
    dao::Workspace ws_;
    std::shared_ptr<dao::Database> db_;
    HeatSession session_;
};

// In these cases touchPad decides the lap length: 1 and 4 give 50, 2 gives 100, 3 gives 25 and 5
// gives 0. Split cells are one fewer than the laps, as the last lap ends at the finish. Pages hold
// eight cells and are rounded up, with at least one page: 59 cells need 8 pages, 12 need 2.
TEST(LaneCounters, FollowTheEventAndThePool)
{
    struct Case {
        int lapCount, touchPad, laneCount;
        short lapLength, splitCount, pageCount, lanes;
    } const cases[] = {
        {1, 1, 8, 50, 0, 1, 8},    // 50 m in a 50 m pool: no split cells
        {2, 4, 8, 50, 1, 1, 8},    // 100 m, 50 m laps: one split cell
        {4, 2, 10, 100, 3, 1, 10}, // 400 m, 100 m laps
        {60, 3, 8, 25, 59, 8, 8},  // 1500 m, 25 m laps: 59 cells on 8 pages
        {13, 3, 2, 25, 12, 2, 3},  // 12 cells on two pages; fewer than 3 lanes shows 3
        {-4, 5, 12, 0, 0, 1, 10},  // a negative lap count is one lap; above 10 lanes is 10
    };
    for (const Case& c : cases) {
        EventSpec spec;
        spec.lapCount = c.lapCount;
        spec.touchPad = c.touchPad;
        spec.laneCount = c.laneCount;
        setCurrentEvent(spec);
        const LaneModel m = emptyLaneModel(currentHeatEvent());
        EXPECT_EQ(m.mLapLength, c.lapLength) << c.lapCount;
        EXPECT_EQ(m.mSplitCount, c.splitCount) << c.lapCount;
        EXPECT_EQ(m.mPageCount, c.pageCount) << c.lapCount;
        EXPECT_EQ(m.mLaneCount, c.lanes) << c.lapCount;
    }
    // There is no fixture here to clear the program-wide arrays, so the test does it itself.
    clearCurrentEvent();
}

TEST(StoredText, DropsTrailingBlanksOnly)
{
    // Leading and inner blanks must survive at each count of trailing blanks, and a text of blanks
    // alone must come out empty.
    for (int blanks = 0; blanks <= 9; ++blanks)
        for (const QString& text : {QString(), QStringLiteral("A"), QStringLiteral(" A B"), QStringLiteral("12345 1:02.30")}) {
            const QString stored = text + QString(blanks, QLatin1Char(' '));
            EXPECT_EQ(ComparedText(stored).significant(), text) << stored.toStdString();
        }
    EXPECT_EQ(ComparedText(QStringLiteral("   29.80") + QString(172, QLatin1Char(' '))).significant(), QStringLiteral("   29.80"));
    EXPECT_EQ(ComparedText(QString(9, QLatin1Char(' '))), ComparedText(QString())); // blanks written, a null left
    // Eight characters and 172 blanks make a full split field of 180. It has to equal a copy of
    // itself and its first nine characters, which end in a single blank. A different last digit,
    // or a text that is merely its beginning, must not be equal.
    const QString lap = QStringLiteral("   29.80") + QString(172, QLatin1Char(' '));
    EXPECT_TRUE(ComparedText(lap) == ComparedText(QString(lap)));
    EXPECT_TRUE(ComparedText(lap) == ComparedText(lap.left(9)));
    EXPECT_FALSE(ComparedText(lap) == ComparedText(QStringLiteral("   29.81") + QString(172, QLatin1Char(' '))));
    EXPECT_FALSE(ComparedText(lap) == ComparedText(QStringLiteral("   29.8")));
}

TEST_F(HeatLoad, OnlyTheHeatsLanesUpToTheLaneCountAreInUse)
{
    EventSpec spec;
    EventSpec other = spec;
    other.heat = 2;
    // Each row left out has its own reason: lane 9 is above the event's 8 lanes, lane 50 above the
    // lanes the model has, and the row for lane 1 belongs to heat 2.
    const LaneModel& m = load(spec, heatRowSql(spec, 2, 101) + heatRowSql(spec, 4, 102) + heatRowSql(spec, 9, 103)
                                        + heatRowSql(spec, 50, 104) + heatRowSql(other, 1, 105)
                                        + heatRowSql(spec, 6, 0) + heatRowSql(spec, 7, 0, QStringLiteral("事由入力ステータス"), QStringLiteral("1")));
    QString flags;
    for (int lane = 1; lane <= kLanes; ++lane)
        flags += m.inUse(lane) ? QLatin1Char('1') : QLatin1Char('0');
    // Lane 6 has a row but neither entrant nor result; lane 7 a withdrawal without entrant.
    EXPECT_EQ(flags, QStringLiteral("0101001000"));
    // A lane out of use holds kBlank9, whereas a lane in use without a time holds kEmptyCellText.
    EXPECT_EQ(m.mGoal[1], kBlank9);
    EXPECT_EQ(m.mEntrant[9].text(), QString()) << "lanes above the lane count are not read";
}

TEST_F(HeatLoad, SwimmerLaneCarriesNameNumberSchoolAndClass)
{
    EventSpec spec;
    const LaneModel& m = load(spec, heatRowSql(spec, 3, 101, QStringLiteral("クラス番号"), QStringLiteral("5")));
    // Offsets in these texts count bytes. The four characters of the name take 8 bytes, and four
    // blanks fill the 12.
    EXPECT_EQ(FNC_ByteLeft(m.mLaneText[3], 12), QStringLiteral("山田太郎    "));
    EXPECT_EQ(m.laneClass(3), 5);
    EXPECT_EQ(entrantNumber(m.mEntrant[3].text(), false), 101);
    EXPECT_EQ(m.mEntrant[3].number(), 101);
    // The register holds the kana in full width and the entrant text in half width, where the
    // voiced mark is a character of its own. The name therefore takes 7 bytes, and five blanks
    // make up the 12.
    EXPECT_EQ(FNC_ByteMid(m.mEntrant[3].text(), 31, 12), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ     "));
    EXPECT_EQ(m.mSchool[3], QStringLiteral("中中"));
    // No result yet: the goal and every cell to the finish are empty cells, the rest blank.
    EXPECT_EQ(m.mGoal[3], kEmptyCellText);
    // The event has two laps, so cell 1 is the split and cell 2 the finish. Cell 3 lies past the
    // finish and is blank, not empty.
    EXPECT_EQ(m.mLapCell[3][1], kEmptyCellText);
    EXPECT_EQ(m.mLapCell[3][2], kEmptyCellText);
    EXPECT_EQ(m.mLapCell[3][3], kBlank9);
}

TEST_F(HeatLoad, AnEntrantMissingFromTheRegisterKeepsItsNumber)
{
    EventSpec spec;
    const LaneModel& m = load(spec, heatRowSql(spec, 1, 999));
    EXPECT_TRUE(m.inUse(1));
    // The unknown name is filled with blanks, not left out, so the number keeps its place further
    // on in the entrant text.
    EXPECT_EQ(FNC_ByteLeft(m.mLaneText[1], 12), QString(12, QLatin1Char(' ')));
    EXPECT_EQ(entrantNumber(m.mEntrant[1].text(), false), 999);
    EXPECT_EQ(m.mEntrant[1].number(), 999);
}

TEST_F(HeatLoad, StoredTimesAndSplitsComeBackAsTheScreenHoldsThem)
{
    EventSpec spec;
    // Index 0 is unused; entry 1 is the 50m split and entry 2 the finish of this two-lap event.
    std::array<QString, 21> laps;
    laps[1] = QStringLiteral("   29.80");
    laps[2] = QStringLiteral(" 1:02.3#");
    std::array<QString, 21> withdrawn;
    withdrawn[2] = QStringLiteral(" 1:05.00");
    const QString cols = QStringLiteral("ゴール, 事由入力ステータス, 新記録印刷マーク, 新記録電光マーク, ラップ1");
    const LaneModel& m =
        load(spec, heatRowSql(spec, 1, 101, cols, QStringLiteral("' 1:02.3#', 0, '日本新    ', 'NR', '%1'").arg(cells(laps)))
                       + heatRowSql(spec, 2, 102, cols, QStringLiteral("'99:99.99 ', 0, '', '', '%1'").arg(cells(withdrawn)))
                       + heatRowSql(spec, 3, 102, cols, QStringLiteral("'99:99.99 ', 1, '', '', ''")));
    // The # in the last place is read as 0 for the goal, while the lap cell below keeps it.
    EXPECT_EQ(m.mGoal[1], QStringLiteral(" 1:02.30 "));
    EXPECT_EQ(m.mLapCell[1][1], QStringLiteral("   29.80 "));
    EXPECT_EQ(m.mLapCell[1][2], QStringLiteral(" 1:02.3# ")) << "cells are kept as stored";
    // The stored mark has ten bytes, three double-byte characters and four blanks. The lane shows
    // eight of them, so two blanks remain.
    EXPECT_EQ(m.mGoalMark[1], QStringLiteral("日本新  "));
    EXPECT_EQ(m.mBoardMark[1], QStringLiteral("NR"));
    EXPECT_EQ(m.mGoal[2], QStringLiteral(" 1:05.00 ")) << "a goal of 99:99.99 takes the finish cell";
    // Lane 3 also stores 99:99.99, but it has a status and no finish cell to take a time from. Its
    // goal stays empty, and the DS comes from the status, since the stored mark fields are empty.
    EXPECT_EQ(m.mJiyu[3], 1);
    EXPECT_EQ(m.mBoardMark[3], QStringLiteral("DS"));
    EXPECT_EQ(m.mGoal[3], kEmptyCellText);
}

TEST_F(HeatLoad, RelayStatusesBecomeRelayReasonCodes)
{
    EventSpec spec;
    spec.stroke = 6;
    spec.lapCount = 8;
    const QString cols = QStringLiteral("事由入力ステータス, 失格泳者, 第1泳者, 第2泳者");
    // A relay's reason code is not its stored status. Status 2 with 失格泳者 3 becomes 4, and without
    // a leg it becomes a code of its own; status 3 becomes 6 and 4 becomes 7, while 1 stays 1.
    const LaneModel& m = load(spec, heatRowSql(spec, 1, 7, cols, QStringLiteral("2, 3, 101, 102"))
                                        + heatRowSql(spec, 2, 7, cols, QStringLiteral("2, NULL, 101, 102"))
                                        + heatRowSql(spec, 3, 7, cols, QStringLiteral("3, NULL, 101, 102"))
                                        + heatRowSql(spec, 4, 7, cols, QStringLiteral("4, NULL, 101, 102"))
                                        + heatRowSql(spec, 5, 7, cols, QStringLiteral("1, NULL, 101, 102"))
                                        + heatRowSql(spec, 6, 0, cols, QStringLiteral("3, NULL, 0, 0")));
    EXPECT_EQ(m.mJiyu[1], 4) << "disqualified on leg 3";
    EXPECT_EQ(m.mJiyu[2], kJiyuDisqualifiedLegUnknown) << "a disqualification stays one without its leg";
    EXPECT_EQ(m.mBoardMark[2], QStringLiteral("DQ"));
    EXPECT_EQ(m.mJiyu[3], 6);
    EXPECT_EQ(m.mJiyu[4], 7);
    EXPECT_EQ(m.mJiyu[5], 1);
    EXPECT_EQ(m.mJiyu[6], 6) << "a retired relay lane without a team stays retired";
    EXPECT_EQ(FNC_ByteLeft(m.mLaneText[1], 12), QStringLiteral("東京SC-A    "));
    // The names of the legs start at byte 60, twelve bytes each. The second argument of
    // entrantNumber below is true because the text is a relay team's.
    EXPECT_EQ(FNC_ByteMid(m.mEntrant[1].text(), 60, 24), QStringLiteral("山田太郎    鈴木次郎    "));
    EXPECT_EQ(m.mSchool[1], QStringLiteral("高中"));
    EXPECT_EQ(entrantNumber(m.mEntrant[1].text(), true), 7);
    EXPECT_EQ(m.mEntrant[1].number(), 7);
}

TEST_F(HeatLoad, ASessionLoadingAnotherHeatKeepsNothingOfTheHeatBefore)
{
    // The first heat is chosen to differ as widely as possible: a relay with ten lanes, eight
    // laps, classes, marks and a lane 9 in use. The next event is an individual one with eight
    // lanes and a single row, so leftovers would stand out.
    EventSpec relay;
    relay.stroke = 6;
    relay.lapCount = 8;
    relay.laneCount = 10;
    relay.classesInUse = true;
    EventSpec next;
    next.event = 6;
    next.heat = 2;
    const QString cols = QStringLiteral("ゴール, 事由入力ステータス, 新記録印刷マーク, 新記録電光マーク, クラス番号, 第1泳者");
    load(relay, heatRowSql(relay, 1, 7, cols, QStringLiteral("' 4:02.3#', 0, '日本新    ', 'NR', 3, 101"))
                    + heatRowSql(relay, 9, 7, cols, QStringLiteral("'', 3, '', '', 4, 102"))
                    + heatRowSql(next, 3, 101));
    // The page was turned in the first heat, and the next load must put it back as well.
    session_.model.mPage = 1;
    setCurrentEvent(next);
    loadHeat(session_, db_, currentHeatEvent());
    // Comparing whole models with a session that has never held a heat catches a leftover in
    // whichever field it sits.
    HeatSession fresh;
    loadHeat(fresh, db_, currentHeatEvent());
    EXPECT_TRUE(session_.model == fresh.model);
    // Two models left empty would be equal too, so this shows that the row of the next heat was
    // read.
    EXPECT_EQ(session_.model.mEntrant[3].number(), 101);
}

// A heat without a row of its own (not seeded yet, or every row deleted) loads with every lane
// empty and nothing to compare but empty lanes, also into a session that held a heat with rows.
TEST_F(HeatLoad, AHeatWithoutRowsLoadsWithEveryLaneEmpty)
{
    const struct {
        const char* name;
        int stroke;
        bool heatWithRowsBefore;
    } cases[] = {
        {"individual", 1, false},
        {"relay, after a heat with rows", 6, true},
    };
    // The register rows go in once, before the loop. Both cases share them and the open database,
    // so load(), which would insert them again, is not used.
    meet_.exec(registerSql());
    db_ = ws_.openDatabase(meet_.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventSpec empty;
        empty.stroke = c.stroke;
        // The rows belong to heat 2 of the same event, so heat 1, loaded below, has none. The
        // DELETE removes those of the previous case.
        EventSpec seeded = empty;
        seeded.heat = 2;
        meet_.exec(QStringLiteral("DELETE FROM 記録マスター;") + heatRowSql(seeded, 1, c.stroke > 5 ? 7 : 101)
                   + heatRowSql(seeded, 2, c.stroke > 5 ? 7 : 102, QStringLiteral("ゴール"), QStringLiteral("' 1:05.0#'")));
        if (c.heatWithRowsBefore) {
            setCurrentEvent(seeded);
            loadHeat(session_, db_, currentHeatEvent());
            // Without a lane in use beforehand, the case would not show that the load clears one.
            ASSERT_TRUE(session_.model.inUse(1));
        }
        setCurrentEvent(empty);
        ASSERT_NO_THROW(loadHeat(session_, db_, currentHeatEvent()));
        const LaneModel& m = session_.model;
        for (int lane = 1; lane <= kLanes; ++lane) {
            SCOPED_TRACE(lane);
            EXPECT_FALSE(m.inUse(lane));
            EXPECT_EQ(m.mEntrant[lane].number(), 0);
            EXPECT_EQ(m.mLaneText[lane].trimmed(), QString());
            EXPECT_EQ(m.mGoal[lane], kBlank9);
            EXPECT_EQ(m.mLapCell[lane][1], kBlank9);
            EXPECT_FALSE(session_.baseline[static_cast<size_t>(lane)].stored.row);
        }
        // An empty result still leaves the recordset open, because a save reads it to find out
        // whether rows have appeared since.
        EXPECT_TRUE(session_.mRsKiroku.isOpen()) << "a save compares against the heat's rows";
        HeatSession fresh;
        loadHeat(fresh, db_, currentHeatEvent());
        EXPECT_TRUE(session_.model == fresh.model);
        // The load must not leave a transaction open on the shared database.
        EXPECT_EQ(db_->transactionLevel(), 0);
    }
}

TEST_F(HeatLoad, TheLiveScreensSwimmerTextGoesOnWithSexAndTheKokutaiAffiliation)
{
    meet_.exec(QStringLiteral(
        "INSERT INTO 団体 (団体番号, 団体名) VALUES (4, '千葉水泳クラブ');"
        "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属名称1, 所属名称1カナ, 所属名称2, 所属名称2カナ, 所属名称3,"
        " 所属名称3カナ, 学校, 学年, 生年月日, 日水連コード, 新日水連コード, 団体番号, 主所属) VALUES (201, 2, '佐藤花子',"
        " 'サトウ　ハナコ', '東京SC', 'ﾄｳｷｮｳ', '大阪SC', 'ｵｵｻｶ', '名古屋SC', 'ﾅｺﾞﾔ', '高校', 12, '2008/04/01',"
        " '130000123456', '1234567', 4, 1);"));
    // Blanks to pad with. An affiliation and its kana take 16 bytes each: 東京SC is 6 bytes and 10
    // blanks, its kana 5 and 11. The common part adds up as 30 for the name, 30 for the kana, 32
    // for the affiliation, 6 for the organisation, 4 and 1 for school and year, 10 for the birth
    // date, 12 and 7 for the codes and 5 for the number, 137 in all.
    const QString b(32, QLatin1Char(' '));
    const QString affiliation1 = QStringLiteral("東京SC") + b.left(10) + QStringLiteral("ﾄｳｷｮｳ") + b.left(11);
    const QString affiliation2 = QStringLiteral("大阪SC") + b.left(10) + QStringLiteral("ｵｵｻｶ") + b.left(12);
    const QString affiliation3 = QStringLiteral("名古屋SC") + b.left(8) + QStringLiteral("ﾅｺﾞﾔ") + b.left(12);
    // Bytes 1-137 are the same on every screen: name, half-width kana, main affiliation and
    // its kana, organisation (団体 4 with 団体名 set), school, year, birth date, codes, number.
    const QString common = QStringLiteral("佐藤花子") + b.left(22) + QStringLiteral("ｻﾄｳ ﾊﾅｺ") + b.left(23) + affiliation1
        + QStringLiteral("千葉水高校2") + QStringLiteral("2008/04/01") + QStringLiteral("130000123456")
        + QStringLiteral("1234567") + QStringLiteral("  201");
    // Past byte 137 come the sex in one byte and 32 bytes of affiliation. Flags 1 to 3 choose the
    // first, second or third affiliation, and 0 and 5 leave the 32 bytes blank. The entry screen
    // has no tail even with the flag at 2.
    const struct {
        EntrantScreen screen;
        short kokutaiFlg;
        QString tail; // after byte 137
    } cases[] = {
        {EntrantScreen::Entry, 2, {}}, // the result entry screen keeps 137 bytes
        {EntrantScreen::Online, 0, QStringLiteral("2") + b},
        {EntrantScreen::Online, 1, QStringLiteral("2") + affiliation1},
        {EntrantScreen::Online, 2, QStringLiteral("2") + affiliation2},
        {EntrantScreen::Board, 3, QStringLiteral("2") + affiliation3},
        {EntrantScreen::Board, 5, QStringLiteral("2") + b},
    };
    EventSpec spec;
    load(spec, heatRowSql(spec, 1, 201));
    // This has to come after load(), because setCurrentEvent() puts a 3 here. The loads in the
    // loop call loadHeat directly and so keep the 2.
    swgene::gSysd[7] = 2; // organisations from 団体
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kokutaiFlg);
        swgene::gKokutaiFlg = c.kokutaiFlg;
        HeatSession session;
        loadHeat(session, db_, currentHeatEvent(), c.screen);
        EXPECT_EQ(session.model.mEntrant[1].text().toStdString(), (common + c.tail).toStdString());
    }
}

// Every value a text column gives the load (null, text, a number's or a blob's text), cut to
// a field's bytes from its text as it is, is the field conversion's fixed text of the value.
TEST(StoredText, CutToItsBytesIsTheFixedTextOfTheValue)
{
    const QVariant values[] = {
        QVariant(),
        QString(),
        QStringLiteral(""),
        QString(9, QLatin1Char(' ')),
        QString(200, QLatin1Char(' ')),
        QStringLiteral(" 1:02.3#"),
        QStringLiteral(" 1:02.30 "),
        QStringLiteral("   29.80") + QString(172, QLatin1Char(' ')),
        QStringLiteral("   29.80") + QString(200, QLatin1Char('9')),
        QStringLiteral("日本新"),
        QStringLiteral("日本新記録大会新記録学生新記録日本新記録"), // 40 bytes
        QStringLiteral("A日本新記録大会新記録学生新記録"),         // a double-byte character across byte 30
        QStringLiteral("ﾆﾎﾝｼﾝ ｷﾛｸ"),
        QStringLiteral("  ＮＲ  "),
        QVariant(qlonglong(123)),
        QVariant(1.5),
        QVariant(QByteArray("NR")),
        QVariant(QByteArray("   ")),
    };
    // Each value is cut at each width. The text starting with A has 1 byte and fifteen double-byte
    // characters, so its last character covers bytes 30 and 31 and a cut at 30 falls inside it.
    for (const QVariant& value : values)
        for (const int bytes : {2, 8, 9, 10, 24, 30, 180}) {
            const QString expected = FNC_FieldConv(value, kFieldFixedText, bytes).toString();
            EXPECT_EQ(FNC_ByteLeft(value.toString(), bytes), expected) << value.toString().toStdString() << " " << bytes;
        }
}

// The baseline the save compares against is what a fresh reading of the rows gives, text for
// text, on every lane the load reads: rows of every kind, blank and null fields, lanes past
// the lane count.
TEST_F(HeatLoad, TheBaselineIsWhatAFreshReadingOfTheRowsGives)
{
    const QString cols = QStringLiteral("事由入力ステータス, 失格泳者, ゴール, 中間記録, ラップ1, ラップ2, ラップ3, 棄権印刷マーク, "
                                        "棄権電光マーク, 新記録電光マーク, 新記録印刷マーク, 中間新記録マーク, 第1泳者, クラス番号");
    // One set of values for each of lanes 1 to 4, in the order of cols. They mix full, short,
    // blank, empty and null fields, and lane 4 has a status other than 2 together with a failed
    // leg.
    const QString rows[] = {
        QStringLiteral("0, NULL, ' 1:02.3#', '   30.00 ', '   29.80  1:02.30 ', NULL, '', '', '', 'NR', '日本新    ', "
                       "'大会新', 101, 3"),
        QStringLiteral("2, 3, '99:99.99 ', NULL, NULL, NULL, NULL, '失格      ', 'DQ        ', '', '', '', 102, NULL"),
        QStringLiteral("1, NULL, '', '', '', '', '', '棄権', 'DS', NULL, NULL, NULL, NULL, NULL"),
        QStringLiteral("4, 2, ' 1:10.00 ', '   35.00 ', '   35.00', 'x', 'y', '', 'OP', '  ', 'A日本新記録大会新記録学生新記録', "
                       "'', 0, 1"),
    };
    // The first pass loads an individual event, and the relay pass reloads into the same session
    // and database. The register therefore goes in once, and the relay's baseline has to replace
    // the one before it.
    for (const int stroke : {1, 6}) {
        SCOPED_TRACE(stroke);
        EventSpec spec;
        spec.stroke = stroke;
        spec.lapCount = 4;
        const int entrant = stroke > 5 ? 7 : 101;
        QString sql = QStringLiteral("DELETE FROM 記録マスター;");
        // Lane 3 has no entrant but a status of 1, which is enough to put it in use.
        for (int lane = 1; lane <= 4; ++lane)
            sql += heatRowSql(spec, lane, lane == 3 ? 0 : entrant, cols, rows[lane - 1]);
        // Lane 6 has a row with an unregistered entrant and no other values. Lane 9 is past the
        // eight lanes, so its baseline must say that it has no row.
        sql += heatRowSql(spec, 6, 999) + heatRowSql(spec, 9, entrant, cols, rows[0]);
        spec.laneCount = 8;
        const LaneModel& m = stroke == 1 ? load(spec, sql) : reload(spec, sql);

        // Reads through the recordset the session keeps, the one a save compares with.
        const StoredHeat fresh = readStoredLanes(session_.mRsKiroku, m);
        for (size_t lane = 1; lane <= kLanes; ++lane) {
            SCOPED_TRACE(lane);
            const StoredLane& base = session_.baseline[lane].stored;
            const StoredLane& now = fresh[lane];
            EXPECT_EQ(base.row, lane == 6 || lane <= 4);
            EXPECT_EQ(base.row, now.row);
            EXPECT_EQ(base.entrant, now.entrant);
            EXPECT_EQ(base.status, now.status);
            EXPECT_EQ(base.leg, now.leg);
            // ComparedText ignores trailing blanks when it compares, so a difference in them would
            // go unnoticed. The lambda lists the raw texts of a lane to make it visible.
            const auto texts = [](const StoredLane& s) {
                QStringList all{s.goal.text(), s.chukan.text()};
                for (const ComparedText& t : s.laps)
                    all << t.text();
                for (const ComparedText& t : s.reasonMarks)
                    all << t.text();
                for (const ComparedText& t : s.recordMarks)
                    all << t.text();
                return all;
            };
            EXPECT_EQ(texts(base), texts(now)) << "the texts as stored, trailing blanks and nulls alike";
            EXPECT_TRUE(base == now);
            // Besides the stored values, the baseline keeps what the lane showed and who swam in
            // it when the heat was loaded.
            EXPECT_EQ(session_.baseline[lane].shown, laneEntries(m, static_cast<int>(lane)));
            EXPECT_EQ(session_.baseline[lane].entrant, laneEntrant(m, static_cast<int>(lane)));
        }
        // Lane 4 stores 失格泳者 2 in both passes; the individual event must read it as 0.
        EXPECT_EQ(session_.baseline[4].stored.leg, stroke > 5 ? 2 : 0) << "the failed leg is a relay's alone";
    }
}

// Split cells are cut from the split fields as the field's 180 bytes hold them, in each of the
// three fields: a double-byte character in a field moves its last cell's end.
TEST_F(HeatLoad, SplitCellsComeFromEachOfTheThreeFieldsCutToTheirBytes)
{
    EventSpec spec; // 1500 m in a 25 m pool: 60 cells
    spec.distanceCode = 7;
    spec.lapCount = 60;
    spec.touchPad = 3;
    std::array<QString, 21> first, second, third;
    // Two characters padded to nine take 11 bytes, so this field has 182 bytes in its 180
    // characters. Cut to 180 bytes it loses its last two characters, the final 9 of cell 20 and
    // the blank after it. Cells are then taken by character, so the time still starts in the right
    // place and is filled up with blanks.
    first[1] = QStringLiteral("日本");
    first[20] = QStringLiteral(" 9:59.99");
    second[1] = QStringLiteral(" 8:00.00");
    second[20] = QStringLiteral("10:00.00");
    third[20] = QStringLiteral("16:00.00");
    const LaneModel& m = load(spec, heatRowSql(spec, 1, 101, QStringLiteral("ゴール, ラップ1, ラップ2, ラップ3"),
                                               QStringLiteral("'16:00.0#', '%1', '%2', '%3'")
                                                   .arg(cells(first).left(180), cells(second), cells(third))));
    EXPECT_EQ(m.mLapCell[1][1], kEmptyCellText) << "no time in the cell";
    EXPECT_EQ(m.mLapCell[1][20], QStringLiteral(" 9:59.9  ")) << "the field's 180 bytes end two characters early";
    // Cell 21 is the first of ラップ2 and cell 40 its last; ラップ3 holds cells 41 to 60, the last being
    // the finish.
    EXPECT_EQ(m.mLapCell[1][21], QStringLiteral(" 8:00.00 "));
    EXPECT_EQ(m.mLapCell[1][40], QStringLiteral("10:00.00 "));
    EXPECT_EQ(m.mLapCell[1][59], kEmptyCellText);
    EXPECT_EQ(m.mLapCell[1][60], QStringLiteral("16:00.00 "));
    EXPECT_EQ(m.mGoal[1], QStringLiteral("16:00.00 "));
}

// The marks the lanes show are the fixed texts of the stored fields, whatever they hold.
TEST_F(HeatLoad, MarksAreTheFixedTextsOfTheStoredFields)
{
    const QString marks[] = {QStringLiteral("NULL"), QStringLiteral("''"), QStringLiteral("'NR'"), QStringLiteral("'日本新    '"),
                             QStringLiteral("'A日本新記録大会新記録学生新記録'"), QStringLiteral("'日本新記録大会新記録学生新記録日本新'"),
                             QStringLiteral("'ﾆﾎﾝｼﾝ'"), QStringLiteral("X'4E52'")};
    EventSpec spec;
    // Raises the lane count above the default 8; the marks fill lanes 1 to 8, one kind of value to
    // a lane.
    spec.laneCount = 10;
    QString sql;
    for (int lane = 1; lane <= 8; ++lane)
        sql += heatRowSql(spec, lane, 101, QStringLiteral("新記録印刷マーク, 中間新記録マーク, 新記録電光マーク"),
                          QStringLiteral("%1, %1, %1").arg(marks[lane - 1]));
    const LaneModel& m = load(spec, sql);
    // Computes the expected text from the stored field itself, through a snapshot separate from
    // the load. The lane alone finds the row, as the test stores only this heat with one row a
    // lane.
    const auto fixed = [&](const QString& field, int lane, int bytes) {
        auto rs = db_->openRecordset(QStringLiteral("SELECT %1 FROM 記録マスター WHERE 水路 = ?").arg(field),
                                     dao::RecordsetType::Snapshot, 0, {lane});
        return FNC_FieldConv(rs.field(0), kFieldFixedText, bytes).toString();
    };
    for (int lane = 1; lane <= 8; ++lane) {
        SCOPED_TRACE(marks[lane - 1].toStdString());
        EXPECT_EQ(m.mGoalMark[lane], FNC_ByteLeft(fixed(QStringLiteral("新記録印刷マーク"), lane, 30), 8));
        // left(24) counts characters, while FNC_ByteLeft counts bytes. The mark of lane 6 is 36
        // bytes long; its fixed text of 30 bytes is 15 characters, and all of them stay.
        EXPECT_EQ(m.mPrintMark[lane][0], fixed(QStringLiteral("新記録印刷マーク"), lane, 30).left(24));
        EXPECT_EQ(m.mPrintMark[lane][1], FNC_ByteLeft(fixed(QStringLiteral("中間新記録マーク"), lane, 30), 8));
        EXPECT_EQ(m.mBoardMark[lane], FNC_ByteLeft(fixed(QStringLiteral("新記録電光マーク"), lane, 10), 2));
    }
}

// The numbers the baseline holds are the field conversion's integers of the stored values,
// whatever a row holds: 16-bit bounds and past them, null, a fraction, text.
TEST_F(HeatLoad, StoredNumbersAreTheIntegersOfTheStoredValues)
{
    const QString values[] = {QStringLiteral("0"),      QStringLiteral("32767"), QStringLiteral("32768"),
                              QStringLiteral("-32768"), QStringLiteral("-32769"), QStringLiteral("NULL"),
                              QStringLiteral("2.5"),    QStringLiteral("'abc'"),  QStringLiteral("' 7 '"),
                              QStringLiteral("'１２'")};
    // The INSERT below names event 5 and heat 1 outright, which are the defaults of EventSpec, so
    // the spec has to keep them. Ten lanes are needed for all ten values to be read.
    EventSpec spec;
    spec.laneCount = 10;
    QString sql;
    // heatRowSql takes the entrant as an int and could not store a null, a fraction or text, so
    // the statement is written out. The value goes into both 選手番号 and 事由入力ステータス, because %2 stands
    // there twice.
    for (int lane = 1; lane <= 10; ++lane)
        sql += QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, 事由入力ステータス) VALUES (5, 1, %1, %2, %2);")
                   .arg(lane)
                   .arg(values[lane - 1]);
    load(spec, sql);
    for (int lane = 1; lane <= 10; ++lane) {
        SCOPED_TRACE(values[lane - 1].toStdString());
        auto rs = db_->openRecordset(QStringLiteral("SELECT 選手番号, 事由入力ステータス FROM 記録マスター WHERE 水路 = ?"),
                                     dao::RecordsetType::Snapshot, 0, {lane});
        const StoredLane& s = session_.baseline[static_cast<size_t>(lane)].stored;
        // The expected number comes from converting the same stored value, so the test states no
        // result of its own for values past 16 bits or for text. What it requires is that the load
        // and the conversion agree.
        EXPECT_EQ(s.entrant, FNC_FieldConv(rs.field(0), kFieldInteger, 0).toInt());
        EXPECT_EQ(s.status, FNC_FieldConv(rs.field(1), kFieldInteger, 0).toInt());
    }
}

} // namespace
