#pragma once
// Numbering rules shared by the programme of events and the classes: the first free
// number of a list, where a new row goes when it is placed before a list line, and
// the first gap of a numbering. Pure functions over the numbers the lists show.

#include "common/line_numbers.h"

#include <optional>
#include <vector>

namespace setup {

using listedit::firstFreeNumber;

// Limits of one kind of numbered list.
struct NumberLimits {
    int maxNumber;  // highest number a row may get (999 events, 99 classes)
    int runLimit;   // the scan refuses when an expected or listed number reaches it
};
inline constexpr NumberLimits kEventLimits{999, 999};
inline constexpr NumberLimits kClassLimits{99, 100};

// What placing a new row before a clicked line does.
struct Placement {
    enum class Kind { Refused, AddFree, Renumber } kind = Kind::Refused;
    int number = 0; // the new row's number
    int bound = 0;  // Renumber: rows numbered number .. bound-1 each move up by one
};

// lineNumbers: the numbers of the list lines in order, the empty last line read as 0.
// clicked: index of the clicked line (0-based).
Placement placeBefore(const std::vector<int>& lineNumbers, int clicked, NumberLimits limits);

// The first gap of ascending numbers: numbers 1..first-1 are present, first..next-1 free.
struct Gap {
    int first; // i: the first missing number
    int next;  // m: the number of the row met in its place
};
std::optional<Gap> firstGap(const std::vector<int>& sortedNumbers);

} // namespace setup
