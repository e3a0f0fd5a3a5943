/*
 * Builds the list lines and headings of the programme from one table of start columns, and reads
 * the event number back out of a finished line. Lines and headings are laid out by the same
 * helper, so a changed column moves both. programmeLineEvent holds its own copy of the event
 * number's column and must be changed along with the table.
 */
#include "print/programme_list_lines.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/vocabulary.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace print {

namespace {

using Placed = std::vector<std::pair<int, QString>>; // start column, text

// Lays the texts out at their start columns, blanks between them.
QString laidOut(Placed placed)
{
    // The line grows from left to right, so the texts must come in column order; callers list them
    // in one order for all layouts.
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QString line;
    for (const auto& [column, text] : placed) {
        // Columns count from 1. After a 3-byte number in column 1, a field at column 6 gets 6 - 1
        // - 3 = 2 blanks. A text that runs past the next start gets no blank and pushes what
        // follows to the right.
        const int gap = column - 1 - FNC_ByteLen(line);
        if (gap > 0)
            line += QString(gap, u' ');
        line += text;
    }
    return line;
}

// Start columns of the fields that move between the layouts.
struct Columns {
    int eventNo, printNo, sex, stroke, distance, round, heats, classField, date, time;
};

Columns columnsOf(ProgrammeLayout layout)
{
    // Printed numbers shift the fields after the event number by 6 bytes, except date and time in
    // schedule order, which stand before it. A printNo of 0 means the layout has no such column.
    if (layout.numberOrder)
        return layout.printNumbers ? Columns{1, 6, 12, 18, 34, 41, 53, 57, 79, 91}
                                   : Columns{1, 0, 6, 12, 28, 35, 47, 51, 73, 85};
    return layout.printNumbers ? Columns{20, 25, 31, 37, 53, 60, 72, 76, 1, 13}
                               : Columns{20, 0, 25, 31, 47, 54, 66, 70, 1, 13};
}

QString right(const QVariant& value, int width) { return FNC_FieldConv(value, kFieldRightAligned, width).toString(); }
QString fixed(const QVariant& value, int width) { return FNC_FieldConv(value, kFieldFixedText, width).toString(); }

} // namespace

QString programmeLine(const ProgrammeRow& row, const QString& className, ProgrammeLayout layout)
{
    const Columns c = columnsOf(layout);
    const short sex = static_cast<short>(FNC_FieldConv(row.sex, kFieldInteger, 0).toInt());
    Placed placed{{c.eventNo, right(row.eventNo, 3)},   {c.sex, FNC_SeibetsuText(sex)},
                  {c.stroke, fixed(row.stroke, 14)},    {c.distance, right(row.distance, 5)},
                  {c.round, fixed(row.round, 10)},      {c.heats, right(row.heats, 2)},
                  {c.classField, fixed(className, 20)}, {c.date, fixed(row.date, 10)},
                  {c.time, fixed(row.time, 5)}};
    if (layout.printNumbers)
        placed.emplace_back(c.printNo, right(row.printNo, 3));
    // Both orders end at the same byte: with printed numbers, time at 91 with 5 bytes or class at
    // 76 with 20 both end at 95; without them, at 89.
    QString line = laidOut(std::move(placed));
    // The schedule layouts end with the class field.
    return FNC_ByteLeft(line, layout.printNumbers ? 95 : 89);
}

QString programmeHeading(bool classDivision, ProgrammeLayout layout)
{
    const Columns c = columnsOf(layout);
    // Headings stand at their field's start but for a few that are set off by a byte or two.
    Placed placed{{c.eventNo + 1, QStringLiteral("No")},
                  {c.sex, QStringLiteral("性別")},
                  {c.stroke, QStringLiteral("種目")},
                  {c.distance + 1, QStringLiteral("距離")},
                  {c.round, QStringLiteral("予決")},
                  {c.heats, QStringLiteral("組")},
                  {c.classField, classDivision ? QStringLiteral("クラス") : QStringLiteral("　　　")},
                  {c.date + 2, QStringLiteral("開催日")},
                  {c.time, QStringLiteral("時刻")}};
    if (layout.printNumbers)
        placed.emplace_back(c.printNo - 1, QStringLiteral("印刷No"));
    return laidOut(std::move(placed));
}

int programmeLineEvent(const QString& line, bool numberOrder)
{
    // Takes three bytes and drops the padding, so "  7" gives 7. The order must be the one the
    // line was built with, otherwise bytes of another field are read.
    return FNC_StrToInt(FNC_ByteMid(line, numberOrder ? 1 : 20, 3).trimmed());
}

} // namespace print
