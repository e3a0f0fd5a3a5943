/*
 * Builds the event lists' fixed-width lines from the programme table, and the header above them.
 * readEventListEntries picks a query by class division, copies each row into an EventListRow and
 * lets eventListEntry lay out the columns. Entries and header must be given the same
 * printedNumbers value, or the captions no longer stand over their columns. The leading event
 * number is also data: chosenEventNumbers in the results writer reads it back from the text.
 */
#include "exchange/jpn_output_list.h"

#include "common/byte_text.h"
#include "common/settings_getters.h"
#include "platform/dao/database.h"

namespace exchange {

namespace {

// Right-aligns the trimmed text in width bytes, so 7 in width 3 becomes two blanks and "7". A
// longer text keeps its leading bytes, which holds the columns after it in place.
QString right(const QString& text, int width)
{
    const QString t = text.trimmed();
    return FNC_BytePadLeft(FNC_ByteLen(t) > width ? FNC_ByteMid(t, 1, width) : t, width);
}

QString left(const QString& text, int width)
{
    return FNC_ByteMid(text, 1, width);
}

QString sexText(int sex)
{
    switch (sex) {
    case 1: return QStringLiteral("男子");
    case 2: return QStringLiteral("女子");
    case 3: return QStringLiteral("混合");
    // Four blanks take the same bytes as two full-width characters, so the columns after an
    // unknown sex do not shift.
    default: return QStringLiteral("    ");
    }
}

} // namespace

QString eventListEntry(const EventListRow& r, bool printedNumbers)
{
    // The number must stay first and three wide, because chosenEventNumbers parses exactly the
    // first three characters of an entry.
    QString entry = right(QString::number(r.number), 3) + QStringLiteral("  ");
    if (printedNumbers)
        entry += right(r.printedNumber, 3) + QStringLiteral("   ");
    return entry + sexText(r.sex) + QStringLiteral("  ") + left(r.stroke, 14) + QStringLiteral("  ")
           + right(r.distance, 5) + QStringLiteral("  ") + left(r.round, 10) + QStringLiteral("  ") + right(r.heats, 2)
           + QStringLiteral("  ") + left(r.className, 20) + QStringLiteral("  ") + left(r.date, 10) + QStringLiteral("  ")
           + left(r.time, 5);
}

QString eventListHeader(bool printedNumbers, bool classDivision)
{
    return QStringLiteral(" No") + (printedNumbers ? QStringLiteral(" 印刷No ") : QStringLiteral("  "))
           + QStringLiteral("性別  種目") + QString(13, u' ') + QStringLiteral("距離  予決") + QString(8, u' ')
           + QStringLiteral("組  ") + (classDivision ? QStringLiteral("クラス") : QStringLiteral("　　　"))
           + QString(18, u' ') + QStringLiteral("開催日    時刻");
}

QStringList readEventListEntries(dao::Database& db, bool printedNumbers, bool classDivision)
{
    const QString sql = classDivision
        ? QStringLiteral("SELECT 競技番号,印刷用番号,組,種目,距離,性別,予決,日付,時間,クラス番号 FROM プログラム,クラス "
                         "WHERE 番号 = クラス番号 ORDER BY 競技番号")
        : QStringLiteral("SELECT * FROM プログラム ORDER BY 競技番号");
    auto rs = db.openRecordset(sql, dao::RecordsetType::Snapshot);
    QStringList entries;
    for (; !rs.eof(); rs.moveNext()) {
        EventListRow row;
        row.number = rs.field(QStringLiteral("競技番号")).toInt();
        row.printedNumber = rs.field(QStringLiteral("印刷用番号")).toString();
        row.sex = rs.field(QStringLiteral("性別")).toInt();
        row.stroke = rs.field(QStringLiteral("種目")).toString();
        row.distance = rs.field(QStringLiteral("距離")).toString();
        row.round = rs.field(QStringLiteral("予決")).toString();
        row.heats = rs.field(QStringLiteral("組")).toString();
        // Without class division the 20 blanks keep date and time at the same offset as with it,
        // and クラス番号 is not read.
        row.className = classDivision ? クラス名取得(short(rs.field(QStringLiteral("クラス番号")).toInt())) : QString(20, u' ');
        row.date = rs.field(QStringLiteral("日付")).toString();
        row.time = rs.field(QStringLiteral("時間")).toString();
        entries << eventListEntry(row, printedNumbers);
    }
    return entries;
}

} // namespace exchange
