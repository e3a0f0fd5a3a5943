/*
 * Makes texts of blanks and tests for them, several characters at a time, where only U+0020 counts
 * as a blank.
 */
#include "platform/dao/blank_text.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace dao {

QString blankText(int n)
{
    constexpr int kShared = 512;
    if (n <= 0)
        return {};
    if (n > kShared)
        return QString(n, QLatin1Char(' '));
    // Indexed by width, hence one slot more than kShared. Being per thread, the table needs no
    // lock, and copies of a QString share its text.
    thread_local std::array<QString, kShared + 1> made;
    QString& blanks = made[static_cast<size_t>(n)];
    if (blanks.isNull())
        blanks = QString(n, QLatin1Char(' '));
    return blanks;
}

bool isAllBlanks(QStringView text)
{
    static const auto blanks = [] {
        std::array<char16_t, 64> filled{};
        filled.fill(u' ');
        return filled;
    }();
    const char16_t* at = text.utf16();
    for (qsizetype left = text.size(); left > 0;) {
        // 150 characters are compared as 64, 64 and 22.
        const size_t n = static_cast<size_t>(std::min<qsizetype>(left, static_cast<qsizetype>(blanks.size())));
        if (std::memcmp(at, blanks.data(), n * sizeof(char16_t)) != 0)
            return false;
        at += n;
        left -= static_cast<qsizetype>(n);
    }
    return true;
}

qsizetype leadingBlankCount(QStringView text)
{
    constexpr quint64 kFourBlanks = 0x0020002000200020ULL; // in either byte order
    const char16_t* chars = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 four;
        // Copied, as the text need not be aligned for a 64-bit read.
        std::memcpy(&four, chars + i, sizeof four);
        if (four != kFourBlanks)
            break;
    }
    // Finishes inside the group that differed: for six blanks and 42 the loop stops at 4 and this
    // reaches 6.
    while (i < size && chars[i] == u' ')
        ++i;
    return i;
}

} // namespace dao
