/*
 * Judges the typed text as a number first, fractions included, and converts it to a whole number
 * only once it has passed.
 */
#include "certificate/preview_boxes.h"

#include "common/conversion.h"

namespace crs {

namespace {

std::optional<double> numberIn(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

PageVerdict checkPage(const QString& text, int count)
{
    if (text.isEmpty())
        return {PageVerdict::Kind::Empty};
    const std::optional<double> value = numberIn(text);
    if (!value || *value == 0)
        return {PageVerdict::Kind::Clear};
    // The limits are tested on the unrounded value: with a count of 3, 0.5 gives page 1 and 3.5
    // gives page 3, both as OutOfRange.
    if (*value < 1)
        return {PageVerdict::Kind::OutOfRange, 1};
    if (*value > count)
        return {PageVerdict::Kind::OutOfRange, count};
    return {PageVerdict::Kind::Page, FNC_StrToInt(text)};
}

std::optional<int> copiesOf(const QString& text)
{
    const std::optional<double> value = numberIn(text);
    if (!value || *value == 0)
        return std::nullopt;
    return FNC_StrToInt(text);
}

} // namespace crs
