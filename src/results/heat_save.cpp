#include "results/heat_save.h"

#include "common/db_procedure.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace results {

namespace {

void writeFields(dao::Recordset& rs, const LaneResult& r, bool relay)
{
    rs.setField(QStringLiteral("ゴール"), r.goal);
    rs.setField(QStringLiteral("事由入力ステータス"), r.status);
    rs.setField(QStringLiteral("選手番号"), r.entrant);
    if (relay)
        rs.setField(QStringLiteral("失格泳者"), r.failedLeg);
    rs.setField(QStringLiteral("中間記録"), r.chukan);
    rs.setField(QStringLiteral("棄権印刷マーク"), r.reasonPrint);
    rs.setField(QStringLiteral("棄権電光マーク"), r.reasonBoard);
    rs.setField(QStringLiteral("新記録電光マーク"), r.recordBoard);
    rs.setField(QStringLiteral("新記録印刷マーク"), r.goalMarks);
    rs.setField(QStringLiteral("中間新記録マーク"), r.splitMarks);
    for (int f = 0; f < 3; ++f)
        rs.setField(QStringLiteral("ラップ%1").arg(f + 1), r.laps[static_cast<size_t>(f)]);
}

void writeRow(dao::Recordset& rs, const LaneModel& m, int lane, const LaneResult& r)
{
    rs.findFirst(QStringLiteral("水路 = %1").arg(lane));
    if (rs.noMatch()) {
        rs.addNew();
        rs.setField(QStringLiteral("競技番号"), m.ev.event);
        rs.setField(QStringLiteral("組"), m.ev.heat);
        rs.setField(QStringLiteral("水路"), lane);
    } else {
        rs.edit();
    }
    writeFields(rs, r, m.ev.relay());
    rs.update();
}

// What the save leaves in the lane model of a lane it wrote.
void keepSaved(LaneModel& m, int lane, const LaneResult& r)
{
    m.mChukan[lane] = r.chukan;
    if (m.mJiyu[lane] == 0)
        m.mBoardMark[lane] = r.boardMark;
    m.mPrintMark[lane][1] = r.splitMarks.left(24);
    m.mLapCell[lane][m.mLapCount] = m.mGoal[lane];
}

enum class Write { Stored, ChangedMeanwhile, Failed };

// One transaction: the rows read again, and the lanes due written only when every row of the
// range still holds its baseline.
Write writeWhole(HeatSession& session, int first, int last, const QString& caption, const SaveCheck& check)
{
    LaneModel& m = session.model;
    dao::Recordset& rs = session.mRsKiroku;
    std::vector<std::pair<int, LaneResult>> written;
    bool changedMeanwhile = false;
    DbProcedure proc(caption, DbProcedure::Kind::Editor);
    const bool ran = proc.run([&] {
        // The write lock is taken before the rows are read: no other terminal writes between
        // the reading and the writing.
        dao::Transaction transaction(*session.db);
        rs.requery();
        const StoredHeat now = readStoredLanes(rs, m);
        for (int lane = first; lane <= last; ++lane)
            if (now[static_cast<size_t>(lane)] != session.baseline[static_cast<size_t>(lane)].stored)
                changedMeanwhile = true;
        if (changedMeanwhile)
            return;
        for (int lane = first; lane <= last; ++lane) {
            if (!m.inUse(lane) || check.taken[static_cast<size_t>(lane)])
                continue;
            written.emplace_back(lane, laneResult(m, lane));
            try {
                writeRow(rs, m, lane, written.back().second);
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
    for (const auto& [lane, r] : written) {
        keepSaved(m, lane, r);
        session.baseline[static_cast<size_t>(lane)] = laneBaseline(m, lane, writtenLane(r, m.ev.relay()));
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
    for (;;) {
        DbProcedure settle(caption);
        if (!settle.run([&] { settleWithStoredLanes(session, first, last, c); }) || !c.go)
            return false;
        switch (writeWhole(session, first, last, caption, c)) {
        case Write::Stored:
            return true;
        case Write::Failed:
            return false;
        case Write::ChangedMeanwhile:
            break; // rows changed since the settling: settle them again
        }
    }
}

} // namespace results
