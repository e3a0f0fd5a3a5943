/*
 * Checks how stored records are read into the table that goals and splits are judged against, and
 * how that table affects marks. Row 0 of the table holds records for the goal and row 1 those for
 * the split's event; slots from 11 on hold the class records. Some tests load the table directly,
 * others go through loadHeat, confirmGoal and the save to see the resulting marks. Record names
 * and the current event are shared state, which the fixture sets up and clears.
 */
#include "results/record_tables.h"

#include "heat_fixture.h"
#include "common/swgene.h"
#include "platform/dao/workspace.h"
#include "results/heat_load.h"
#include "results/heat_save.h"
#include "results/result_entry.h"

#include <gtest/gtest.h>

using namespace results;
using namespace resultstest;

namespace {

// Builds one INSERT for a record. Kind 0 fills the general slots, while a kind above 0 is a class
// number: kind 3, slot 1 is read into slot 11 when the event has class 3.
QString recordSql(int kind, int slot, const char* stroke, const char* distance, const char* time, int sex = 1)
{
    return QStringLiteral("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録) VALUES (%1, %2, %3, '%4', '%5', '%6');")
        .arg(kind)
        .arg(slot)
        .arg(sex)
        .arg(QString::fromUtf8(stroke), QString::fromUtf8(distance), QString::fromUtf8(time));
}

class RecordTables : public testing::Test {
protected:
    RecordTables() { setRecordNames(); }
    ~RecordTables() override { clearCurrentEvent(); }

    // Creates a database holding just the given records and reads them for the given event. The
    // event is set before currentHeatEvent() is called, and the table is returned by value, so it
    // outlives the local database.
    RecordTimeTable load(const EventSpec& spec, const QString& records)
    {
        testsupport::MeetDatabase meet(records);
        setCurrentEvent(spec);
        dao::Workspace ws;
        RecordTimeTable table;
        const HeatEvent ev = currentHeatEvent();
        SUB_ShinkirokuLoad(*ws.openDatabase(meet.path()), 1, ev.stroke, ev.distanceCode, ev.classNo, table);
        return table;
    }
};

TEST_F(RecordTables, TheSplitRowHoldsTheRecordsOfTheSplitsEvent)
{
    // The distance code of a relay covers all four legs, so 4 x 50 m is looked up as 200 m, while
    // its split is judged as a 50 m individual swim. A medley relay starts with backstroke, hence
    // the 100 m backstroke record.
    struct Case {
        const char* name;
        int stroke, distanceCode;
        QString goalRecord, splitRecord;
    } const cases[] = {
        {"100 m breaststroke has no split event", 3, 3, QStringLiteral(" 1:05.00"), QString()},
        {"1500 m freestyle: 800 m freestyle", 1, 7, QStringLiteral("15:00.00"), QStringLiteral(" 8:00.00")},
        {"4 x 100 m medley relay: 100 m backstroke", 7, 5, QStringLiteral(" 3:40.00"), QStringLiteral("   55.00")},
        {"4 x 50 m freestyle relay: 50 m freestyle", 6, 4, QStringLiteral(" 1:40.00"), QStringLiteral("   23.00")},
    };
    // One record set serves all cases, so each lookup must choose by stroke and distance. The last
    // record is faster but belongs to sex 2; it must not displace the 1:05.00 of the breaststroke
    // case.
    const QString records = recordSql(0, 1, "平泳ぎ", " 100m", " 1:05.00") + recordSql(0, 1, "自由形", "1500m", "15:00.00")
                            + recordSql(0, 1, "自由形", " 800m", " 8:00.00") + recordSql(0, 1, "メドレーリレー", " 400m", " 3:40.00")
                            + recordSql(0, 1, "背泳ぎ", " 100m", "   55.00") + recordSql(0, 1, "リレー", " 200m", " 1:40.00")
                            + recordSql(0, 1, "自由形", "  50m", "   23.00") + recordSql(0, 1, "平泳ぎ", " 100m", " 1:00.00", 2);
    for (const Case& c : cases) {
        EventSpec spec;
        spec.stroke = c.stroke;
        spec.distanceCode = c.distanceCode;
        const RecordTimeTable table = load(spec, records);
        EXPECT_EQ(table[0][1], c.goalRecord) << c.name;
        EXPECT_EQ(table[1][1], c.splitRecord) << c.name;
        // A slot without a stored record holds eight blanks. The split row of an event without a
        // split is different: it is empty text.
        EXPECT_EQ(table[0][2], QString(8, QLatin1Char(' '))) << c.name;
    }
}

TEST_F(RecordTables, StoredMarksAndEmptyTimesAreReadAsTheJudgeComparesThem)
{
    EventSpec spec;
    spec.classNo = 3;
    // Kind 4 belongs to another class and must not be picked up for an event of class 3, so slot
    // 11 holds 1:01.00 and not 1:00.00. Both "1:02.3#" and "1:02.3 " are read as 1:02.30.
    const RecordTimeTable table = load(spec, recordSql(0, 1, "自由形", " 100m", " 1:02.3#") + recordSql(0, 2, "自由形", " 100m", " 1:02.3 ")
                                                 + recordSql(0, 3, "自由形", " 100m", "  :  .  ") + recordSql(3, 1, "自由形", " 100m", " 1:01.00")
                                                 + recordSql(4, 1, "自由形", " 100m", " 1:00.00"));
    EXPECT_EQ(table[0][1], QStringLiteral(" 1:02.30"));
    EXPECT_EQ(table[0][2], QStringLiteral(" 1:02.30"));
    EXPECT_EQ(table[0][3], QString(8, QLatin1Char(' '))) << "no time is no record";
    EXPECT_EQ(table[0][11], QStringLiteral(" 1:01.00")) << "the event's class";
    // With a class the list has 20 lines, ten general and ten for the class; with class 0 only the
    // first ten remain.
    EXPECT_EQ(recordListLines(table, 3).size(), 20);
    EXPECT_EQ(recordListLines(table, 3)[0], QStringLiteral(" 1 日本 (NR)  1:02.30"));
    EXPECT_EQ(recordListLines(table, 0).size(), 10);
}

TEST_F(RecordTables, AGoalEqualToAMarkedRecordIsATieThroughLoadAndSave)
{
    EventSpec spec;
    // The stored "1:02.3#" has to be read as 1:02.30 for the typed goal to tie with it. The blank
    // record in slot 2 must count as none: if it were compared, it could give lane 2 a mark for
    // 1:02.31.
    testsupport::MeetDatabase meet(registerSql() + heatRowSql(spec, 1, 101) + heatRowSql(spec, 2, 102)
                                   + recordSql(0, 1, "自由形", " 100m", " 1:02.3#") + recordSql(0, 2, "自由形", " 100m", "        "));
    setCurrentEvent(spec);
    dao::Workspace ws;
    HeatSession session;
    loadHeat(session, ws.openDatabase(meet.path()), currentHeatEvent());
    confirmGoal(session.model, 1, QStringLiteral("1:02.30"));
    confirmGoal(session.model, 2, QStringLiteral("1:02.31"));
    EXPECT_EQ(session.model.mGoalMark[1], QStringLiteral("日本ﾀｲ    "));
    EXPECT_EQ(session.model.mBoardMark[1], QStringLiteral("NT"));
    ASSERT_TRUE(SUB_KirokuKakuno(session, 1, session.model.mLaneCount, QStringLiteral("t")));
    EXPECT_EQ(meet.value(QStringLiteral("SELECT trim(新記録印刷マーク) || '|' || 新記録電光マーク FROM 記録マスター WHERE 水路 = 1")).toString(),
              QStringLiteral("日本ﾀｲ|NT        "));
    EXPECT_EQ(meet.value(QStringLiteral("SELECT trim(新記録印刷マーク) FROM 記録マスター WHERE 水路 = 2")).toString(), QString());
}

TEST_F(RecordTables, EachOtherClassInTheHeatIsLoadedOnce)
{
    EventSpec spec;
    spec.classNo = 3;
    // Lane 1 swims in class 5 and lane 2 in the event's own class 3. Only class 5 needs a table of
    // its own.
    testsupport::MeetDatabase meet(registerSql() + heatRowSql(spec, 1, 101, QStringLiteral("クラス番号"), QStringLiteral("5"))
                                   + heatRowSql(spec, 2, 102, QStringLiteral("クラス番号"), QStringLiteral("3"))
                                   + recordSql(3, 1, "自由形", " 100m", " 1:00.00") + recordSql(5, 1, "自由形", " 100m", " 1:10.00"));
    setCurrentEvent(spec);
    swgene::gSysd[1] = 1;
    dao::Workspace ws;
    HeatSession session;
    loadHeat(session, ws.openDatabase(meet.path()), currentHeatEvent());
    const LaneModel& m = session.model;
    EXPECT_TRUE(m.mClassRecordLoaded[5]);
    EXPECT_FALSE(m.mClassRecordLoaded[3]) << "the event's own class is its table";
    EXPECT_EQ(m.mClassRecord.at(5)[0][11], QStringLiteral(" 1:10.00"));
    EXPECT_EQ(m.mRecord[0][11], QStringLiteral(" 1:00.00"));
    // The same time gets different results: 1:05.00 beats the 1:10.00 of class 5 but not the
    // 1:00.00 of class 3.
    confirmGoal(session.model, 1, QStringLiteral("1:05.00"));
    confirmGoal(session.model, 2, QStringLiteral("1:05.00"));
    EXPECT_EQ(session.model.mGoalMark[1], QStringLiteral("ク01新*   "));
    EXPECT_EQ(session.model.mGoalMark[2], QString(8, QLatin1Char(' ')));
}

} // namespace
