#pragma once
// The typing side of the individual heat sheet, apart from the widgets: how the lane
// boxes pass the focus on, what leaving a box with a changed swimmer number leads to, the
// messages of the check, and the upkeep of the reserve lines.
//
// Boxes are numbered 1..10 for the lanes and kReserveBox for the reserve box.

#include <QString>
#include <QStringList>

#include <optional>

namespace heats {

constexpr int kReserveBox = 11;

// The box Enter moves to: the next lane in use; from the last lane the reserve box when
// it is shown, else lane 1; from the reserve box lane 1.
int boxAfterEnter(int box, int laneCount, bool reserveShown);
// The box the arrow keys move to; none where the key does nothing.
std::optional<int> boxAfterDown(int box, int laneCount);
std::optional<int> boxAfterUp(int box, int laneCount);
// Esc: a blank box gets its old number back (without blanks), a box with text is emptied.
QString boxTextAfterEsc(const QString& text, const QString& oldText);

// A swimmer number as the boxes and lines hold it: right-aligned in 5 characters.
QString laneNumberText(const QString& text);

// What leaving a lane box leads to.
enum class LaneLeave {
    OldNumberBack, // the box was emptied: the old number goes back, nothing is marked
    Unchanged,     // the same number: no look-up, no mark
    LookUp,        // a changed number: the modified mark is set and the swimmer looked up
};
LaneLeave laneLeave(const QString& alignedText, const QString& oldText);

// What the swimmer look-up found for a typed number.
enum class SwimmerLookUp { NotRegistered = 0, Found = 1, OtherSex = 2 };
// The look-up of the register: an event of sex 3 (mixed) takes either sex.
SwimmerLookUp judgeSwimmer(bool registered, int swimmerSex, int eventSex);
// The refusal shown for a typed number (empty for a swimmer who is found).
QString laneRefusalText(SwimmerLookUp found, const QString& alignedText);

// What the time and class columns found besides the columns themselves.
enum class EntryFinding { None = 0, OtherClass = 1, NotInPreliminary = 2 };
// Its information message; empty for None.
QString entryFindingText(EntryFinding finding);

// The reserve line of a reserve: the number right-aligned in 5, two blanks, the seat line.
QString reserveLine(const QString& numberText, const QString& seatLine);
// Puts a reserve line into the list: it replaces the first line of the same number in
// place, or is added at the end; the list keeps one line per number.
void putReserveLine(QStringList& lines, const QString& line);
// Removes the first reserve line of the number; false when there is none.
bool removeReserveLine(QStringList& lines, const QString& numberText);

} // namespace heats
