/*
 * Converts stored texts and settings into the codes, times and splits that a result line carries.
 * FNC_ResultsCodeGet selects a rule by kind, while resultsDistance and lapLengthOfTouchPad supply
 * the two lengths from which SUB_ResultsSplitSet places lap times. The lap length must not be
 * zero, since it is a divisor there. No state is kept between calls.
 */
#include "exchange/jpn_results_codes.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/text_trim.h"
#include "common/time_text.h"
#include "common/vocabulary.h"
#include "platform/sjis/width_conversion.h"

#include <utility>
#include <vector>

namespace exchange {

namespace {

using CodeTests = std::vector<std::pair<const char*, short>>;

// The first matching test wins, so the order of the tests matters: "中学" contains both 中 and 学 and
// gives 2 because 中 is tested earlier.
short firstContained(const QString& text, const CodeTests& tests, short otherwise)
{
    for (const auto& [part, code] : tests)
        if (text.contains(QString::fromUtf8(part)))
            return code;
    return otherwise;
}

// The system's own distance codes, less its 300 m (code 8), which the federation has not.
short distanceCode(const QString& text)
{
    const short code = FNC_TextCode(4, text);
    return code == 8 ? 0 : code;
}

} // namespace

short FNC_ResultsCodeGet(short nKind, const QString& sText)
{
    const QString text = sText.trimmed();
    if (text.isEmpty())
        return 0;
    switch (nKind) {
    case kCodeRound:
        // The text is widened first so that a half-width "B" also meets the full-width "Ｂ"; a
        // round matching no test gets 4, like "Ａ".
        return firstContained(sjis::toFullWidth(text),
                              {{"予", 1}, {"タ", 2}, {"Ｂ", 3}, {"Ａ", 4}, {"ス", 5}}, 4);
    case kCodeStroke:
        return FNC_TextCode(2, text);
    case kCodeSex:
        return firstContained(text, {{"男", 1}, {"女", 2}}, 0);
    case kCodeDistance:
        return distanceCode(text);
    case kCodeSchool:
        return firstContained(text, {{"大", 4}, {"中", 2}, {"高", 3}, {"小", 1}, {"学", 1}}, 5);
    default:
        return 0;
    }
}

QString resultsTimeText(const QString& stored)
{
    return FNC_TimeTextConv(1, FNC_ByteMid(stored, 1, 8));
}

std::optional<int> lapLengthOfTouchPad(int touchPad)
{
    switch (touchPad) {
    case 1: return 50;
    case 2: return 100;
    case 3: return 25;
    case 4: return 50;
    default: return std::nullopt;
    }
}

int resultsDistance(const QString& distanceText)
{
    return FNC_StrToLng(FNC_ByteMid(distanceText, 1, 4));
}

void SUB_ResultsSplitSet(ResultsSplits& asSplit, const QString& sLap, long lDistance, int lapLength)
{
    asSplit.fill(QString());
    // An event shorter than one lap still gets one split: 25 m with 50 m laps gives 0 laps, so one
    // lap of 25 m is used and its time goes to slot 1.
    long laps = lDistance / lapLength;
    if (laps < 1) {
        laps = 1;
        lapLength /= 2;
    }
    for (long i = 1; i <= laps && i <= 60; ++i) {
        // With 50 m laps a 200 m event fills slots 2, 4, 6 and 8; the slots between stay empty.
        long slot = i * lapLength / 25;
        if (slot == 0)
            slot = 1;
        if (slot > 60)
            break;
        const QString cell = resultsTimeText(sLap.mid(9 * (i - 1), 9));
        if (!trimHalfWidthBlanks(cell).isEmpty())
            asSplit[slot - 1] = cell.left(8);
    }
}

} // namespace exchange
