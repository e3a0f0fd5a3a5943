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

// The fields the save writes for one lane, in the order of valuesOf: the failed leg only in
// a relay, the record marks only when the lane was judged here.
QStringList writtenFields(bool relay, bool judged)
{
    QStringList names{QStringLiteral("ゴール"), QStringLiteral("事由入力ステータス"), QStringLiteral("選手番号")};
    if (relay)
        names << QStringLiteral("失格泳者");
    names << QStringLiteral("中間記録") << kReasonMarkFields[0] << kReasonMarkFields[1];
    if (judged)
        names << kRecordMarkFields[0] << kRecordMarkFields[1] << kRecordMarkFields[2];
    return names << QStringLiteral("ラップ1") << QStringLiteral("ラップ2") << QStringLiteral("ラップ3");
}

// Appends the values of the written fields, in the order of writtenFields.
void appendValues(QVariantList& values, const LaneWritten& w, bool relay)
{
    const LaneResult& r = w.result;
    values << r.goal << r.status << r.entrant;
    if (relay)
        values << r.failedLeg;
    values << r.chukan << r.reasonPrint << r.reasonBoard;
    if (w.judged)
        values << r.recordBoard << r.goalMarks << r.splitMarks;
    values << r.laps[0] << r.laps[1] << r.laps[2];
}

// The statements that write a lane, by its kind: worked out once, as every save of a
// kind runs the same text.
struct LaneStatements {
    QString update; // by row id, the last parameter
    QString insert; // 競技番号, 組 and 水路 first
};

const LaneStatements& laneStatements(bool relay, bool judged)
{
    static const std::array<LaneStatements, 4> kinds = [] {
        std::array<LaneStatements, 4> all;
        for (int kind = 0; kind < 4; ++kind) {
            const QStringList names = writtenFields(kind / 2 == 1, kind % 2 == 1);
            all[static_cast<size_t>(kind)] = {
                QStringLiteral("UPDATE 記録マスター SET %1 = ? WHERE rowid = ?").arg(names.join(QStringLiteral(" = ?, "))),
                QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, %1) VALUES (?, ?, ?%2)")
                    .arg(names.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(names.size()))};
        }
        return all;
    }();
    return kinds[static_cast<size_t>((relay ? 2 : 0) + (judged ? 1 : 0))];
}

// The lane's row is the first of the lane as read in the transaction (`row`), written by its
// row id: the transaction took the write lock before that reading and found the row as its
// baseline, so the write itself needs no check of the row. A lane without one is added.
// False when the row is not there to write.
bool writeRow(dao::Database& db, const LaneModel& m, const LaneWritten& w, const std::optional<dao::Bookmark>& row)
{
    const LaneStatements& statements = laneStatements(m.ev.relay(), w.judged);
    // The list is made once at its full size: at most 13 fields, after the 3 keys or before
    // the row id.
    QVariantList params;
    params.reserve(16);
    if (!row)
        params << m.ev.event << m.ev.heat << w.lane;
    appendValues(params, w, m.ev.relay());
    if (row)
        params << *row;
    db.execute(row ? statements.update : statements.insert, params);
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
        setLaneBaseline(base, m, w.lane, keepSaved(m, w, base.stored));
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
