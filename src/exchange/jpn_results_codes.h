#pragma once
// The code, time and split rules of the federation result file RESULTS.DAT.

#include <QString>

#include <array>
#include <optional>

namespace exchange {

enum ResultsCodeKind : short { kCodeRound = 1, kCodeStroke = 2, kCodeSex = 3, kCodeDistance = 4, kCodeSchool = 5 };

// The federation's code of a round, stroke, sex, distance or school text; 0 for a blank text.
short FNC_ResultsCodeGet(short nKind, const QString& sText);

// A relay event by its stroke code.
inline bool isRelayStrokeCode(short code) { return code == 6 || code == 7; }

// A stored time text (its first 8 bytes) as the federation reads it: tenths marks made "0"
// or a blank, an unusable time 8 blanks, "99:99.99" kept.
QString resultsTimeText(const QString& stored);

// Metres between two touches for the meet's touch-pad setting 1 to 4; nullopt otherwise.
std::optional<int> lapLengthOfTouchPad(int touchPad);

// The event's distance in metres from the first 4 bytes of its distance text.
int resultsDistance(const QString& distanceText);

using ResultsSplits = std::array<QString, 60>;

// The 60 splits (time at k x 25 m) from the joined lap fields (60 cells of 9 characters)
// of a lane for an event of lDistance metres and laps of lapLength metres.
void SUB_ResultsSplitSet(ResultsSplits& asSplit, const QString& sLap, long lDistance, int lapLength);

} // namespace exchange
