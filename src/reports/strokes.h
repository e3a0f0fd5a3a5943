#pragma once
// The seven stroke texts of the programme, as the lists tell relays from individual events.

#include <QString>

namespace reports {

inline bool isRelayStroke(const QString& stroke)
{
    return stroke == QStringLiteral("リレー") || stroke == QStringLiteral("メドレーリレー");
}

inline bool isIndividualStroke(const QString& stroke)
{
    for (const char* known : {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ", "個人メドレー"})
        if (stroke == QString::fromUtf8(known))
            return true;
    return false;
}

} // namespace reports
