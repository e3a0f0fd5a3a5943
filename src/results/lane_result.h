#pragma once
// The result fields of one lane as a save writes them: goal, status, entrant, disqualified
// leg, intermediate time, marks from the record test and the three split fields.
#include "results/lane_baseline.h"
#include "results/lane_model.h"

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

// What the lane's row holds, as the baseline compares it, once `r` is written.
StoredLane writtenLane(const LaneResult& r, bool relay);

} // namespace results
