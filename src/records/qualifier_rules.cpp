/*
 * Decides which results count for a standard time, working on codes and time texts alone. A
 * standard is first brought into its codes, from which the keys of its own and its second events
 * are built; each result found under a key is then tested against the standard's time.
 */
#include "records/qualifier_rules.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/time_text.h"
#include "common/vocabulary.h"

namespace records {

Standard standardOf(int category, int sex, const QString& stroke, const QString& distance, const QString& time,
                    bool classDivision)
{
    const QString cls = classDivision ? QString::number(category - 100).rightJustified(2) : QStringLiteral(" 1");
    return {QString::number(sex), QString::number(FNC_TextCode(4, distance)), QString::number(FNC_TextCode(2, stroke)),
            cls, FNC_ByteLeft(time, 8)};
}

QString secondKey(const Standard& s, const JudgeOptions& options)
{
    const int distance = s.distance.toInt();
    const bool legDistance = distance >= 2 && distance <= 4;
    // A leg of 50, 100 or 200 m (codes 2 to 4) belongs to a relay of four times that length (codes
    // 4 to 6). Sex 1, distance 3, class " 1" in freestyle gives "156 1".
    const QString relayDistance = legDistance ? QString(QStringLiteral("456").at(distance - 2)) : QString();
    if (s.stroke == QStringLiteral("1")) {
        if (options.split800 && distance == 6)
            return s.sex + QStringLiteral("71") + s.cls;
        if (options.freeFirstLeg && legDistance)
            return s.sex + relayDistance + QStringLiteral("6") + s.cls;
    } else if (s.stroke == QStringLiteral("2") && options.medleyFirstLeg && legDistance) {
        return s.sex + relayDistance + QStringLiteral("7") + s.cls;
    }
    return {};
}

bool reachesStandard(const Seat& seat, int eventStroke, bool splitPass, const QString& standardTime,
                     const JudgeOptions& options)
{
    const bool relay = eventStroke >= 6;
    const bool failed = seat.status >= 1 && seat.status <= 3;
    if (failed) {
        const bool legJudged = relay && splitPass && (eventStroke == 6 ? options.freeFirstLeg : options.medleyFirstLeg);
        // Only the first leg's split survives a disqualification on a later leg.
        if (!(legJudged && seat.status == 2 && seat.dqLeg != 1))
            return false;
    }
    const QString t = FNC_TimeTextConv(4, FNC_TimeTextConv(6, seat.time));
    if (FNC_StrToInt(t) <= 0)
        return false;
    const int n = options.tenths ? 7 : 8;
    // Texts are compared, not numbers. At tenths the last digit is cut off, so " 1:02.39" still
    // reaches a standard of " 1:02.34": both become " 1:02.3".
    return !(FNC_TimeTextConv(6, standardTime).left(n) < t.left(n));
}

QString stagedTime(const QString& time) { return FNC_ByteLeft(FNC_TimeTextConv(10, time), 8); }

} // namespace records
