/*
 * Reads the events from the database and turns each into a grid row, then turns such a row into
 * the fixed-order line of the check list. The settings in gSysd decide which events are read,
 * which are passed over and whether classes are filled in. checkListLine takes the class back out
 * of classText, so the layout listEvents gives that text must match the byte positions cut there.
 */
#include "points/calculation_events.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "common/vocabulary.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "points/point_text.h"

namespace points {

namespace {

// Pads on the left and keeps the last digits: at width 3, 7 becomes two blanks and 7, while 1234
// becomes 234.
QString rightNumber(int value, int width) { return QString::number(value).rightJustified(width, QLatin1Char(' ')).right(width); }

short sysd(size_t element) { return static_cast<short>(FNC_FieldConv(swgene::gSysd[element], kFieldInteger, 0).toInt()); }

} // namespace

QString targetEventsFilter(short targetEvents)
{
    const QString finals = QStringLiteral(" WHERE プログラム.予決 LIKE 'Ａ*' OR プログラム.予決 LIKE 'Ｂ*' OR プログラム.予決 = '決勝'");
    switch (targetEvents) {
    case 2: return finals;
    // Adding OR at the end works because the clause holds nothing but OR terms; a term joined with
    // AND would need parentheses around them.
    case 3: return finals + QStringLiteral(" OR プログラム.予決 = 'タイム決勝'");
    default: return {};
    }
}

std::vector<EventRow> listEvents(const std::function<QString(int)>& systemLabel)
{
    const bool division = swgene::gSysd[1].toBool();
    // A column name cannot be a bound value, so it is put into the SQL text. When the setting
    // gives none, FLDC stands in and the select list keeps its eight columns.
    const QString mark = markField(swgene::gSysd[42].toString());
    // The fields are read below by position, 0 to 7, so a change to the select list must be
    // carried into each rs.field call. The left join keeps events that have no SWPSET row.
    dao::Recordset rs = swgene::gDB->openRecordset(
        QStringLiteral("SELECT プログラム.競技番号, 性別, 距離, 種目, 予決, クラス番号, SWPSET.FLDB, SWPSET.%1 "
                       "FROM プログラム LEFT JOIN SWPSET ON プログラム.競技番号 = SWPSET.FLDA%2 ORDER BY プログラム.競技番号")
            .arg(mark.isEmpty() ? QStringLiteral("FLDC") : mark, targetEventsFilter(sysd(45))),
        dao::RecordsetType::Snapshot);
    std::vector<EventRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        EventRow row;
        row.stroke = FNC_FieldConv(rs.field(3), kFieldValueOrEmpty, 0).toString();
        if (sysd(43) == 4 && FNC_TextCode(2, FNC_ByteMid(row.stroke, 1, 14)) >= 6)
            continue; // relay teams have no search code
        row.event = FNC_FieldConv(rs.field(0), kFieldInteger, 0).toInt();
        row.sex = FNC_CodeText(3, static_cast<short>(FNC_FieldConv(rs.field(1), kFieldInteger, 0).toInt()));
        row.distance = FNC_FieldConv(rs.field(2), kFieldValueOrEmpty, 0).toString();
        row.round = FNC_FieldConv(rs.field(4), kFieldValueOrEmpty, 0).toString();
        row.systemNumber = FNC_FieldConv(rs.field(6), kFieldInteger, 0).toInt();
        if (row.systemNumber > 0) {
            row.mark = rs.field(7).toInt() != 0 ? QStringLiteral("●") : QStringLiteral("○");
            row.system = systemLabel(row.systemNumber);
        }
        if (division) {
            row.classNo = static_cast<short>(FNC_FieldConv(rs.field(5), kFieldInteger, 0).toInt());
            // Two characters of number and two blanks put the class name at byte 5, where
            // checkListLine cuts it.
            row.classText = rightNumber(row.classNo, 2) + QStringLiteral("  ") + クラス名取得(row.classNo);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

QString checkListLine(const EventRow& row, bool classDivision)
{
    const QChar blank(u' ');
    const QString className = classDivision ? FNC_ByteMid(row.classText, 5, 12) : QString(12, blank);
    const int classNo = classDivision ? FNC_ByteMid(row.classText, 1, 2).trimmed().toInt() : 0;
    // The codes take one, one and two characters, so they are always the last four of the line,
    // whatever the lengths before them.
    return rightNumber(row.event, 3) + blank + FNC_ByteMid(row.sex, 1, 4) + blank + FNC_ByteMid(row.distance, 1, 5) + blank +
           FNC_ByteMid(row.stroke, 1, 14) + blank + FNC_ByteMid(row.round, 1, 10) + blank + className + QString(50, blank) +
           QString::number(FNC_TextCode(2, row.stroke)).right(1) + QString::number(FNC_TextCode(3, row.sex)).right(1) +
           rightNumber(classNo, 2);
}

} // namespace points
