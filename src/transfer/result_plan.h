#pragma once
// Which result files a copy writes and on which 競技 diskette each lies: one file per event
// of a known round (予選, タイム決勝, Ｂ決勝, Ａ決勝, 決勝), heats x the lanes of its round
// records, placed by the diskette allowance.

#include "transfer/class_events.h"
#include "transfer/meet_records.h"
#include "transfer/result_volumes.h"

#include <vector>

namespace transfer {

struct ResultFilePlan {
    int event = 0;
    int heats = 0;
    int lanes = 0;
    int roundCode = 0; // 1 予選, 2 タイム決勝, 3 to 5 finals
    bool relay = false;
    int volume = 1;    // the 競技 diskette holding the file
};

// The lanes with which a round's results are numbered; 0 for a round the set does not carry.
int lanesOfRound(int roundCode, const MeetSettings& settings);

// Plans every event numbered 1 or more, in the given order, booking them on volumes.
std::vector<ResultFilePlan> planResultFiles(const std::vector<ProgrammeEvent>& events,
                                            const MeetSettings& settings, ResultVolumes& volumes);

} // namespace transfer
