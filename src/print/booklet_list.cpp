/*
 * Composes the text lines of the event lists and reads the event number back out of such a line.
 * Heading and lines take the same two switches, which must agree between the calls or the columns
 * no longer stand under their titles.
 */
#include "print/booklet_list.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/value_text.h"
#include "common/vocabulary.h"

namespace print::booklet {

QString listHeading(bool printNoUse, bool classUse)
{
    QString heading = QStringLiteral("競技No   ");
    if (printNoUse)
        heading += QStringLiteral("印刷No   ");
    heading += QStringLiteral("性別  種 目           距 離  予 決");
    if (classUse)
        heading += QStringLiteral("       クラス");
    return heading;
}

QString listLine(const EventRow& row, const QVariant& className, bool printNoUse, bool classUse)
{
    // The number is right-aligned in the first 6 columns and padded to 9; listLineEvent depends on
    // this field staying first and 6 wide.
    QString line = FNC_BytePadRight(FNC_BytePadLeft(QString::number(row.event), 6), 9);
    if (printNoUse)
        line += FNC_BytePadRight(FNC_BytePadLeft(valueText(row.printNo), 6), 9);
    line += FNC_BytePadRight(FNC_SeibetsuText(static_cast<short>(FNC_FieldConv(row.sex, kFieldInteger, 0).toInt())), 6);
    line += FNC_FieldConv(row.stroke, kFieldFixedText, 16).toString();
    line += FNC_FieldConv(row.distance, kFieldRightAligned, 5).toString();
    line += QStringLiteral("  ") + FNC_FieldConv(row.round, kFieldFixedText, 12).toString();
    if (classUse)
        line += FNC_FieldConv(className, kFieldFixedText, 20).toString();
    return line;
}

// Cutting by characters matches the byte padding because digits and blanks take one byte each.
int listLineEvent(const QString& line) { return FNC_StrToInt(trimBlanks(line.left(6))); }

} // namespace print::booklet
