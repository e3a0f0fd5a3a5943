/*
 * Maps reason codes, which double as positions in the reason list, to a stored status and leg and
 * to display texts. The item order and the ranges in the mapping must change together, because the
 * same code can mean different things in an individual event and a relay.
 */
#include "results/reasons.h"

#include "common/vocabulary.h"
#include "results/lane_model.h"

namespace results {

QStringList reasonItems(bool relay)
{
    if (relay)
        return {QString(), QStringLiteral("棄権　　"), QStringLiteral("失格１　"), QStringLiteral("失格２　"),
                QStringLiteral("失格３　"), QStringLiteral("失格４　"), QStringLiteral("途中棄権"), QStringLiteral("OPEN　　")};
    return {QString(), QStringLiteral("棄権　　"), QStringLiteral("失格　　"), QStringLiteral("途中棄権"), QStringLiteral("OPEN　　")};
}

StoredReason storedReason(short jiyu, bool relay)
{
    if (jiyu == kJiyuDisqualifiedLegUnknown)
        return {2, 0};
    if (!relay)
        return {jiyu, 0};
    // Relay codes 2 to 5 share status 2 and differ by leg: code 4 gives status 2, leg 3.
    if (jiyu >= 2 && jiyu <= 5)
        return {2, static_cast<short>(jiyu - 1)};
    if (jiyu == 6)
        return {3, 0};
    if (jiyu == 7)
        return {4, 0};
    return {jiyu, 0};
}

// A disqualification whose leg is unknown reads as the first disqualification code, whose
// texts every disqualification shares.
static short shownCode(short jiyu)
{
    return jiyu == kJiyuDisqualifiedLegUnknown ? 2 : jiyu;
}

QString reasonBoardCode(short jiyu)
{
    return FNC_CodeTextEng(1, shownCode(jiyu));
}

QString reasonPrintWord(short jiyu)
{
    return FNC_JiyuText(shownCode(jiyu));
}

} // namespace results
