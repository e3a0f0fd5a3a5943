/*
 * Groups the ambiguous parts of an import file by their text and combines the judgement of a part
 * with the operator's choice. FileJudgement collects the groups to ask about, EncodingChoice holds
 * the answers by index, and partReading settles how a part is read.
 */
#include "exchange/encoding_choice.h"

#include <algorithm>

namespace exchange {

std::optional<sjis::Encoding> EncodingChoice::part(qsizetype index) const
{
    const auto chosen = parts.find(index);
    return chosen == parts.end() ? std::nullopt : std::optional(chosen->second);
}

std::vector<qsizetype> BothWaysPart::indices() const
{
    std::vector<qsizetype> all{index};
    all.insert(all.end(), sameTextAt.begin(), sameTextAt.end());
    return all;
}

bool refusedEitherWay(const PartLeftOut& leftOut, qsizetype index)
{
    return leftOut(index, sjis::Encoding::Cp932) && leftOut(index, sjis::Encoding::Utf8);
}

void FileJudgement::addBothWays(qsizetype index, const QByteArray& text, const sjis::EncodingJudgement& own,
                                const PartLeftOut& leftOut)
{
    if (refusedEitherWay(leftOut, index))
        return;
    // Parts with the same bytes share one entry, so they need one answer. With equal text at 3, 5
    // and 9, added in that order, the entry has index 3 and sameTextAt {5, 9}, and keeps the
    // readings of part 3.
    const auto same = std::find_if(bothWays.begin(), bothWays.end(), [&](const BothWaysPart& p) { return p.text == text; });
    if (same != bothWays.end())
        same->sameTextAt.push_back(index);
    else
        bothWays.push_back({index, own.asCp932, own.asUtf8, own.offered, text, {}});
}

PartReading partReading(sjis::Verdict own, std::optional<sjis::Encoding> chosen)
{
    // A definite verdict wins over any choice; the choice counts for Either alone.
    switch (own) {
    case sjis::Verdict::Cp932: return PartReading::Cp932;
    case sjis::Verdict::Utf8: return PartReading::Utf8;
    case sjis::Verdict::Either: break;
    }
    if (!chosen)
        return PartReading::Unsettled;
    return *chosen == sjis::Encoding::Cp932 ? PartReading::Cp932 : PartReading::Utf8;
}

} // namespace exchange
