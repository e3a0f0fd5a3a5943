/*
 * Fills the point-system box and the event grid. A listing reads the events inside a DbProcedure
 * and then writes them to the grid; the system label of an event is cut from the box's items, so
 * the box has to be filled before events are listed. The first listing reports a failed read,
 * while the repeated one runs quietly and touches the grid only after a good read.
 */
#include "points/event_grid.h"

#include "common/byte_text.h"
#include "common/choice_list_readers.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/quiet_refresh.h"
#include "platform/ui/message_box.h"
#include "platform/ui/spread_grid.h"

#include <QComboBox>

namespace points {

void fillPointSystemChoices(QComboBox* box)
{
    ポイント体系コンボ作成(box);
    // Inserted after the systems are in the box, which moves them down by one; pointSystemLabel
    // relies on this when it uses a system number as an index.
    box->insertItem(0, QStringLiteral("00  計算対象からはずす  "), 0);
    box->setCurrentIndex(0);
}

QString pointSystemLabel(const QComboBox* box, int number)
{
    // A number beyond the last item gives an empty label: with 5 items, 4 is the highest that
    // finds one.
    return number < box->count() ? FNC_ByteMid(box->itemText(number), 1, 12) : QString();
}

void setEventGridHeaders(ui::SpreadGrid& grid, bool classDivision)
{
    const QStringList headers{QStringLiteral("競技No"), QStringLiteral("計算"), QStringLiteral("使用ポイント"),
                              QStringLiteral("性別"), QStringLiteral("距離"), QStringLiteral("種目"),
                              QStringLiteral("予決"), classDivision ? QStringLiteral("クラス") : QString(10, QLatin1Char(' '))};
    // Row 0 is the header row and columns count from 1, hence the shift.
    for (int c = 0; c < headers.size(); ++c)
        grid.setText(0, c + 1, headers[c]);
}

namespace {

// Reads the eligible events; false when the read failed (reported, or noted in a quiet refresh).
bool readEvents(std::vector<EventRow>& rows, const QComboBox* systems, const QString& title)
{
    DbProcedure proc(title);
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会プログラムおよびポイント設定データ")));
    // The rows are assigned only once listEvents has returned, so a read that fails leaves the
    // caller's vector as it was.
    return proc.run([&] { rows = listEvents([systems](int number) { return pointSystemLabel(systems, number); }); });
}

void fillGrid(ui::SpreadGrid& grid, const std::vector<EventRow>& rows, const QString& title,
              const std::function<QString(const EventRow&)>& classCell)
{
    if (rows.empty())
        ui::msgBox(QStringLiteral("大会プログラム登録を行ってください。"), ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
    grid.setMaxRows(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const EventRow& row = rows[i];
        // The order must match the headers in setEventGridHeaders.
        const QString cells[] = {QString::number(row.event), row.mark,  row.system, row.sex,
                                 row.distance,                row.stroke, row.round,  classCell(row)};
        for (int c = 0; c < 8; ++c)
            grid.setText(static_cast<int>(i) + 1, c + 1, cells[c]);
    }
}

} // namespace

std::vector<EventRow> listEventsIntoGrid(ui::SpreadGrid& grid, const QComboBox* systems, const QString& title,
                                         const std::function<QString(const EventRow&)>& classCell)
{
    std::vector<EventRow> rows;
    readEvents(rows, systems, title);
    fillGrid(grid, rows, title, classCell);
    return rows;
}

std::optional<std::vector<EventRow>> relistEventsIntoGrid(ui::SpreadGrid& grid, const QComboBox* systems,
                                                          const QString& title,
                                                          const std::function<QString(const EventRow&)>& classCell)
{
    std::vector<EventRow> rows;
    // Returning before fillGrid keeps the old rows on the screen.
    if (!common::refreshQuietly([&] { readEvents(rows, systems, title); }))
        return std::nullopt;
    fillGrid(grid, rows, title, classCell);
    return rows;
}

} // namespace points
