/*
 * Turns programme rows into fixed-width text lines and reads facts back out of them. startListLine
 * sets the column positions that startListHeading, startListRound and lineOfEvent rely on, so a
 * changed width or gap must be carried into those as well.
 */
#include "print/start_list_lines.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/vocabulary.h"

namespace print {

namespace {

QString fixed(const QVariant& value, int width) { return FNC_FieldConv(value, kFieldFixedText, width).toString(); }
QString right(const QVariant& value, int width) { return FNC_FieldConv(value, kFieldRightAligned, width).toString(); }

const QString kGap = QStringLiteral("  ");

} // namespace

QString startListLine(const StartListEvent& event, bool classDivision)
{
    const short sex = static_cast<short>(FNC_FieldConv(event.sex, kFieldInteger, 0).toInt());
    // Without classes 20 blanks stand in, so the round keeps its position.
    return right(event.eventNo, 3) + kGap + FNC_SeibetsuText(sex) + kGap + fixed(event.stroke, 14) + kGap
        + right(event.distance, 5) + kGap + (classDivision ? fixed(event.className, 20) : QString(20, u' ')) + kGap
        + fixed(event.round, 10);
}

QString startListHeading(bool classDivision)
{
    const QString head = QStringLiteral(" No.  性別  種目") + QString(13, u' ') + QStringLiteral("距離  ");
    if (classDivision)
        return head + QStringLiteral("クラス") + QString(16, u' ') + QStringLiteral("予決");
    return head + QString(22, u' ') + QStringLiteral("予決");
}

// The fields and gaps before the round add up to 3+2+4+2+14+2+5+2+20+2 = 56 bytes.
QString startListRound(const QString& line) { return FNC_ByteMid(line, 57, 10).trimmed(); }

bool roundAsksHeat(const QString& round)
{
    return round == QStringLiteral("予選") || round == QStringLiteral("タイム決勝") || round == QStringLiteral("スイムオフ");
}

bool typedNumberKept(const QString& text)
{
    if (text.isEmpty())
        return true;
    // toLongLong would accept a leading sign, so signs are refused first.
    if (text.contains(u'.') || text.contains(u'+') || text.contains(u'-'))
        return false;
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    return ok;
}

std::optional<int> lineOfEvent(const QStringList& lines, int eventNo)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (FNC_StrToInt(lines[i].left(3)) == eventNo)
            return i;
    }
    return std::nullopt;
}

std::optional<QString> startListMessage(short code)
{
    if (code == 0)
        return std::nullopt;
    return QStringLiteral("印刷できませんでした。");
}

} // namespace print
