/*
 * Exercises saving a heat's results to the meet database: what is stored for each lane, and what
 * happens when another terminal changes, empties, seeds or removes rows between load and save. A
 * typical test inserts rows, sets the current event, loads a session, types goals or reasons into
 * its model, changes the database behind its back and then saves. The current event is shared
 * state that must be set before currentHeatEvent() is read. Results are read back through SQL, and
 * scripted message boxes supply the operator's answers and count the messages. Several tests also
 * require that no transaction stays open afterwards.
 */
#include "results/heat_save.h"

#include "heat_fixture.h"
#include "holder_process.h"
#include "common/swgene.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "results/result_entry.h"

#include <gtest/gtest.h>

using namespace results;
using namespace resultstest;

namespace {

const QString kCaption = QStringLiteral("記録手動入力");

// Holds one meet database, one open connection and one session, so that a test can load a heat,
// edit the model and save it. Tests that loop over several databases use local objects instead.
class HeatSave : public testing::Test {
protected:
    // The current event lives outside the fixture, so it would carry over into the next test if it
    // were not cleared here.
    ~HeatSave() override { clearCurrentEvent(); }

    // Rows go in first and the event is set before loadHeat, because currentHeatEvent() reads it.
    // What is loaded here is also what a later save compares the stored rows with, so changes by
    // "another terminal" must come after this call.
    void load(const EventSpec& spec, const QString& rows)
    {
        meet_.exec(registerSql() + rows);
        setCurrentEvent(spec);
        db_ = ws_.openDatabase(meet_.path());
        loadHeat(session_, db_, currentHeatEvent());
    }

    // Saves the whole heat, from lane 1 to the last lane of the model. Tests of a partial save
    // call SUB_KirokuKakuno themselves with a narrower range.
    bool save() { return SUB_KirokuKakuno(session_, 1, session_.model.mLaneCount, kCaption); }

    // The stored result of a lane, read through a second connection.
    // Columns are joined with "|"; a column holds no ", ".
    QString stored(int lane, const QString& columns) const
    {
        // "ゴール, 選手番号" becomes "ゴール || '|' || 選手番号". In SQL one NULL makes the whole concatenation
        // NULL, which comes back as an empty string, so callers wrap nullable columns in ifnull.
        // Such a call is written without a space after its comma, or it would be split here too.
        const QString list = columns.split(QStringLiteral(", ")).join(QStringLiteral(" || '|' || "));
        return meet_.value(QStringLiteral("SELECT %1 FROM 記録マスター WHERE 競技番号 = 5 AND 組 = 1 AND 水路 = %2").arg(list).arg(lane))
            .toString();
    }

    // Members are destroyed in reverse order, so the session, the database handle and the
    // workspace go before the meet database they work on.
    testsupport::MeetDatabase meet_;
    dao::Workspace ws_;
    std::shared_ptr<dao::Database> db_;
    HeatSession session_;
};

// Each row lists goal, status, disqualified leg, entrant, withdrawal print and board marks, record
// board and print marks, and intermediate time. For individual strokes the reason is the status
// itself. For a relay, reasons 2 to 5 name the leg: reason 4 gives status 2 with leg 3, while 6
// and 7 become statuses 3 and 4. Statuses 1 to 3 replace the goal with 99:99.99; status 4 keeps it
// but drops the record mark.
TEST_F(HeatSave, EachReasonStoresItsStatusGoalAndMarks)
{
    struct Case {
        int stroke, reason;
        QString row;
    } const cases[] = {
        {1, 0, QStringLiteral(" 1:02.3& |0|-|101|          |          |NR        |日本新|         ")},
        {1, 1, QStringLiteral("99:99.99 |1|-|101|棄権      |DS        |          ||         ")},
        {1, 2, QStringLiteral("99:99.99 |2|-|101|失格      |DQ        |          ||         ")},
        {1, 3, QStringLiteral("99:99.99 |3|-|101|途中棄権  |DF        |          ||         ")},
        {1, 4, QStringLiteral(" 1:02.3& |4|-|101|          |OP        |          ||         ")},
        {6, 0, QStringLiteral(" 1:02.3& |0|-|7|          |          |NR        |日本新|         ")},
        {6, 1, QStringLiteral("99:99.99 |1|-|7|棄権      |DS        |          ||         ")},
        {6, 2, QStringLiteral("99:99.99 |2|1|7|失格      |DQ        |          ||         ")},
        {6, 4, QStringLiteral("99:99.99 |2|3|7|失格      |DQ        |          ||         ")},
        {6, 5, QStringLiteral("99:99.99 |2|4|7|失格      |DQ        |          ||         ")},
        {6, 6, QStringLiteral("99:99.99 |3|-|7|途中棄権  |DF        |          ||         ")},
        {6, 7, QStringLiteral(" 1:02.3& |4|-|7|          |OP        |          ||         ")},
    };
    // Each case gets its own database, workspace and session, so nothing stored by one reason can
    // show up in the row of the next.
    for (const Case& c : cases) {
        EventSpec spec;
        spec.stroke = c.stroke;
        // Strokes above 5 are relays here, whose rows carry a team number (7) where individual
        // events carry a swimmer number (101).
        testsupport::MeetDatabase meet(registerSql() + heatRowSql(spec, 1, c.stroke > 5 ? 7 : 101));
        setCurrentEvent(spec);
        setRecordNames();
        dao::Workspace ws;
        HeatSession session;
        loadHeat(session, ws.openDatabase(meet.path()), currentHeatEvent());
        // The record must be in the model before the goal is confirmed, because the goal is judged
        // at that moment: 1:02.3 beats 1:05.00 and earns the mark. The reason comes afterwards and
        // has to take that mark away again where it applies.
        session.model.mRecord[0][1] = QStringLiteral(" 1:05.00");
        confirmGoal(session.model, 1, QStringLiteral("1:02.3"));
        applyReason(session.model, 1, c.reason);
        ASSERT_TRUE(SUB_KirokuKakuno(session, 1, session.model.mLaneCount, kCaption));
        // The leg is NULL in most cases, and without ifnull it would turn the whole joined row
        // into NULL.
        const QString row = meet.value(QStringLiteral(
                                           "SELECT ゴール || '|' || 事由入力ステータス || '|' || ifnull(失格泳者, '-') || '|' || 選手番号 "
                                           "|| '|' || 棄権印刷マーク || '|' || 棄権電光マーク || '|' || 新記録電光マーク || '|' || "
                                           "trim(新記録印刷マーク) || '|' || 中間記録 FROM 記録マスター WHERE 水路 = 1"))
                                .toString();
        EXPECT_EQ(row, c.row) << "stroke " << c.stroke << " reason " << c.reason;
    }
}

TEST_F(HeatSave, SplitFieldsHoldTheCellsAndTheGoalAsTyped)
{
    EventSpec spec; // 100 m, 50 m laps
    load(spec, heatRowSql(spec, 1, 101));
    confirmSplit(session_.model, 1, 1, QStringLiteral("29.80"));
    confirmGoal(session_.model, 1, QStringLiteral("1:02.30"));
    ASSERT_TRUE(save());
    EXPECT_EQ(stored(1, QStringLiteral("ゴール")), QStringLiteral(" 1:02.3# "));
    // A lap field is 180 characters wide, which is 20 cells of 9. The split and the goal fill the
    // first two (18 characters), leaving 162 blanks. The goal keeps its plain digits here, while
    // the goal column replaces the final 0 with "#".
    EXPECT_EQ(stored(1, QStringLiteral("ラップ1")), QStringLiteral("   29.80  1:02.30 ") + QString(162, QLatin1Char(' ')));
    EXPECT_EQ(stored(1, QStringLiteral("ラップ2")), QString(180, QLatin1Char(' ')));
}

// The cell is the wanted distance divided by the lap length: 800 m is cell 8 with 100 m laps, 16
// with 50 m and 32 with 25 m. In the 4 x 100 m relay the first leg ends at cell 2 with 50 m laps.
// A cell of 0 stands for a blank result.
TEST_F(HeatSave, IntermediateTimeIsThe800mSplitOrTheLeadOffLeg)
{
    struct Case {
        int stroke, distanceCode, lapCount, touchPad, cell;
    } const cases[] = {
        {1, 7, 15, 2, 8},  // 1500 m freestyle, 100 m laps
        {1, 7, 30, 1, 16}, // 50 m laps
        {1, 7, 60, 3, 32}, // 25 m laps
        {2, 7, 30, 1, 0},  // another stroke has none
        {6, 5, 8, 1, 2},   // 4 x 100 m relay in a 50 m pool
        {6, 4, 3, 1, 0},   // three laps or fewer: none
    };
    for (const Case& c : cases) {
        EventSpec spec;
        spec.stroke = c.stroke;
        spec.distanceCode = c.distanceCode;
        spec.lapCount = c.lapCount;
        spec.touchPad = c.touchPad;
        setCurrentEvent(spec);
        LaneModel m = emptyLaneModel(currentHeatEvent());
        openLane(m, 1);
        // Every split gets its own cell number as its minutes, so the returned time tells which
        // cell was picked: cell 8 holds " 8:00.00 ".
        for (int k = 1; k < c.lapCount; ++k)
            m.mLapCell[1][k] = QStringLiteral("%1:00.00 ").arg(k, 2);
        const QString expected = c.cell == 0 ? kBlank9 : QStringLiteral("%1:00.00 ").arg(c.cell, 2);
        EXPECT_EQ(intermediateTime(m, 1), expected) << c.stroke << "/" << c.lapCount;
    }
}

// Lane 2 has a row without a swimmer and so is not in use, while lane 5 has no row until the
// operator opens it. The first must keep its stored text and the second must gain a row.
TEST_F(HeatSave, OnlyLanesInUseAreWrittenAndAnOpenedSeatIsAdded)
{
    EventSpec spec;
    load(spec, heatRowSql(spec, 1, 101) + heatRowSql(spec, 2, 0, QStringLiteral("ゴール"), QStringLiteral("'  stays  '")));
    ASSERT_FALSE(session_.model.inUse(2));
    // The goal is put straight into the array because confirmGoal would open the lane. If the save
    // wrote unused lanes, this value would replace "  stays  ".
    session_.model.mGoal[2] = QStringLiteral(" 1:00.00 ");
    openEmptyLane(session_.model, 5);
    confirmGoal(session_.model, 5, QStringLiteral("1:10.00"));
    ASSERT_TRUE(save());
    EXPECT_EQ(stored(2, QStringLiteral("ゴール")), QStringLiteral("  stays  "));
    // An opened seat has no entrant, so its new row carries swimmer number 0.
    EXPECT_EQ(stored(5, QStringLiteral("ゴール, 選手番号")), QStringLiteral(" 1:10.0# |0"));
    // A second save finds the added row instead of adding it again.
    confirmGoal(session_.model, 5, QStringLiteral("1:09.00"));
    ASSERT_TRUE(save());
    EXPECT_EQ(stored(5, QStringLiteral("ゴール")), QStringLiteral(" 1:09.0# "));
}

TEST_F(HeatSave, LoadAndSaveKeepWhatTheOperatorDidNotChange)
{
    EventSpec relay;
    relay.stroke = 6;
    relay.lapCount = 8;
    // Lane 1 is stored as disqualified with no leg given, a state that none of the relay reasons 2
    // to 5 can express. Lane 2 holds team 99, which is not in the register. Both must come through
    // a load and save without any edit.
    load(relay, heatRowSql(relay, 1, 7, QStringLiteral("事由入力ステータス, ゴール, 第1泳者"), QStringLiteral("2, '99:99.99 ', 101"))
                    + heatRowSql(relay, 2, 99, QStringLiteral("エントリータイム"), QStringLiteral("' 4:00.00'")));
    ASSERT_TRUE(save());
    EXPECT_EQ(stored(1, QStringLiteral("事由入力ステータス")), QStringLiteral("2"));
    EXPECT_EQ(stored(1, QStringLiteral("事由入力ステータス, ifnull(失格泳者,'-'), ゴール, 棄権電光マーク")),
              QStringLiteral("2|-|99:99.99 |DQ        ")) << "disqualified without a leg stays so";
    EXPECT_EQ(stored(2, QStringLiteral("選手番号, エントリータイム")), QStringLiteral("99| 4:00.00"))
        << "a team missing from the register keeps its number and the heat-sheet fields";
}

// The intermediate time is judged on its own against row 1 of the record table, the split records.
// Cell 2 ends the first leg: 54.00 beats 55.00 and is marked, although the goal is still nine
// blanks.
TEST_F(HeatSave, ARelayLeadOffSplitIsJudgedWithoutGoal)
{
    EventSpec relay;
    relay.stroke = 6;
    relay.lapCount = 8;
    load(relay, heatRowSql(relay, 1, 7));
    setRecordNames();
    session_.model.mRecord[1][1] = QStringLiteral("   55.00");
    confirmSplit(session_.model, 1, 2, QStringLiteral("54.00"));
    ASSERT_TRUE(save());
    EXPECT_EQ(stored(1, QStringLiteral("ゴール, 中間記録, trim(中間新記録マーク)")), QStringLiteral("         |   54.00 |日本新"));
}

// Another terminal held the swimmers while the heat loaded: the load stopped part way, so the
// session has nothing to compare with and its save writes nothing.
TEST_F(HeatSave, AHeatWhoseLoadStoppedPartWaySavesNothing)
{
    const EventSpec spec;
    meet_.exec(registerSql() + heatRowSql(spec, 1, 101, QStringLiteral("ゴール"), QStringLiteral("' 1:05.0# '")));
    setCurrentEvent(spec);
    db_ = ws_.openDatabase(meet_.path());
    {
        // Waiting for "ready" makes sure the table is already locked when the load starts. The
        // block ends the holder's life before the save, so the save is not refused merely because
        // of that lock.
        Holder other({meet_.path(), QStringLiteral("shared"), QStringLiteral("選手マスター"), QStringLiteral("denyread")});
        ASSERT_EQ(other.line(), QStringLiteral("ready"));
        EXPECT_THROW(loadHeat(session_, db_, currentHeatEvent()), dao::DaoError);
    }
    ui::ScriptedMessageBoxes boxes;
    EXPECT_FALSE(save());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(stored(1, QStringLiteral("ゴール")), QStringLiteral(" 1:05.0# "));
    // A save that gives up early must not leave a transaction open on the connection, which the
    // session goes on using.
    EXPECT_EQ(db_->transactionLevel(), 0);
}

// A save of some lanes only, say one lane opened by hand, while another terminal removed the
// heat or only emptied it: a removed heat is told and gets no row; an emptied one takes the lane.
TEST_F(HeatSave, ASaveOfOneLaneWithoutARowFindsTheHeatRemovedElsewhere)
{
    // Both cases delete the result rows; they differ only in the programme's heat count. With the
    // count at 0 the heat is gone and the save fails, while with it still at 1 the save succeeds
    // and adds lane 5.
    const struct {
        const char* name;
        const char* otherTerminal;
        bool removed;
        const char* rows; // the heat's lanes afterwards
    } cases[] = {
        {"removed", "DELETE FROM 記録マスター; UPDATE プログラム SET 組 = 0 WHERE 競技番号 = 5", true, ""},
        {"emptied", "DELETE FROM 記録マスター", false, "5"},
    };
    const EventSpec spec;
    meet_.exec(registerSql()
               + QStringLiteral("INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) "
                                "VALUES (5, 1, '自由形', ' 100m', '予選', 1, 0);"));
    setCurrentEvent(spec);
    db_ = ws_.openDatabase(meet_.path());
    for (const auto& c : cases) {
        // The heat count is set back to 1 because the "removed" case leaves it at 0, which would
        // make the next case look removed as well.
        meet_.exec(heatRowSql(spec, 1, 101) + heatRowSql(spec, 2, 102) + QStringLiteral("UPDATE プログラム SET 組 = 1;"));
        loadHeat(session_, db_, currentHeatEvent());
        ASSERT_TRUE(openEmptyLane(session_.model, 5)) << c.name;
        confirmGoal(session_.model, 5, QStringLiteral("1:10.00"));
        meet_.exec(QString::fromUtf8(c.otherTerminal));
        ui::ScriptedMessageBoxes boxes;
        SaveCheck check;
        // The range 5 to 5 saves only the lane opened by hand, so lanes 1 and 2, deleted
        // elsewhere, must not come back.
        EXPECT_EQ(SUB_KirokuKakuno(session_, 5, 5, kCaption, &check), !c.removed) << c.name;
        EXPECT_EQ(check.heatGone, c.removed) << c.name;
        EXPECT_EQ(boxes.shown().size(), c.removed ? 1u : 0u) << c.name;
        EXPECT_EQ(meet_.value(QStringLiteral("SELECT ifnull(group_concat(水路), '') FROM 記録マスター")).toString(),
                  QString::fromUtf8(c.rows))
            << c.name;
        EXPECT_EQ(db_->transactionLevel(), 0) << c.name;
        // Clears lane 5 as well, so that the next pass starts from the two seeded lanes alone.
        meet_.exec(QStringLiteral("DELETE FROM 記録マスター"));
    }
}

// A heat loaded without rows, lane 5 opened by hand and given a goal, then saved. Meanwhile
// another terminal did nothing, removed the heat by a re-seeding, or seeded the heat: a removed
// heat is told and gets no row; rows seeded meanwhile are compared like any row stored
// elsewhere, so a seeded lane the screen never touched is not written, and a swimmer seeded
// into the lane opened here keeps that lane, the typed goal going with him only on Yes.
TEST_F(HeatSave, AnEmptyHeatsSaveFindsItRemovedOrSeededElsewhere)
{
    const EventSpec spec;
    const QString seededHere = heatRowSql(spec, 5, 101, QStringLiteral("ゴール"), QStringLiteral("' 1:05.0# '"));
    // "5:0:1:10.0#" reads as lane 5, swimmer 0, goal 1:10.0#. A swimmer seeded into lane 5 keeps
    // his number 101 under either answer; only the goal differs, 1:05.0# after No and 1:10.0#
    // after Yes. Even No counts as saved here, and the single box is either the notice of the
    // removed heat or the question about lane 5.
    const struct {
        const char* name;
        QString otherTerminal;
        ui::MsgAnswer answer; // to the question on the lane seeded here
        bool saved, gone;
        size_t told;
        const char* rows; // lane:swimmer:goal of the heat's rows afterwards
    } cases[] = {
        {"untouched", QString(), ui::MsgAnswer::Yes, true, false, 0, "5:0:1:10.0#"},
        {"removed", QStringLiteral("UPDATE プログラム SET 組 = 0 WHERE 競技番号 = 5"), ui::MsgAnswer::Yes, false, true, 1, ""},
        {"seeded beside", heatRowSql(spec, 1, 101) + heatRowSql(spec, 2, 102), ui::MsgAnswer::Yes, true, false, 0,
         "1:101: 2:102: 5:0:1:10.0#"},
        {"seeded here, No", seededHere, ui::MsgAnswer::No, true, false, 1, "5:101:1:05.0#"},
        {"seeded here, Yes", seededHere, ui::MsgAnswer::Yes, true, false, 1, "5:101:1:10.0#"},
    };
    meet_.exec(registerSql());
    setCurrentEvent(spec);
    db_ = ws_.openDatabase(meet_.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are rebuilt for each case, as the previous one may have set the heat count
        // to 0 or left rows behind.
        meet_.exec(QStringLiteral("DELETE FROM 記録マスター; DELETE FROM プログラム;"
                                  "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) "
                                  "VALUES (5, 1, '自由形', ' 100m', 'タイム決勝', 1, 0);"));
        loadHeat(session_, db_, currentHeatEvent());
        ASSERT_TRUE(openEmptyLane(session_.model, 5));
        confirmGoal(session_.model, 5, QStringLiteral("1:10.00"));
        if (!c.otherTerminal.isEmpty())
            meet_.exec(c.otherTerminal);
        ui::ScriptedMessageBoxes boxes;
        boxes.push(c.answer);
        SaveCheck check;
        EXPECT_EQ(SUB_KirokuKakuno(session_, 1, session_.model.mLaneCount, kCaption, &check), c.saved);
        EXPECT_EQ(check.heatGone, c.gone);
        EXPECT_EQ(boxes.shown().size(), c.told);
        // The ordered subquery is there to list the rows by lane. Lanes seeded without a goal need
        // the ifnull: a NULL goal would make the whole entry NULL, and group_concat skips NULLs.
        EXPECT_EQ(meet_.value(QStringLiteral("SELECT ifnull(group_concat(水路 || ':' || 選手番号 || ':' || trim(ifnull(ゴール, '')), ' '), '') "
                                             "FROM (SELECT * FROM 記録マスター WHERE 競技番号 = 5 AND 組 = 1 ORDER BY 水路)"))
                      .toString(),
                  QString::fromUtf8(c.rows));
        EXPECT_EQ(db_->transactionLevel(), 0);
    }
}

// Starts each test with three loaded lanes and typed goals that are not yet saved, ready for a
// change from elsewhere. Lane 3 is stored with status 1, which takes no goal.
class HeatSaveConflict : public HeatSave {
protected:
    void SetUp() override
    {
        EventSpec spec;
        load(spec, heatRowSql(spec, 1, 101) + heatRowSql(spec, 2, 102) + heatRowSql(spec, 3, 0, QStringLiteral("事由入力ステータス"),
                                                                                   QStringLiteral("1")));
        // Types 1:01.00, 1:02.00 and 1:03.00 for lanes 1 to 3. The last is refused because of the
        // lane's status, so that lane is saved as 99:99.99.
        for (int lane = 1; lane <= 3; ++lane)
            confirmGoal(session_.model, lane, QStringLiteral("1:0%1.00").arg(lane));
    }
    ui::ScriptedMessageBoxes boxes_;
};

// Only lane 2 was changed elsewhere, so the question names that lane with the goal typed on this
// screen. After Yes the typed 1:02.00 replaces the other terminal's 2:00.00, and the other lanes
// are saved along with it.
TEST_F(HeatSaveConflict, YesStoresTheScreensValuesOverTheOtherTerminalsOnTheLanesItNames)
{
    meet_.exec(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 2:00.00 ' WHERE 水路 = 2"));
    boxes_.push(ui::MsgAnswer::Yes);
    EXPECT_TRUE(save());
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, QStringLiteral("他の端末がデータを変更しました。（水路 2：1:02.00）\rこのデータを上書き保存しますか？"));
    EXPECT_EQ(stored(2, QStringLiteral("ゴール")), QStringLiteral(" 1:02.0# "));
    EXPECT_EQ(stored(3, QStringLiteral("ゴール")), QStringLiteral("99:99.99 "));
}

// After No the save returns false, and lane 2 in the session takes over the stored time, with "#"
// read back as a final 0. That removes the difference, so the second save asks nothing more,
// writes lane 1 and leaves 2:00.0# in lane 2.
TEST_F(HeatSaveConflict, NoWritesNothingAndTheNextSaveLeavesTheOtherTerminalsLane)
{
    meet_.exec(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 2:00.0# ' WHERE 水路 = 2"));
    boxes_.push(ui::MsgAnswer::No);
    EXPECT_FALSE(save());
    EXPECT_EQ(stored(1, QStringLiteral("ゴール")), QString()) << "the question comes before any lane is written";
    EXPECT_EQ(stored(2, QStringLiteral("ゴール")), QStringLiteral(" 2:00.0# "));
    EXPECT_EQ(session_.model.mGoal[2], QStringLiteral(" 2:00.00 ")) << "the lane shows what is stored";
    EXPECT_EQ(db_->transactionLevel(), 0);
    EXPECT_TRUE(save());
    EXPECT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(stored(1, QStringLiteral("ゴール")), QStringLiteral(" 1:01.0# "));
    EXPECT_EQ(stored(2, QStringLiteral("ゴール")), QStringLiteral(" 2:00.0# "));
}

TEST_F(HeatSaveConflict, AFailureHalfWayThroughTheHeatWritesNoLane)
{
    // The trigger lets lane 1 through and aborts the update of lane 2. Lane 1 can then be empty
    // again only if all lanes are written in one transaction that is rolled back.
    meet_.exec(QStringLiteral("CREATE TRIGGER lane_2_fails BEFORE UPDATE ON 記録マスター WHEN NEW.水路 = 2 "
                              "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    EXPECT_FALSE(save());
    ASSERT_EQ(boxes_.shown().size(), 1u) << "the failure's message";
    EXPECT_EQ(stored(1, QStringLiteral("ゴール")), QString()) << "lane 1 was written before lane 2 failed";
    EXPECT_EQ(db_->transactionLevel(), 0);
    EXPECT_EQ(session_.model.mGoal[1], QStringLiteral(" 1:01.00 ")) << "the screen keeps what was typed";

    meet_.exec(QStringLiteral("DROP TRIGGER lane_2_fails"));
    // The rolled-back attempt must not be taken for another terminal's change: the retry saves
    // both lanes, and the box count stays at 1.
    EXPECT_TRUE(save());
    EXPECT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(stored(1, QStringLiteral("ゴール")), QStringLiteral(" 1:01.0# "));
    EXPECT_EQ(stored(2, QStringLiteral("ゴール")), QStringLiteral(" 1:02.0# "));
}

// Lane 2 had a row when the heat was loaded, so its absence now means that it was emptied
// elsewhere. It is not added again, unlike a lane that had no row at load and was opened by hand.
// The operator is told which goal is dropped, and the save still succeeds for the other lanes.
TEST_F(HeatSaveConflict, ALaneEmptiedMeanwhileStaysEmptyAndTheTypedGoalIsNamed)
{
    meet_.exec(QStringLiteral("DELETE FROM 記録マスター WHERE 水路 = 2"));
    EXPECT_TRUE(save());
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, QStringLiteral("水路2 は他の端末で空にされました。\r入力した記録 1:02.00 は保存しません。"));
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE 水路 = 2")).toInt(), 0);
    EXPECT_EQ(stored(1, QStringLiteral("ゴール")), QStringLiteral(" 1:01.0# "));
}

// Another terminal changing any one field the save compares, between the load and the save,
// sends the save to settle with the operator: nothing is written over the change.
TEST_F(HeatSave, AChangeOfAnyComparedFieldElsewhereIsSettledBeforeAnyWrite)
{
    // The values are SQL literals pasted into the UPDATE as they are, so texts carry their own
    // quotes. The disqualified leg is tried with stroke 6 because only relays have legs. A field
    // newly added to the comparison needs a row here.
    const struct {
        int stroke;
        const char* field;
        const char* value;
    } changes[] = {
        {1, "選手番号", "102"},
        {1, "事由入力ステータス", "1"},
        {1, "ゴール", "' 2:00.00 '"},
        {1, "中間記録", "'   30.00 '"},
        {1, "ラップ1", "'   30.00'"},
        {1, "ラップ2", "'   30.00'"},
        {1, "ラップ3", "'   30.00'"},
        {1, "棄権印刷マーク", "'棄権'"},
        {1, "棄権電光マーク", "'DS'"},
        {1, "新記録電光マーク", "'NR'"},
        {1, "新記録印刷マーク", "'日本新'"},
        {1, "中間新記録マーク", "'日本新'"},
        {6, "失格泳者", "2"},
    };
    meet_.exec(registerSql());
    db_ = ws_.openDatabase(meet_.path());
    for (const auto& c : changes) {
        SCOPED_TRACE(c.field);
        EventSpec spec;
        spec.stroke = c.stroke;
        setCurrentEvent(spec);
        // Only lane 1 exists in each pass, which is why the UPDATE below can do without a WHERE
        // clause.
        meet_.exec(QStringLiteral("DELETE FROM 記録マスター;") + heatRowSql(spec, 1, c.stroke > 5 ? 7 : 101));
        loadHeat(session_, db_, currentHeatEvent());
        confirmGoal(session_.model, 1, QStringLiteral("1:01.00"));
        const QString field = QString::fromUtf8(c.field);
        meet_.exec(QStringLiteral("UPDATE 記録マスター SET %1 = %2").arg(field, QString::fromUtf8(c.value)));
        // Read back after the change, so the later comparison uses the value exactly as the
        // database returns it.
        const QString changed = stored(1, field);
        ui::ScriptedMessageBoxes boxes;
        boxes.push(ui::MsgAnswer::No);
        // The return value is left unchecked; what counts is that a box appeared, the changed
        // field stayed as it was and the typed goal was not stored.
        save();
        EXPECT_FALSE(boxes.shown().empty()) << "the operator is asked";
        EXPECT_EQ(stored(1, field), changed);
        EXPECT_NE(stored(1, QStringLiteral("ゴール")), QStringLiteral(" 1:01.0# ")) << "no goal written blind";
        EXPECT_EQ(db_->transactionLevel(), 0);
    }
    // Unchanged, the same save asks nothing and writes.
    EventSpec spec;
    // The counterpart of the loop: without it, a save that asked every time would pass all the
    // cases above.
    setCurrentEvent(spec);
    meet_.exec(QStringLiteral("DELETE FROM 記録マスター;") + heatRowSql(spec, 1, 101));
    loadHeat(session_, db_, currentHeatEvent());
    confirmGoal(session_.model, 1, QStringLiteral("1:01.00"));
    ui::ScriptedMessageBoxes boxes;
    EXPECT_TRUE(save());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(stored(1, QStringLiteral("ゴール")), QStringLiteral(" 1:01.0# "));
}

} // namespace
