#pragma once
// A synthetic meet for benchmarks and tests: a meet divided into four age classes with a
// programme of the usual strokes and distances for both sexes, affiliations (every second
// with an organisation of its own number), swimmers with Japanese names and readings, individual entries with plausible entry times and
// relay teams. The same seed gives the same meet.

#include <QString>

namespace dao {
class Database;
}

namespace synthetic {

struct MeetSize {
    int events = 150;
    int swimmers = 3000;     // at most 29999
    int affiliations = 120;  // at most 9999
    int entries = 6000;      // at most ten per swimmer; fewer when the programme has no room
    int relayTeams = 300;    // at most 9999
    unsigned seed = 20261214;
};

// What was written, for the caller's figures.
struct MeetCounts {
    int events = 0;
    int swimmers = 0;
    int affiliations = 0;
    int entries = 0;
    int relayTeams = 0;
};

// Fills a meet database fresh from the template (its registers empty) in one
// transaction: settings row, classes, programme, affiliations and organisations, swimmers,
// entries, relay teams. A database error is thrown as dao::DaoError and leaves nothing
// written.
MeetCounts fillMeet(dao::Database& database, const MeetSize& size);

// Copies the template database to `target` (replacing a file there), then fills it.
// Throws std::runtime_error when the copy fails, dao::DaoError on a database error.
MeetCounts buildMeet(const QString& templatePath, const QString& target, const MeetSize& size);

} // namespace synthetic
