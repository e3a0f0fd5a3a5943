/*
 * Decides which entries a swimmer may have and builds the fixed-width lines of the entry list.
 * Distances and dates are compared as the text they are shown as, so their exact width and padding
 * matter. hasDuplicateEntries() cuts its key out of entryLineText(), which ties the duplicate test
 * to the column widths used there.
 */
#include "swimmers/entry_rules.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/vocabulary.h"

#include <algorithm>
#include <tuple>

namespace swimmers {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

} // namespace

bool isRelayStroke(const QString& stroke)
{
    const QString s = stroke.trimmed();
    return s == u8("リレー") || s == u8("メドレーリレー");
}

bool strokeDistanceAccepted(const QString& stroke, const QString& distance)
{
    // Distances are right-aligned to five characters and compared whole: "50m" without its leading
    // blanks matches nothing.
    static const QStringList shortOnly{QStringLiteral("  25m"), QStringLiteral("  50m"), QStringLiteral(" 100m"),
                                       QStringLiteral(" 200m")};
    static const QStringList medley{QStringLiteral(" 100m"), QStringLiteral(" 200m"), QStringLiteral(" 400m")};
    static const QStringList relay{QStringLiteral(" 100m"), QStringLiteral(" 200m"), QStringLiteral(" 400m"),
                                   QStringLiteral(" 800m")};
    static const QStringList all = shortOnly + QStringList{QStringLiteral(" 400m"), QStringLiteral(" 800m"),
                                                           QStringLiteral("1500m"), QStringLiteral(" 300m")};
    const QString s = stroke.trimmed();
    if (s == u8("自由形"))
        return all.contains(distance);
    if (s == u8("背泳ぎ") || s == u8("平泳ぎ") || s == u8("バタフライ"))
        return shortOnly.contains(distance);
    if (s == u8("個人メドレー"))
        return medley.contains(distance);
    if (isRelayStroke(s))
        return relay.contains(distance);
    return false;
}

// Born 2010/06/15 with a meet from 2024/06/14, the years give 14 and "0614" is before "0615", so
// the result stays 14: 13 completed years plus one. From 2024/06/15 on it is 15.
int testedAge(const QString& birthDate, const QString& firstDay)
{
    int age = FNC_StrToInt(firstDay.left(4)) - FNC_StrToInt(birthDate.left(4));
    if (age < 1)
        age = 0;
    if (age > 999)
        age = 998;
    const QString dayOfMeet = firstDay.mid(5, 2) + firstDay.mid(8, 2);
    const QString birthday = birthDate.mid(5, 2) + birthDate.mid(8, 2);
    if (dayOfMeet >= birthday)
        ++age;
    return age;
}

bool insideClassBand(int entryCheck, const QString& band, const SwimmerForBand& swimmer, const QString& firstDay)
{
    switch (entryCheck) {
    case 2: {
        // The band starts with the earliest date and ends with the latest, ten characters each; a
        // blank end leaves that side open. Dates written year first sort as text in calendar
        // order.
        const QString lower = band.left(10);
        const QString upper = band.size() >= 10 ? band.right(10) : QString();
        if (!lower.trimmed().isEmpty() && swimmer.birthDate < lower)
            return false;
        return upper.trimmed().isEmpty() || !(swimmer.birthDate > upper);
    }
    case 3: {
        const QString code = QString::number(FNC_TextCode(5, swimmer.school));
        // Last digit of the school code, then the grade: code 3 and grade "2" give "32", which
        // lies inside a band that starts with "31" and ends with "33".
        const QString key = code.right(1) + swimmer.grade;
        return !(key < band.left(2)) && !(key > band.right(2));
    }
    case 4: {
        // Without two full dates no age can be worked out, and the swimmer counts as inside.
        if (swimmer.birthDate.size() != 10 || swimmer.birthDate.trimmed().isEmpty() || firstDay.size() != 10
            || firstDay.trimmed().isEmpty())
            return true;
        const int age = testedAge(swimmer.birthDate, firstDay);
        const int lower = FNC_StrToInt(band.left(3));
        if (lower > 0 && age < lower)
            return false;
        // An upper limit of 0 leaves the band open above, as a lower limit of 0 does below.
        const int upper = FNC_StrToInt(band.size() >= 3 ? band.right(3) : QString());
        return !(upper > 0 && age > upper);
    }
    default:
        return true;
    }
}

QString entryLineText(int n, const EntryLine& line)
{
    // The widths 3 + 2 + 16 + 12 + 23 + 16 + 8 make 80. Changing one of the first four also moves
    // the columns that hasDuplicateEntries() reads.
    return QString::number(n).rightJustified(3) + QStringLiteral("  ") + FNC_BytePadRight(line.stroke, 16)
           + FNC_BytePadRight(line.distance, 12) + FNC_BytePadRight(line.className, 23)
           + FNC_BytePadRight(line.time, 16)
           + FNC_BytePadRight(line.withdrawn ? u8("不参加") : QString(6, QLatin1Char(' ')), 8);
}

QString emptyEntryLineText(int n)
{
    return QString::number(n).rightJustified(3) + QString(75, QLatin1Char(' '));
}

// Sorting brings equal keys next to each other, so one pass over neighbours covers every pair. A
// key is the 28 bytes from byte 6, the stroke and distance columns (16 + 12), plus the class
// number; time and withdrawal do not count.
bool hasDuplicateEntries(const std::vector<EntryLine>& lines)
{
    // The class by its stored number: the shown text is blank for every class that is gone.
    auto key = [](const EntryLine& l) { return std::make_tuple(FNC_ByteMid(entryLineText(1, l), 6, 28), l.classNo); };
    std::vector<std::tuple<QString, int>> keys;
    keys.reserve(lines.size());
    for (const EntryLine& l : lines)
        keys.push_back(key(l));
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
}

QString birthDateFromFederationCode(const QString& code)
{
    if (code.size() != 12 || code.trimmed().isEmpty())
        return {};
    // Positions count from 1: "000008504090" has "85", "04" and "09" from position 6 on and gives
    // "1985/04/09".
    return QStringLiteral("19") + FNC_ByteMid(code, 6, 2) + QLatin1Char('/') + FNC_ByteMid(code, 8, 2)
           + QLatin1Char('/') + FNC_ByteMid(code, 10, 2);
}

} // namespace swimmers
