#include "results/heat_save.h"

#include "common/db_procedure.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"

#include <QStringList>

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

// The fields the save writes for one lane, with their values.
struct LaneFields {
    QStringList names;
    QVariantList values;
    void add(const QString& name, const QVariant& value)
    {
        names << name;
        values << value;
    }
};

LaneFields fieldsOf(const LaneWritten& w, bool relay)
{
    const LaneResult& r = w.result;
    LaneFields f;
    f.add(QStringLiteral("ゴール"), r.goal);
    f.add(QStringLiteral("事由入力ステータス"), r.status);
    f.add(QStringLiteral("選手番号"), r.entrant);
    if (relay)
        f.add(QStringLiteral("失格泳者"), r.failedLeg);
    f.add(QStringLiteral("中間記録"), r.chukan);
    f.add(kReasonMarkFields[0], r.reasonPrint);
    f.add(kReasonMarkFields[1], r.reasonBoard);
    if (w.judged) {
        f.add(kRecordMarkFields[0], r.recordBoard);
        f.add(kRecordMarkFields[1], r.goalMarks);
        f.add(kRecordMarkFields[2], r.splitMarks);
    }
    for (int i = 0; i < 3; ++i)
        f.add(QStringLiteral("ラップ%1").arg(i + 1), r.laps[static_cast<size_t>(i)]);
    return f;
}

// The lane's row is the first of the lane as read in the transaction (`row`), written by its
// row id: the transaction took the write lock before that reading and found the row as its
// baseline, so the write itself needs no check of the row. A lane without one is added.
// False when the row is not there to write.
bool writeRow(dao::Database& db, const LaneModel& m, const LaneWritten& w, const std::optional<dao::Bookmark>& row)
{
    LaneFields f = fieldsOf(w, m.ev.relay());
    if (row) {
        db.execute(QStringLiteral("UPDATE 記録マスター SET %1 = ? WHERE rowid = ?").arg(f.names.join(QStringLiteral(" = ?, "))),
                   f.values << *row);
    } else {
        db.execute(QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, %1) VALUES (?, ?, ?%2)")
                       .arg(f.names.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(f.names.size())),
                   QVariantList{m.ev.event, m.ev.heat, w.lane} + f.values);
    }
    return db.recordsAffected() == 1;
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
        // Lanes outside the range, or a lane without a row, show no removal of the heat: a
        // removed heat is told at the settling and gets no row.
        if (!changedMeanwhile && heatRemoved(session))
            changedMeanwhile = true;
        if (changedMeanwhile)
            return;
        for (int lane = first; lane <= last; ++lane) {
            const auto i = static_cast<size_t>(lane);
            if (!m.inUse(lane) || check.taken[i])
                continue;
            written.push_back({lane, laneResult(m, lane), changedHere(m, session.baseline[i], lane)});
            if (!writeRow(*session.db, m, written.back(), rows[i])) {
                changedMeanwhile = true; // settled again, never written blind
                return;
            }
        }
        transaction.commit();
    });
    if (!ran || changedMeanwhile)
        return ran ? Write::ChangedMeanwhile : Write::Failed;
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
