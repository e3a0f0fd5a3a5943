#pragma once
// Saving a heat's results: every lane in use is found among the heat's rows or added, and
// its goal, status, entrant, disqualified leg, intermediate time, marks and split fields are
// written through the heat's optimistic dynaset, lane by lane, without a transaction.
#include "results/heat_load.h"
#include "results/lane_reconcile.h"

#include <QString>
#include <QVariant>

#include <array>

namespace results {

// The result fields of one lane as the save writes them.
struct LaneResult {
    QString goal;          // ゴール: marked form, "99:99.99 " for 棄権/失格/途中棄権, 9 blanks without time
    short status = 0;      // 事由入力ステータス
    int entrant = 0;       // 選手番号 (the relay team's number for relays)
    QVariant failedLeg;    // 失格泳者 of a relay (null unless disqualified on a known leg)
    QString chukan;        // 中間記録
    QString reasonPrint;   // 棄権印刷マーク
    QString reasonBoard;   // 棄権電光マーク
    QString recordBoard;   // 新記録電光マーク
    QString goalMarks;     // 新記録印刷マーク
    QString splitMarks;    // 中間新記録マーク
    QString boardMark;     // the lane's board mark after the record test
    std::array<QString, 3> laps; // ラップ1 to ラップ3
};

// The intermediate time of a lane: the 800 m split of 1500 m freestyle, the lead-off split
// of a relay, otherwise 9 blanks.
QString intermediateTime(const LaneModel& model, int lane);

// The fields of a lane, with its record test against the lane's records (lanes without a
// reason only).
LaneResult laneResult(const LaneModel& model, int lane);

// Before writing: the heat's rows read again and lanes fromLane to toLane settled with what
// is stored (lane_reconcile.h), under the error convention of the screen's caption. False when
// nothing is to be written (an error after its message, or No to the overwrite question).
bool checkBeforeSave(HeatSession& session, int fromLane, int toLane, const QString& caption, SaveCheck& check);

// Writes lanes fromLane to toLane that are in use and that the check did not take; each lane
// written is its own baseline from then on. A row another terminal changed in the meantime
// asks whether to overwrite it: Yes writes the lane again over it, No reads the rows again,
// lets every lane changed elsewhere take what is stored (marked taken in `check`) and ends
// the save. Any other error ends it with its message under `caption`. True when every lane
// due was written; the lane model keeps what was typed.
bool writeLanes(HeatSession& session, int fromLane, int toLane, const QString& caption, SaveCheck& check);

// Saves lanes fromLane to toLane of the heat: the check, then the write. `check`, when given,
// receives the lanes that took what is stored.
bool SUB_KirokuKakuno(HeatSession& session, int fromLane, int toLane, const QString& caption,
                      SaveCheck* check = nullptr);

} // namespace results
