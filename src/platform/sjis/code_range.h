#pragma once
// Whether a character's code (or a byte) lies in a range, both ends included: the blocks of
// Unicode and the rows of CP932 are such ranges.

namespace sjis {

constexpr bool within(char32_t c, char32_t low, char32_t high)
{
    return c >= low && c <= high;
}

} // namespace sjis
