/*
 * Decides which results earn a certificate and words the texts printed on it. keptRows ranks
 * sorted rows through RankDecider and filters them by rank; the text functions are independent of
 * it and of each other. Times and marks are cut by byte position, with full-width characters
 * counting as two bytes.
 */
#include "certificate/certificate_rules.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "platform/sjis/width_conversion.h"

namespace crs {

// Needs the rows in result order, one call each. Position 0 starts a new ranking; goals A, A, B
// then give 1, 1, 3.
short RankDecider::FNC_JuniKettei(int position, const QString& goal)
{
    if (position == 0)
        OldJuni = 1;
    else if (goal != OldGoal)
        OldJuni = short(position + 1);
    OldGoal = goal;
    return OldJuni;
}

std::vector<KeptRow> keptRows(const std::vector<ResultRow>& rows, const RankFilter& filter)
{
    std::vector<KeptRow> kept;
    if (filter.limit < 1)
        return kept;
    RankDecider decider;
    int position = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Left out before the position advances, so an open swim takes no rank from those behind
        // it.
        if (rows[i].status == kOpenSwim)
            continue;
        const short rank = decider.FNC_JuniKettei(position++, rows[i].goal);
        // Ranks never fall from row to row, so nothing later can come back within the limit.
        if (rank > filter.limit)
            break;
        const bool exact = filter.exact == 0 || rank == filter.exact;
        const bool beyondExcluded = filter.excludeUpTo == 0 || rank > filter.excludeUpTo;
        // Keeps the index into the given rows, not the rank position, so callers can find the row
        // again. A limit of 3 with excludeUpTo 1 keeps ranks 2 and 3.
        if (exact && beyondExcluded)
            kept.push_back({int(i), rank});
    }
    return kept;
}

std::optional<QString> rankLimitColumn(const QString& round)
{
    if (round == QStringLiteral("予選"))
        return QStringLiteral("FLDB");
    if (round == QStringLiteral("タイム決勝"))
        return QStringLiteral("FLDC");
    if (round == QStringLiteral("決勝") || round == QStringLiteral("Ａ決勝") || round == QStringLiteral("Ａ－決勝"))
        return QStringLiteral("FLDD");
    if (round == QStringLiteral("Ｂ決勝") || round == QStringLiteral("Ｂ－決勝"))
        return QStringLiteral("FLDE");
    return std::nullopt;
}

bool isRelay(const QString& stroke) { return stroke.endsWith(QStringLiteral("リレー")); }

QString rankText(int rank) { return sjis::toFullWidth(QString::number(rank)); }

QString eventText(const QString& sex, const QString& distance, const QString& stroke)
{
    return sex.trimmed() + distance.trimmed() + stroke.trimmed();
}

QString relayLegsText(const QStringList& legs)
{
    QStringList trimmed;
    for (const QString& leg : legs)
        trimmed << leg.trimmed();
    return trimmed.join(u'・');
}

QString FNC_FunByoText(const QString& time, short mode)
{
    if (mode != 1 || time.trimmed().isEmpty() || FNC_ByteLen(time) < 8)
        return {};
    const QString last = FNC_ByteMid(time, 8, 1);
    // Byte positions count from 1 and skip the separators: 01:23.45 becomes 01分23秒45. A last "#"
    // is written as 0.
    QString text = FNC_ByteMid(time, 1, 2) + QStringLiteral("分") + FNC_ByteMid(time, 4, 2) + QStringLiteral("秒")
                   + FNC_ByteMid(time, 7, 1) + (last == QStringLiteral("#") ? QStringLiteral("0") : last);
    // Below one minute the text starts at byte 5, after two digits and the two-byte 分: 00分23秒45
    // becomes 23秒45.
    if (FNC_StrToInt(FNC_ByteMid(text, 1, 2)) < 1)
        text = FNC_ByteMid(text, 5, 6);
    // "&" marks a time taken to tenths: it has no hundredths digit, and people read the
    // certificate, so the mark is left out.
    if (last == QStringLiteral("&"))
        text.chop(1);
    // Drops the blank of a one-digit minute or second.
    qsizetype lead = 0;
    while (lead < text.size() && text[lead] == u' ')
        ++lead;
    return text.mid(lead);
}

QString recordText(const QString& goal, const QString& mark)
{
    const QString time = FNC_FunByoText(goal, 1);
    if (mark.trimmed().isEmpty())
        return time;
    return time + QStringLiteral("   ") + FNC_ByteMid(mark, 1, 6);
}

QString FNC_ShozokumeiKettei(int mainAffiliation, int meetSetting, const std::array<QString, 3>& names)
{
    // A main affiliation of 4 defers to the meet: with a meet setting of 2 the result is names[1].
    // A choice outside 1 to 3 gives an empty text.
    const int choice = mainAffiliation == 4 ? meetSetting : mainAffiliation;
    if (mainAffiliation < 1 || mainAffiliation > 4 || choice < 1 || choice > 3)
        return {};
    return names[size_t(choice - 1)];
}

} // namespace crs
