#include "results/heat_save.h"

#include "common/db_procedure.h"
#include "common/time_text.h"
#include "results/entrant_records.h"
#include "results/reasons.h"

#include <algorithm>

namespace results {

namespace {

const QString kNoResultGoal = QStringLiteral("99:99.99 ");

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString cellWithTime(const QString& cell)
{
    return holdsTime(cell) ? cell.leftJustified(9, QLatin1Char(' '), true) : kBlank9;
}

// The 800 m cell of 1500 m freestyle by the lap length of the pads.
int cellOf800m(short touchPad)
{
    switch (touchPad) {
    case 1:
    case 4:
        return 16;
    case 2:
        return 8;
    case 3:
        return 32;
    default:
        return 0; // no lap length: no intermediate time
    }
}

std::array<QString, 3> splitFields(const LaneModel& m, int lane)
{
    QString all;
    for (int k = 1; k <= kCells; ++k) {
        const QString cell = k == m.mLapCount ? m.mGoal[lane] : m.mLapCell[lane][k];
        all += k <= m.mLapCount ? cellWithTime(cell) : kBlank9;
    }
    return {all.mid(0, 180), all.mid(180, 180), all.mid(360, 180)};
}

} // namespace

QString intermediateTime(const LaneModel& m, int lane)
{
    int cell = 0;
    if (m.ev.relay())
        cell = m.mLapCount / 4;
    else if (m.ev.stroke == 1 && m.ev.distanceCode == 7)
        cell = cellOf800m(m.ev.touchPad);
    return cell >= 1 && cell <= kCells ? cellWithTime(m.mLapCell[lane][cell]) : kBlank9;
}

LaneResult laneResult(const LaneModel& m, int lane)
{
    const bool relay = m.ev.relay();
    const short jiyu = m.mJiyu[lane];
    const StoredReason stored = storedReason(jiyu, relay);
    const bool goalHoldsTime = holdsTime(m.mGoal[lane]);
    LaneResult r;
    r.status = stored.status;
    r.entrant = entrantNumber(m.mEntrant[lane], relay);
    if (relay)
        r.failedLeg = stored.leg > 0 ? QVariant(stored.leg) : QVariant();
    r.chukan = intermediateTime(m, lane);
    const bool noResult = stored.status >= 1 && stored.status <= 3;
    r.goal = noResult ? kNoResultGoal : goalHoldsTime ? FNC_TimeTextConv(2, m.mGoal[lane]) : kBlank9;
    r.goalMarks = r.splitMarks = blanks(30);
    r.boardMark = m.mBoardMark[lane];
    if (jiyu == 0) {
        const QString goalToJudge = goalHoldsTime ? m.mGoal[lane] : kBlank9;
        const bool judgeSplit = relay ? holdsTime(r.chukan) : goalHoldsTime;
        SUB_ShinkirokuHantei(goalToJudge, judgeSplit ? r.chukan : kBlank9, r.goalMarks, r.splitMarks, r.boardMark,
                             m.mSchool[lane], m.recordsFor(lane), m.ev.stroke);
        r.reasonPrint = r.reasonBoard = blanks(10);
        r.recordBoard = r.boardMark + blanks(8);
    } else {
        r.reasonPrint = reasonPrintWord(jiyu) + blanks(2);
        r.reasonBoard = reasonBoardCode(jiyu) + blanks(8);
        r.recordBoard = blanks(10);
    }
    r.laps = splitFields(m, lane);
    return r;
}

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

// What the save leaves in the lane model of a lane it wrote.
void keepSaved(LaneModel& m, int lane, const LaneResult& r)
{
    m.mChukan[lane] = r.chukan;
    if (m.mJiyu[lane] == 0)
        m.mBoardMark[lane] = r.boardMark;
    m.mPrintMark[lane][1] = r.splitMarks.left(24);
    m.mLapCell[lane][m.mLapCount] = m.mGoal[lane];
}

} // namespace

StoredLane writtenLane(const LaneResult& r, bool relay)
{
    StoredLane s;
    s.row = true;
    s.entrant = r.entrant;
    s.status = r.status;
    s.leg = relay ? r.failedLeg.toInt() : 0;
    s.goal = comparedText(r.goal);
    s.chukan = comparedText(r.chukan);
    for (size_t f = 0; f < 3; ++f)
        s.laps[f] = comparedText(r.laps[f]);
    return s;
}

bool checkBeforeSave(HeatSession& session, int fromLane, int toLane, const QString& caption, SaveCheck& check)
{
    if (!session.mRsKiroku.isOpen())
        return false; // the heat was never loaded: nothing to compare with
    DbProcedure proc(caption);
    return proc.run([&] { check = settleWithStoredLanes(session, fromLane, toLane); }) && check.go;
}

bool writeLanes(HeatSession& session, int fromLane, int toLane, const QString& caption, SaveCheck& check)
{
    LaneModel& m = session.model;
    dao::Recordset& rs = session.mRsKiroku;
    if (!rs.isOpen())
        return false; // the heat was never loaded: nothing to write through
    DbProcedure proc(caption, DbProcedure::Kind::Editor);
    proc.setWording(dberr::Wording::B);
    const bool saved = proc.run([&] {
        for (int lane = std::max(fromLane, 1); lane <= std::min(toLane, kLanes); ++lane) {
            if (!m.inUse(lane) || check.taken[static_cast<size_t>(lane)])
                continue;
            const LaneResult r = laneResult(m, lane);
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
            keepSaved(m, lane, r);
            proc.step([&] { rs.update(); }, &rs);
            session.baseline[static_cast<size_t>(lane)] = laneBaseline(m, lane, writtenLane(r, m.ev.relay()));
        }
    });
    if (!saved && rs.isOpen() && rs.editMode() != dao::EditMode::None)
        rs.cancelUpdate();
    if (proc.overwriteDeclined())
        DbProcedure(caption).run([&] {
            for (int lane : takeLanesChangedElsewhere(session))
                check.taken[static_cast<size_t>(lane)] = true;
        });
    return saved;
}

bool SUB_KirokuKakuno(HeatSession& session, int fromLane, int toLane, const QString& caption, SaveCheck* check)
{
    SaveCheck own;
    SaveCheck& c = check != nullptr ? *check : own;
    return checkBeforeSave(session, fromLane, toLane, caption, c) && writeLanes(session, fromLane, toLane, caption, c);
}

} // namespace results
