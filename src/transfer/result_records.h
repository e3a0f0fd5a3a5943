#pragma once
// One seat of a heat in a result file ("MR" + event + "D.DAT"): record (heat - 1) x lanes +
// lane. Individual seats carry the swimmer's transfer number, the status, 30 split cells of
// 8 characters and the seed time; relay seats the team's transfer number, the disqualified
// leg, 16 split cells, the team name and the legs' transfer numbers. The mark of a split
// travels as "+" for "#" and "-" for "&".

#include "transfer/transfer_record.h"

#include <QString>

#include <array>

namespace transfer {

// A seat of `記録マスター` with the transfer numbers already looked up (0 = none).
struct ResultSeat {
    bool present = false;  // the seat has a row
    int transferNumber = 0; // swimmer, or relay team
    int status = 0;         // `事由入力ステータス`
    int disqualifiedLeg = 0;
    std::array<QString, 3> laps; // `ラップ1`..3, 180 characters each
    QString seedTime;            // 9 characters
    QByteArray teamText;         // relay: the team's 20 bytes of name as staged
    std::array<int, 4> legs{};   // relay: legs' transfer numbers
};

// everySecondCell: the meet's touch pads take a split every 25 m, so the 50 m splits travel.
TransferRecord resultRecord(const ResultSeat& seat, bool relay, bool everySecondCell);

// The seat read back; laps hold the carried cells where the copy took them.
ResultSeat readResultRecord(const TransferRecord& record, bool relay, bool everySecondCell);

} // namespace transfer
