/*
 * Reads record times from the database into fixed slot tables and formats them for the list. The
 * event and the event of its intermediate split are fetched by one query, and the rows that come
 * back are sorted into table rows by comparing their stroke and distance texts. The loader for a
 * heat runs this once for the event's own class and then once for each further class found among
 * the lanes, using flags in the model to avoid repeats.
 */
#include "results/record_tables.h"

#include "common/conversion.h"
#include "common/swgene.h"
#include "common/text_trim.h"
#include "common/time_text.h"
#include "common/vocabulary.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

namespace results {

namespace {

const QString kNoRecord(8, QLatin1Char(' '));

// The stroke and distance codes of the event whose records judge the intermediate split.
std::optional<std::pair<short, short>> splitEvent(short stroke, short distanceCode)
{
    if (stroke == 1 && distanceCode == 7)
        return std::pair<short, short>{1, 6};
    // A relay's lead-off leg lies two distance codes below the relay itself: code 5 is judged by
    // the records of code 3.
    if (stroke == 6)
        return std::pair<short, short>{1, static_cast<short>(distanceCode - 2)};
    if (stroke == 7)
        return std::pair<short, short>{2, static_cast<short>(distanceCode - 2)};
    return std::nullopt;
}

QString strokeName(short stroke)
{
    // Full-width blanks become half-width ones first, so that the trim removes them too. The
    // result serves both as query parameter and as the text compared with the rows read.
    return trimHalfWidthBlanks(FNC_CodeText(2, stroke).replace(QStringLiteral("　"), QStringLiteral(" ")));
}

// A stored record time as the judge compares it.
QString comparableRecord(const QVariant& stored)
{
    const QString text = FNC_FieldConv(stored, kFieldFixedText, 8).toString();
    const QString time = FNC_TimeTextConv(4, FNC_TimeTextConv(6, text));
    // A text that converts to less than 1 counts as no time and becomes eight blanks.
    return FNC_StrToInt(time) >= 1 ? time : kNoRecord;
}

} // namespace

void SUB_ShinkirokuLoad(dao::Database& db, short sex, short stroke, short distanceCode, short classNo,
                        RecordTimeTable& table)
{
    const auto split = splitEvent(stroke, distanceCode);
    struct Row {
        QString stroke, distance;
    };
    const Row rows[2] = {{strokeName(stroke), FNC_CodeText(4, distanceCode)},
                         {split ? strokeName(split->first) : QString(), split ? FNC_CodeText(4, split->second) : QString()}};
    // Slots are blanked before reading because the query returns only records that exist;
    // otherwise a time from the previous event would remain in the table.
    for (int r = 0; r < (split ? 2 : 1); ++r)
        for (int slot = 1; slot <= 20; ++slot)
            table[static_cast<size_t>(r)][static_cast<size_t>(slot)] = kNoRecord;
    // The split's event is asked for only where there is one: most events read their own
    // records alone.
    QVariantList params{sex, classNo >= 1 ? classNo : 0, rows[0].stroke, rows[0].distance};
    // Parameters are bound by position, so this order must follow the placeholders: sex, class,
    // stroke, distance, then the split's stroke and distance.
    if (split)
        params << rows[1].stroke << rows[1].distance;
    const QString events = split ? QStringLiteral("((種目 = ? AND 距離 = ?) OR (種目 = ? AND 距離 = ?))")
                                 : QStringLiteral("種目 = ? AND 距離 = ?");
    auto rs = db.openRecordset(QStringLiteral("SELECT 記録区分番号, 記録名称番号, 種目, 距離, 記録 FROM 新記録 "
                                              "WHERE 性別 = ? AND 記録区分番号 IN (0, ?) AND 記録名称番号 BETWEEN 1 AND 10 AND ")
                                   + events,
                               dao::RecordsetType::Snapshot, 0, params);
    for (; !rs.eof(); rs.moveNext()) {
        const int kind = rs.field(0).toInt();
        // General records keep their number and class records move up by ten: number 3 of a class
        // goes to slot 13. The query's limit of 1 to 10 keeps the slot within 1 to 20.
        const int slot = rs.field(1).toInt() + (kind == 0 ? 0 : 10);
        const QString value = comparableRecord(rs.field(4));
        for (int r = 0; r < (split ? 2 : 1); ++r)
            if (rs.field(2).toString() == rows[r].stroke && rs.field(3).toString() == rows[r].distance)
                table[static_cast<size_t>(r)][static_cast<size_t>(slot)] = value;
    }
}

void loadRecordTables(dao::Database& db, LaneModel& m)
{
    const short sex = m.ev.sex;
    swgene::gTaishoNo = 2;
    SUB_ShinkirokuLoad(db, sex, m.ev.stroke, m.ev.distanceCode, m.ev.classNo, m.mRecord);
    if (!m.ev.classesInUse)
        return;
    // The flags belong to the previous load and must be cleared, or a class already seen would
    // keep the records of another event.
    m.mClassRecordLoaded.fill(false);
    for (int lane = 1; lane <= m.mLaneCount; ++lane) {
        const short c = m.laneClass(lane);
        // The event's own class is already in mRecord. The range test comes before the flag lookup
        // because the class number is its index; lanes of classes 3, 3 and 5 cause two loads.
        if (c == m.ev.classNo || c < 0 || c >= 100 || m.mClassRecordLoaded[static_cast<size_t>(c)])
            continue;
        RecordTimeTable& table = m.mClassRecord[c];
        SUB_ShinkirokuLoad(db, sex, m.ev.stroke, m.ev.distanceCode, c, table);
        m.mClassRecordLoaded[static_cast<size_t>(c)] = true;
    }
}

QStringList recordListLines(const RecordTimeTable& table, short classNo)
{
    QStringList lines;
    for (int slot = 1; slot <= (classNo >= 1 ? 20 : 10); ++slot)
        lines << QString::number(slot).rightJustified(2, QLatin1Char(' ')) + QLatin1Char(' ')
                     + swgene::gKirokuMeisho[static_cast<size_t>(slot)] + QStringLiteral(" (")
                     + swgene::gKirokuKana[static_cast<size_t>(slot)] + QStringLiteral(") ") + table[0][static_cast<size_t>(slot)];
    return lines;
}

} // namespace results
