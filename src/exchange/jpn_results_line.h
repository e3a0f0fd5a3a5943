#pragma once
// The lines of RESULTS.DAT for one event: one line of 100 comma-separated items per seat
// that holds a swimmer or relay team, heat by heat and lane by lane.

#include "exchange/jpn_results_codes.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

namespace exchange {

// What the lines take of the meet settings.
struct ResultsMeetSettings {
    bool classDivision = false;
    int lapLength = 50;  // from the touch-pad setting
    short lanesPreliminary = 0;
    short lanesTimedFinal = 0;
    short lanesFinal = 0;
};

// The in-memory form of a line: items 1 to 40 and the 60 splits (items 41 to 100).
struct TResultsRecord {
    std::array<QString, 40> items;
    ResultsSplits splits;
};

// The line's text without its CR LF: the 100 items joined by ",".
QString resultsLineText(const TResultsRecord& record);

// Why the line cannot be written: an item holding a comma would shift every item after it
// (the file has no quoting), one holding a control character would split the line, and a
// character code page 932 cannot hold would be written as another. The message names the
// line (event, heat, lane), the item, its value and the character; empty when the line is
// sound.
QString resultsItemRefusal(const TResultsRecord& record, int eventNo);

struct ResultsEventLines {
    int rowCount = 0;  // every seat row of the event, reserves included
    std::vector<QString> lines;
    QString refusal;   // the first line's item refusal, if any
};

// The event's lines; nullopt when the event is not in the programme.
std::optional<ResultsEventLines> readResultsEventLines(dao::Database& db, const ResultsMeetSettings& settings,
                                                       int eventNo);

// Lanes in use for a round code: preliminaries, timed finals, finals; the most otherwise.
short lanesOfRound(const ResultsMeetSettings& settings, short roundCode);

} // namespace exchange
