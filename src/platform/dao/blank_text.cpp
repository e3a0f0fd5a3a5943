#include "platform/dao/blank_text.h"

#include <array>

namespace dao {

QString blankText(int n)
{
    constexpr int kShared = 512;
    if (n <= 0)
        return {};
    if (n > kShared)
        return QString(n, QLatin1Char(' '));
    thread_local std::array<QString, kShared + 1> made;
    QString& blanks = made[static_cast<size_t>(n)];
    if (blanks.isNull())
        blanks = QString(n, QLatin1Char(' '));
    return blanks;
}

} // namespace dao
