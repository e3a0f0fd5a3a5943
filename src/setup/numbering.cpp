/*
 * Finds where a run of consecutive numbers breaks: placeBefore walks on from the clicked line,
 * firstGap from 1, and neither changes a row.
 */
#include "setup/numbering.h"

namespace setup {

Placement placeBefore(const std::vector<int>& lineNumbers, int clicked, NumberLimits limits)
{
    const int count = static_cast<int>(lineNumbers.size());
    // Index -1 reads as 0, so a placement before the first line gets number 1.
    const auto numberAt = [&](int index) { return index < 0 ? 0 : lineNumbers[index]; };
    Placement result;
    result.number = numberAt(clicked - 1) + 1;
    if (result.number > limits.maxNumber)
        return result;
    const int clickedNumber = numberAt(clicked);
    for (int k = -1; clicked + k < count; ++k) {
        const int expected = clickedNumber + k;
        const int listed = numberAt(clicked + k);
        if (expected == listed)
            continue;
        if (expected >= limits.runLimit || listed >= limits.runLimit)
            return result;
        if (k == -1) {
            result.kind = Placement::Kind::AddFree;
            return result;
        }
        result.kind = Placement::Kind::Renumber;
        result.bound = listed < expected ? expected : listed;
        return result;
    }
    result.kind = Placement::Kind::AddFree;
    return result;
}

std::optional<Gap> firstGap(const std::vector<int>& sortedNumbers)
{
    int expected = 0;
    for (const int number : sortedNumbers) {
        ++expected;
        if (number != expected)
            return Gap{expected, number};
    }
    return std::nullopt;
}

} // namespace setup
