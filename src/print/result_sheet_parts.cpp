/*
 * Builds the result text of one lane from its goal time, status and marks, in a layout chosen by
 * block kind. HeatPlaces carries the counter, last goal time and place from call to call, so one
 * object serves one heat and its seats must arrive in finishing order.
 */
#include "print/result_sheet_parts.h"

#include "common/conversion.h"
#include "common/time_text.h"
#include "common/value_text.h"
#include "platform/sjis/width_conversion.h"

namespace print::booklet {

namespace {

// Any other value, 1 included, gets no place and prints the status word.
enum Status { kNormal = 0, kDisqualified = 2, kRetired = 3, kOpenSwim = 4 };

const QString kNoTime = QStringLiteral("99:99.99");

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

QString fixed(const QVariant& value, int width) { return FNC_FieldConv(value, kFieldFixedText, width).toString(); }

int integer(const QVariant& value) { return FNC_FieldConv(value, kFieldInteger, 0).toInt(); }

// A mark field trimmed and set in `width` bytes.
QString mark(const QVariant& value, int width) { return fixed(trimBlanks(fixed(value, 10)), width); }

// The printed form of a time text: "99:99.99" blank, the marks as printed.
QString printedTime(const QString& time) { return FNC_TimeTextConv(3, FNC_TimeTextConv(7, time)); }

bool hasTime(const QString& goal)
{
    if (goal.left(8) == kNoTime)
        return false; // no time was swum, whatever its leading number says
    const QString plain = goal == blanks(9) ? goal : FNC_TimeTextConv(1, goal);
    return FNC_StrToInt(plain) >= 1;
}

} // namespace

QString HeatPlaces::resultPart(BlockKind kind, const SeatResult& seat)
{
    const int status = integer(seat.status);
    const QString goal = fixed(seat.goal, 9);
    const bool timed = hasTime(goal);
    const QString time = timed ? printedTime(goal) : QStringLiteral("  :  .   ");
    // Equal goal texts in a row share a place while the counter runs on: four swimmers with the
    // second and third tied get 1, 2, 2 and 4. Open swims and untimed lanes do not advance the
    // counter.
    if (status == kNormal && timed) {
        ++counter_;
        if (goal != lastGoal_) {
            place_ = QStringLiteral("  ").append(QString::number(counter_)).right(2);
            lastGoal_ = goal;
        }
    } else if (status == kOpenSwim) {
        place_ = QStringLiteral("OP");
    } else {
        place_ = blanks(2);
    }
    // A relay's lead-off time stands unless the relay failed on its first leg or withdrew.
    const bool failedLater = (status == kDisqualified || status == kRetired) && integer(seat.failedLeg) != 1;
    const QString leadOff = status == kNormal || status == kOpenSwim || failedLater ? printedTime(fixed(seat.split, 9))
                                                                                    : blanks(9);
    const QString goalMarks = mark(seat.goalMarks, 6);
    const QString splitMarks = mark(seat.splitMarks, 6);
    const QString word = mark(seat.statusWord, 8);
    // An open swim has "OP" as its place and so keeps the time layout, as does a normal lane
    // without a time.
    const bool statusLayout = status != kNormal && trimBlanks(place_).isEmpty();
    switch (kind) {
    case BlockKind::Relay:
        if (!statusLayout)
            return QLatin1Char(' ') + leadOff + splitMarks + QLatin1Char(' ') + place_ + blanks(2) + time + goalMarks;
        // Both branches put 23 bytes before the word (1+9+6+7 with a lead-off time). With 8 for
        // the word and 5 blanks that makes 36, the width of the timed line: 1+9+6+1+2+2+9+6.
        return (failedLater ? QLatin1Char(' ') + leadOff + splitMarks + blanks(7) : blanks(23)) + word + blanks(5);
    case BlockKind::OneEventFinal:
        if (statusLayout)
            return blanks(18) + word + blanks(14);
        // Full-width characters take two bytes, so place and time need 4 and 18: 4+4+4+18+4+6 =
        // 40, equal to 18+8+14 in the status line.
        return blanks(4) + sjis::toFullWidth(place_) + blanks(4) + sjis::toFullWidth(time) + blanks(4) + goalMarks;
    case BlockKind::Plain: break;
    }
    if (statusLayout)
        return blanks(7) + word + blanks(5);
    return QLatin1Char(' ') + place_ + blanks(2) + time + goalMarks;
}

} // namespace print::booklet
