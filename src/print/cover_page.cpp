/*
 * Reads one meet day's events and pool readings from the database and draws them as cover pages.
 * The two read functions return plain rows; the cell functions turn a row into texts with x
 * positions, and drawCoverDay adds the y position and splits the events into pages. The frame,
 * headings and pool readings are drawn again on each page. The readers need swgene::gDB to be
 * open, while the drawing part touches only the printer.
 */
#include "print/cover_page.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/printer_helpers.h"
#include "common/swgene.h"
#include "common/value_text.h"
#include "platform/dao/database.h"

namespace print {

namespace {

// Rows start at 73 mm and are 4 mm apart, so the fortieth lies at 229 mm, above the rule at 243 mm
// that opens the pool block. More rows or a larger step would run into it.
constexpr int kRowsPerPage = 40;
// Left and right edge of the page frame; the box in pageHeading uses the same numbers, so the
// rules end on its sides.
constexpr int kRuleLeft = 20;
constexpr int kRuleRight = 196;

QString text(const QVariant& v) { return v.isNull() ? QString() : valueText(v); }
QString padLeft(const QVariant& v, int width) { return FNC_BytePadLeft(text(v), width); }

// A reading with one decimal, right-aligned; nothing of a reading not taken.
QString measure(const QVariant& v, int width)
{
    return FNC_BytePadLeft(v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 1), width);
}

void rule(printer::Printer& prt, int y) { prt.line(kRuleLeft, y, kRuleRight, y); }

void place(printer::Printer& prt, int x, int y, int size, const QString& s) { SUB_PrtText(prt, x, y, size, s); }

void pageHeading(printer::Printer& prt, const CoverMeet& meet, int dayNo, const QDate& date,
                 const std::optional<std::vector<PoolReading>>& readings)
{
    prt.setFontName(QStringLiteral("ＭＳ ゴシック"));
    // All positions below and in drawCoverDay are millimetres, so the mode has to be set before
    // the first line is drawn.
    prt.setScaleMode(printer::ScaleMode::Millimetres);
    prt.line(20, 17, 196, 275, printer::LineShape::Box);
    place(prt, 23, 24, 12, meet.name1);
    place(prt, 30, 30, 10, meet.name2);
    place(prt, 30, 37, 12, meet.venue);
    rule(prt, 45);
    place(prt, 92, 50, 20, QStringLiteral("zu競技"));
    rule(prt, 61);
    place(prt, 78, 64, 12,
          QStringLiteral("第") + FNC_BytePadLeft(QString::number(dayNo), 2) + QStringLiteral("日目\t\t")
              + date.toString(QStringLiteral("yyyy年MM月dd日")));
    rule(prt, 71);
    rule(prt, 243);
    place(prt, 88, 245, 12, QStringLiteral("プールコンディション"));
    // Rules at 251, 259 and 267 mm; with the frame's bottom at 275 mm they form three rows of 8
    // mm, one for each reading.
    for (int i = 0; i < 3; ++i)
        rule(prt, 251 + 8 * i);
    // Without readings the block keeps its title and rules and only the rows stay blank.
    if (!readings)
        return;
    // The limit of three protects the frame: a fourth row would be drawn at 277 mm, below its
    // bottom edge.
    for (size_t i = 0; i < readings->size() && i < 3; ++i) {
        for (const PlacedText& cell : poolCells((*readings)[i]))
            place(prt, cell.x, 253 + 8 * static_cast<int>(i), 11, cell.text);
    }
}

} // namespace

std::vector<CoverEvent> readCoverEvents(const QDate& day, bool classUse)
{
    // Without classes the query selects NULL in place of the class name, so both statements give
    // the same seven columns and the field numbers below serve either one.
    const QString sql = classUse
        ? QStringLiteral("SELECT 競技番号,性別,クラス名称,距離,種目,予決,組 FROM プログラム INNER JOIN クラス "
                         "ON クラス.番号 = プログラム.クラス番号 WHERE 日付 = ? ORDER BY 競技番号")
        : QStringLiteral("SELECT 競技番号,性別,NULL AS クラス名称,距離,種目,予決,組 FROM プログラム WHERE 日付 = ? "
                         "ORDER BY 競技番号");
    // The day is bound as text in yyyy/MM/dd form, the form in which the meet period is stored as
    // well.
    dao::Recordset rs = swgene::gDB->openRecordset(sql, dao::RecordsetType::Snapshot, 0,
                                                   {day.toString(QStringLiteral("yyyy/MM/dd"))});
    std::vector<CoverEvent> events;
    // The field order must follow both the SELECT list and the member order of CoverEvent, because
    // the row is filled by position.
    for (; !rs.eof(); rs.moveNext())
        events.push_back({rs.field(0), rs.field(1), rs.field(2), rs.field(3), rs.field(4), rs.field(5), rs.field(6)});
    return events;
}

std::vector<PoolReading> readPoolReadings(const QDate& day)
{
    dao::Recordset rs = swgene::gDB->openRecordset(
        QStringLiteral("SELECT 時刻,天気,室温,水温,湿度 FROM プールコンディション WHERE 日付 = ? ORDER BY 時刻 DESC"),
        dao::RecordsetType::Snapshot, 0, {day.toString(QStringLiteral("yyyy/MM/dd"))});
    std::vector<PoolReading> readings;
    // The rows come latest time first, so stopping after three keeps the newest ones.
    for (; !rs.eof() && readings.size() < 3; rs.moveNext())
        readings.push_back({rs.field(0), rs.field(1), rs.field(2), rs.field(3), rs.field(4)});
    return readings;
}

std::vector<PlacedText> coverEventCells(const CoverEvent& event, bool classUse)
{
    static const QString kSexes[] = {QString(), QStringLiteral("男子"), QStringLiteral("女子"), QStringLiteral("混合")};
    const int sex = FNC_FieldConv(event.sex, kFieldInteger, 0).toInt();
    // A sex code outside 1 to 3 prints as an empty text instead of indexing past the table.
    std::vector<PlacedText> cells{{30, padLeft(event.eventNo, 3)}, {40, sex >= 1 && sex <= 3 ? kSexes[sex] : QString()}};
    // The class cell is left out when classes are not used; the other cells have fixed x positions
    // and do not move.
    if (classUse)
        cells.push_back({53, text(event.className)});
    cells.push_back({98, padLeft(event.distance, 5)});
    cells.push_back({115, text(event.stroke)});
    cells.push_back({150, text(event.round)});
    cells.push_back({175, padLeft(event.heats, 2) + QStringLiteral("組")});
    return cells;
}

std::vector<PlacedText> poolCells(const PoolReading& r)
{
    // Labels and units are printed even where a value is null, and the padded readings keep the
    // units in line.
    return {{30, text(r.time) + QStringLiteral("現在")},
            {55, QStringLiteral("天候（") + text(r.weather) + QStringLiteral("）")},
            {90, QStringLiteral("気温  ") + measure(r.air, 4) + QStringLiteral("℃")},
            {125, QStringLiteral("水温  ") + measure(r.water, 4) + QStringLiteral("℃")},
            {160, QStringLiteral("湿度  ") + measure(r.humidity, 5) + QStringLiteral("％")}};
}

void drawCoverDay(printer::Printer& prt, const CoverMeet& meet, int dayNo, const QDate& date,
                  const std::vector<CoverEvent>& events, const std::optional<std::vector<PoolReading>>& readings,
                  bool classUse)
{
    size_t next = 0;
    // The body runs before the test, so a day without events still gets one page with its
    // headings. 40 events fill one page and 41 need two.
    do {
        pageHeading(prt, meet, dayNo, date, readings);
        for (int r = 0; r < kRowsPerPage && next < events.size(); ++r, ++next) {
            for (const PlacedText& cell : coverEventCells(events[next], classUse))
                place(prt, cell.x, 73 + 4 * r, 11, cell.text);
        }
        prt.newPage();
    } while (next < events.size());
}

} // namespace print
