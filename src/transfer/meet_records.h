#pragma once
// The meet-level records of "MMEETD.DAT" on the 大会１ diskette: record 1 the meet settings
// (names, venue, meet period, touch pads, pool, lanes per round), record 2 the pool
// conditions by meet day.

#include "transfer/transfer_record.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace transfer {

// The settings record 1 carries, as `大会設定` holds them.
struct MeetSettings {
    QString name1;
    QString name2;
    QString venue;
    QString firstDay; // "yyyy/mm/dd"
    QString lastDay;
    int pool = 1;      // `プール` 1 to 4
    int touchPads = 1; // `タッチ板` 1 to 4
    int lanesPrelim = 8;
    int lanesTimedFinal = 8;
    int lanesFinal = 8;
};

// Record 1. Throws std::invalid_argument when a meet day is not "yyyy/mm/dd".
TransferRecord meetRecord(const MeetSettings& settings);

// Settings read back from record 1; pool and touch pads keep the given current values
// when the record's codes are unknown. today fills a meet day written as all zeros, and
// a meet day's two-digit year is the year nearest to today's that ends in those digits.
MeetSettings readMeetRecord(const TransferRecord& record, const MeetSettings& current,
                            const QDate& today);

// One row of `プールコンディション`.
struct PoolReading {
    QString date;    // "yyyy/mm/dd"
    QString time;    // "hh:mm"
    QString weather; // `天気`
    std::optional<double> air;
    std::optional<double> water;
};

// Record 2: the readings of the first five dates, each day's earliest and latest reading.
TransferRecord poolConditionRecord(const std::vector<PoolReading>& readings);

// Rows read back from record 2, dated from the first meet day on.
std::vector<PoolReading> readPoolConditionRecord(const TransferRecord& record,
                                                 const QDate& firstDay);

} // namespace transfer
