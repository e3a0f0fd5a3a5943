/*
 * Formats a programme row as a line of fixed byte columns and gets the event number and round back
 * from the line by position. A changed width in eventLine therefore also changes the header and
 * the offsets in the functions that read lines.
 */
#include "print/result_event_lines.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/vocabulary.h"

namespace print::results {

namespace {

const QString kGap = QStringLiteral("  ");

QString padded(const QVariant& value, int width) { return FNC_FieldConv(value, 2, width).toString(); }

} // namespace

// Without classes 20 blanks fill the class column, so the round stays at the same offset.
QString eventLine(const QVariant& eventNo, const QVariant& sex, const QVariant& stroke, const QVariant& distance,
                  const QVariant& className, bool classUse, const QVariant& round)
{
    const QString sexText = FNC_SeibetsuText(static_cast<short>(FNC_FieldConv(sex, 1, 0).toInt()));
    return FNC_FieldConv(eventNo, 4, 3).toString() + kGap + sexText + kGap + padded(stroke, 14) + kGap
         + FNC_FieldConv(distance, 4, 5).toString() + kGap + (classUse ? padded(className, 20) : QString(20, u' '))
         + kGap + padded(round, 10);
}

QString eventListHeader(bool classUse)
{
    return QStringLiteral(" No.  性別  種目") + QString(13, u' ') + QStringLiteral("距離  ")
         + (classUse ? QStringLiteral("クラス") : QString(6, u' ')) + QString(16, u' ') + QStringLiteral("予決");
}

QString lineEventNumber(const QString& line) { return FNC_BytePadLeft(line.left(5).trimmed(), 3); }

// The columns and gaps before the round take 3+2+4+2+14+2+5+2+20+2 = 56 bytes, so it starts at
// byte 57, counted from 1.
QString lineRound(const QString& line) { return FNC_ByteMid(line, 57, 10).trimmed(); }

bool roundHasHeats(const QString& round)
{
    return round == QStringLiteral("予選") || round == QStringLiteral("タイム決勝") || round == QStringLiteral("スイムオフ");
}

int lineOfEvent(const QStringList& lines, int eventNo)
{
    if (eventNo < 1)
        return -1;
    for (int i = 0; i < lines.size(); ++i)
        if (FNC_StrToInt(lines[i].left(5)) == eventNo)
            return i;
    return -1;
}

bool keepsBoxText(const QString& text)
{
    // Trimming lets the right-aligned " 1" pass; empty text passes too, while "-1" and "1 2" fail.
    const QString trimmed = text.trimmed();
    for (const QChar c : trimmed)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace print::results
