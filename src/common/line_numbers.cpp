/*
 * Reads line numbers and finds gaps by comparing each line's number with its position.
 */
#include "common/line_numbers.h"

#include "common/conversion.h"

namespace listedit {

int lineNumberOf(const QString& line, int digits)
{
    return FNC_StrToInt(line.left(digits));
}

std::optional<int> firstFreeNumber(const std::vector<int>& lineNumbers, int maxNumber)
{
    for (int k = 1; k <= maxNumber; ++k) {
        // Numbers 1, 2, 4 give 3; 1, 2 also give 3 if maxNumber allows it.
        if (k > static_cast<int>(lineNumbers.size()) || lineNumbers[static_cast<size_t>(k - 1)] != k)
            return k;
    }
    return std::nullopt;
}

} // namespace listedit
