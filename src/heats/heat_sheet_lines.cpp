/*
 * Builds the fixed-width lines for seats, relay teams, relay legs and search lists, and reads
 * single columns back out of them. Positions are counted in bytes from 1, a full-width character
 * taking two, so the builders and readers share one layout that must be changed together. The
 * notices for a missing or unsuitable entrant take the place of a line's content. The functions
 * keep no state.
 */
#include "heats/heat_sheet_lines.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "platform/sjis/width_conversion.h"

namespace heats {

namespace {

QString fixed(const QVariant& value, int bytes)
{
    return FNC_FieldConv(value, kFieldFixedText, bytes).toString();
}

QString padded(const QString& text, int bytes)
{
    return FNC_ByteMidChar(text, 1, bytes);
}

const QString kBlank = QStringLiteral(" ");

} // namespace

QString schoolYearColumn(const QVariant& school, const QVariant& year)
{
    const QString schoolText = FNC_FieldConv(school, kFieldValueOrEmpty, 0).toString().trimmed();
    // Without a school the year is dropped as well, and four blanks keep the column's width.
    // School 小 with year 3 gives "小３", and year 0 leaves the second half blank.
    if (schoolText.isEmpty())
        return QString(4, QLatin1Char(' '));
    const int y = FNC_FieldConv(year, kFieldInteger, 0).toInt();
    return padded(schoolText.left(1), 2) + (y == 0 ? QStringLiteral("  ") : padded(sjis::toFullWidth(QString::number(y)), 2));
}

QString swimmerSeatPart(const QVariant& name, const QString& affiliation16, const QString& body6,
                        const QVariant& school, const QVariant& year)
{
    // The widths add up to 16+1+16+1+6+1+4 = 45 bytes, so the time and class columns begin at byte
    // 46. The two seat notices are padded to 45 for the same reason.
    return fixed(name, 16) + kBlank + padded(affiliation16, 16) + kBlank + padded(body6, 6) + kBlank
           + schoolYearColumn(school, year);
}

QString seatNotRegisteredText()
{
    return padded(QStringLiteral("（該当する選手は登録されていません。）"), 45);
}

QString seatOtherSexText()
{
    return padded(QStringLiteral("（該当する選手の性別が違います。）"), 45);
}

QString relayTeamPart(const QVariant& teamName, const QString& body6, const QVariant& school)
{
    return fixed(teamName, 30) + kBlank + padded(body6, 6) + kBlank + fixed(school, 4);
}

QString relayLaneLine(const QString& teamPart, const QString& shownTime)
{
    // The team part is 30+1+6+1+4 = 42 bytes and two blanks follow, which puts the time at bytes
    // 45 to 53, where relayLineTime reads it.
    return teamPart + QStringLiteral("  ") + padded(shownTime, 9);
}

bool relayLineHasTeam(const QString& laneLine)
{
    // A team is recognised by the absence of the opening words that both relay notices share.
    // Rewording those notices would make them pass for teams; a blank line also returns true.
    return !laneLine.startsWith(QStringLiteral("（該当"));
}

QString relayLineTime(const QString& laneLine)
{
    return FNC_ByteMid(laneLine, 45, 9);
}

QString relayLineSchool(const QString& laneLine)
{
    return FNC_ByteMid(laneLine, 39, 4);
}

QString relayLineWithSchool(const QString& laneLine, const QString& school4)
{
    // Bytes 1 to 37 stay, the blank is byte 38, the new school fills 39 to 42, and the 11 bytes
    // from 43 carry over the gap and the time.
    return FNC_ByteMid(laneLine, 1, 37) + kBlank + padded(school4, 4) + FNC_ByteMid(laneLine, 43, 11);
}

QString relayNotRegisteredText()
{
    return QStringLiteral("（該当するチームは登録されていません。)");
}

QString relayOtherSexText()
{
    return QStringLiteral("（該当するチームの性別が違います。)");
}

QString reserveOtherSexText()
{
    return QStringLiteral("（該当する選手番号の性別が違います。)");
}

QString legLine(const QVariant& name, const QVariant& school, const QVariant& year)
{
    return fixed(name, 20) + kBlank + schoolYearColumn(school, year);
}

QString legOtherSexText()
{
    return QStringLiteral("（該当選手の性別が違い)");
}

QString legNotRegisteredText()
{
    return QStringLiteral("（該当番号の選手登録なし)");
}

QString commonSchoolLevel(const QString (&legLines)[4])
{
    // The name's 20 bytes and a blank come first in legLine, so the school character is at bytes
    // 22 and 23. The year after it is not compared.
    const QString first = FNC_ByteMid(legLines[0], 22, 2);
    const QString blanks(4, QLatin1Char(' '));
    if (first.trimmed().isEmpty())
        return blanks;
    for (int leg = 1; leg < 4; ++leg)
        if (FNC_ByteMid(legLines[leg], 22, 2) != first)
            return blanks;
    const qsizetype at = QStringLiteral("小中高").indexOf(first.trimmed());
    // The length test is needed because indexOf would also find a longer piece such as "小中" at 0.
    if (at < 0 || first.trimmed().size() != 1)
        return blanks;
    // The position selects a pair of characters: 中 is at 1, so mid(2, 2) gives 中学. The pair takes
    // 4 bytes, as wide as the blanks returned when the legs differ.
    return QStringLiteral("学童中学高校").mid(at * 2, 2);
}

QString swimmerSearchLine(const QVariant& name, const QVariant& school, const QVariant& year, int number)
{
    const int y = FNC_FieldConv(year, kFieldInteger, 0).toInt();
    // One full-width digit fits here, so just the last digit of the year is shown: 12 appears as
    // ２. A full-width blank replaces year 0 to keep the number in place.
    const QString yearText = y == 0 ? QStringLiteral("　") : padded(sjis::toFullWidth(QString::number(y).right(1)), 2);
    return fixed(name, 18) + kBlank + fixed(school, 2) + yearText + QStringLiteral(" (")
           + QString::number(number).rightJustified(5) + QLatin1Char(')');
}

QString teamSearchLine(const QVariant& teamName, const QVariant& school, int number)
{
    return fixed(teamName, 18) + kBlank + fixed(school, 4) + QStringLiteral(" (") + QString::number(number).rightJustified(5)
           + QLatin1Char(')');
}

QString searchLineNumber(const QString& line)
{
    // Both search lines have 18+1+4 bytes and " (" before the number, so it starts at byte 26 for
    // swimmers and teams alike.
    return FNC_ByteMid(line, 26, 5).trimmed();
}

} // namespace heats
