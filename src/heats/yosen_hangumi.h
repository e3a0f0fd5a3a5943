#pragma once
// The seeding run of one event with its questions and messages: the existing-rows question,
// the entry checks, the write in one transaction under the database-error convention, the
// report of entries left without a seat, and the start list.

#include "heats/seeding_plan.h"

#include <functional>

namespace heats {

enum class SeedOutcome { Seeded, Declined, TooFewEntries, NoEntries, NoSeat, EventGone, EventRefused, Failed };

struct SeedingRun {
    QString title;      // title of the run's own questions and messages
    int eventCount = 1; // events chosen in this run; a "混合" shortage is told only for one
    SeedEvent event;    // as the operator confirmed it; the run seeds the event as stored
    LaneSettings lanes;
    SeedingChoices choices;
    ClassChoice classes;
    std::function<void(int eventNo)> printStartList; // after a completed run, when chosen
};

// The caption under which database errors of the run are shown.
QString seedingCaption();

// The event of the current-event record and the lane settings of the meet-settings cache.
SeedEvent currentSeedEvent();
LaneSettings cachedLaneSettings();

// Seeds one event on swgene::gDB. A failure leaves the event's rows and heat count as they were.
// When the event's programme row changed after it was confirmed, the run plans from the row
// as stored and asks again; when the row is gone, or now holds an event the screen refuses
// to seed, it writes nothing and says so.
SeedOutcome SUB_YosenHangumi(const SeedingRun& run);

} // namespace heats
