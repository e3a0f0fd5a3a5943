#pragma once
// Numbers of the lines of a numbered list (events, classes, swimmers, teams): each line
// begins with its row's number, right-aligned in a few characters.

#include <QString>

#include <optional>
#include <vector>

namespace listedit {

// The number at the start of a list line, read from its first `digits` characters with the
// shared text-to-number conversion; 0 when they hold no number (the empty line of the
// insert and copy modes).
int lineNumberOf(const QString& line, int digits);

// Line k (from 1) must show k; the first k up to maxNumber that does not is free.
// None when lines 1 to maxNumber all match.
std::optional<int> firstFreeNumber(const std::vector<int>& lineNumbers, int maxNumber);

} // namespace listedit
