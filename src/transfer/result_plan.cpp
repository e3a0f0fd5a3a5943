/*
 * Plans one result file for each event that has a valid number and a known round, and spreads the
 * files over diskettes. Events are taken in the order given, and volumes carries the space used
 * from one to the next, so that order decides which diskette a file lands on.
 */
#include "transfer/result_plan.h"

#include "common/vocabulary.h"

#include <algorithm>

namespace transfer {

int lanesOfRound(int roundCode, const MeetSettings& settings)
{
    switch (roundCode) {
    case 1: return settings.lanesPrelim;
    case 2: return settings.lanesTimedFinal;
    case 3:
    case 4:
    case 5: return settings.lanesFinal;
    default: return 0;
    }
}

std::vector<ResultFilePlan> planResultFiles(const std::vector<ProgrammeEvent>& events,
                                            const MeetSettings& settings, ResultVolumes& volumes)
{
    const int widest = std::max({settings.lanesPrelim, settings.lanesTimedFinal, settings.lanesFinal});
    std::vector<ResultFilePlan> plans;
    for (const ProgrammeEvent& e : events) {
        if (e.number < 1 || e.number > kHighestEventNumber)
            continue;
        const int round = e.round.trimmed().isEmpty() ? 0 : FNC_TextCode(1, e.round);
        const int lanes = lanesOfRound(round, settings);
        if (lanes < 1)
            continue;
        // Space is reckoned with the widest round, not the event's own: 5 heats with 8 lanes count
        // as 45 if finals use 9. Negative heats count as 0.
        const int estimate = std::max(0, e.heats) * widest;
        if (volumes.needsNextDiskette(estimate))
            volumes.nextDiskette();
        volumes.place(e.number, estimate);
        const int stroke = e.stroke.trimmed().isEmpty() ? 0 : FNC_TextCode(2, e.stroke);
        // The volume is read after a possible change of diskette, so the plan names the one the
        // file was placed on.
        plans.push_back({e.number, std::max(0, e.heats), lanes, round, stroke >= 6, volumes.volume()});
    }
    return plans;
}

} // namespace transfer
