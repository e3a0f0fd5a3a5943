#pragma once
// The preview's page and copies boxes, as verdicts over their texts.

#include <QString>

#include <optional>

namespace crs {

struct PageVerdict {
    enum class Kind { Empty, Clear, OutOfRange, Page } kind;
    int page = 0; // the page drawn (OutOfRange: the page the box is set to)
};

// Empty: the notice; Clear: no number or 0, the box is emptied; OutOfRange: below 1 or
// above the count, "レコードがありません" and the nearest end; Page: the whole page drawn.
PageVerdict checkPage(const QString& text, int count);

// The number of copies to print; nullopt when the box is empty, no number or 0 (the
// operator is asked for a number). Below 1 prints nothing.
std::optional<int> copiesOf(const QString& text);

} // namespace crs
