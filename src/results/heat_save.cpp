#include "results/heat_save.h"

#include "common/db_procedure.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace results {

namespace {

// One lane as the save writes it. A lane not changed on this screen keeps the record marks
// stored: they may have been judged by another terminal against records this screen never
// read, or against the record that lane's own time has since set (a tie to itself).
struct LaneWritten {
    int lane = 0;
    LaneResult result;
    bool judged = true; // its record marks written
};

void writeFields(dao::Recordset& rs, const LaneWritten& w, bool relay)
{
    const LaneResult& r = w.result;
    rs.setField(QStringLiteral("ゴール"), r.goal);
    rs.setField(QStringLiteral("事由入力ステータス"), r.status);
    rs.setField(QStringLiteral("選手番号"), r.entrant);
    if (relay)
        rs.setField(QStringLiteral("失格泳者"), r.failedLeg);
    rs.setField(QStringLiteral("中間記録"), r.chukan);
    rs.setField(kReasonMarkFields[0], r.reasonPrint);
    rs.setField(kReasonMarkFields[1], r.reasonBoard);
    if (w.judged) {
        rs.setField(kRecordMarkFields[0], r.recordBoard);
        rs.setField(kRecordMarkFields[1], r.goalMarks);
        rs.setField(kRecordMarkFields[2], r.splitMarks);
    }
    for (int f = 0; f < 3; ++f)
        rs.setField(QStringLiteral("ラップ%1").arg(f + 1), r.laps[static_cast<size_t>(f)]);
}

// The lane's row is the first of the lane as read in the transaction (`row`), or added.
void writeRow(dao::Recordset& rs, const LaneModel& m, const LaneWritten& w,
              const std::optional<dao::Bookmark>& row)
{
    if (row) {
        rs.setBookmark(*row);
        rs.edit();
    } else {
        rs.addNew();
        rs.setField(QStringLiteral("競技番号"), m.ev.event);
        rs.setField(QStringLiteral("組"), m.ev.heat);
        rs.setField(QStringLiteral("水路"), w.lane);
    }
    writeFields(rs, w, m.ev.relay());
    rs.update();
}

// What the save leaves in the lane model of a lane it wrote, and what the lane's row holds.
StoredLane keepSaved(LaneModel& m, const LaneWritten& w, const StoredLane& before)
{
    const int lane = w.lane;
    const LaneResult& r = w.result;
    m.mChukan[lane] = r.chukan;
    if (w.judged && m.mJiyu[lane] == 0)
        m.mBoardMark[lane] = r.boardMark;
    if (w.judged)
        m.mPrintMark[lane][1] = r.splitMarks.left(24);
    m.mLapCell[lane][m.mLapCount] = m.mGoal[lane];
    StoredLane stored = writtenLane(r, m.ev.relay());
    if (!w.judged)
        stored.recordMarks = before.recordMarks;
    return stored;
}

enum class Write { Stored, ChangedMeanwhile, Failed };

// One transaction: the rows read again, and the lanes due written only when every row of the
// range still holds its baseline.
Write writeWhole(HeatSession& session, int first, int last, const QString& caption, const SaveCheck& check)
{
    LaneModel& m = session.model;
    dao::Recordset& rs = session.mRsKiroku;
    std::vector<LaneWritten> written;
    bool changedMeanwhile = false;
    DbProcedure proc(caption, DbProcedure::Kind::Editor);
    const bool ran = proc.run([&] {
        // The write lock is taken before the rows are read: no other terminal writes between
        // the reading and the writing.
        dao::Transaction transaction(*session.db);
        rs.requery();
        LaneRows rows;
        const StoredHeat now = readStoredLanes(rs, m, &rows);
        for (int lane = first; lane <= last; ++lane)
            if (now[static_cast<size_t>(lane)] != session.baseline[static_cast<size_t>(lane)].stored)
                changedMeanwhile = true;
        if (changedMeanwhile)
            return;
        for (int lane = first; lane <= last; ++lane) {
            const auto i = static_cast<size_t>(lane);
            if (!m.inUse(lane) || check.taken[i])
                continue;
            written.push_back({lane, laneResult(m, lane), changedHere(m, session.baseline[i], lane)});
            try {
                writeRow(rs, m, written.back(), rows[i]);
            } catch (const dao::DaoError& error) {
                // Not this terminal's rows any more: settled again, never asked blind.
                if (error.number() != dao::err::WriteConflict && error.number() != dao::err::RecordDeleted)
                    throw;
                changedMeanwhile = true;
                return;
            }
        }
        transaction.commit();
    });
    if (!ran || changedMeanwhile) {
        if (rs.isOpen() && rs.editMode() != dao::EditMode::None)
            rs.cancelUpdate();
        return ran ? Write::ChangedMeanwhile : Write::Failed;
    }
    for (const LaneWritten& w : written) {
        LaneBaseline& base = session.baseline[static_cast<size_t>(w.lane)];
        base = laneBaseline(m, w.lane, keepSaved(m, w, base.stored));
    }
    return Write::Stored;
}

} // namespace

bool SUB_KirokuKakuno(HeatSession& session, int fromLane, int toLane, const QString& caption, SaveCheck* check)
{
    if (!session.mRsKiroku.isOpen())
        return false; // the heat was never loaded: nothing to compare with or write through
    SaveCheck own;
    SaveCheck& c = check != nullptr ? *check : own;
    const int first = std::max(fromLane, 1);
    const int last = std::min<int>(toLane, session.model.mLaneCount);
    // The rows are settled with the operator only when the transaction finds one stored
    // otherwise than its baseline: with none, the settling would leave every lane as it is.
    for (;;) {
        switch (writeWhole(session, first, last, caption, c)) {
        case Write::Stored:
            return true;
        case Write::Failed:
            return false;
        case Write::ChangedMeanwhile:
            break;
        }
        // Refused like the write when another terminal holds the meet.
        DbProcedure settle(caption, DbProcedure::Kind::Editor);
        if (!settle.run([&] { settleWithStoredLanes(session, first, last, c); }) || !c.go)
            return false;
    }
}

} // namespace results
