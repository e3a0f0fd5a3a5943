// The tables of the per-event point table screen, built by totalling mode.

#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "platform/ui/spread_grid.h"
#include "points/event_point_table.h"
#include "points/point_result_grid.h"
#include "points/point_result_lookups.h"
#include "points/point_result_settings.h"
#include "points/swpr02.h"

#include <QHeaderView>
#include <QSignalBlocker>

#include <algorithm>

namespace points {

namespace {

constexpr int kFirstEventColumn = 6;
constexpr int kEventColumns = 28; // more kinds widen the grid

// The same event can turn up in more than one table of a build, in mode 3 in the overall and the
// men's table, say; it is listed once, where first met.
void addUnrecognised(std::vector<int>& all, const std::vector<int>& events)
{
    for (int event : events)
        if (std::find(all.begin(), all.end(), event) == all.end())
            all.push_back(event);
}

} // namespace

// Columns 1 to 5 are fixed and the event kinds follow from column 6. The grid has at least 33
// columns: 3 kinds give 5 + 28 = 33 with columns 9 to 33 hidden, while 30 kinds give 35 with none
// hidden.
void SWPR02::fillGrid(ui::SpreadGrid& grid, const EventPointTable& table)
{
    const int kinds = static_cast<int>(table.kinds.size());
    const int columns = kFirstEventColumn - 1 + std::max(kEventColumns, kinds);
    {
        // Holds the grid's signals back so that cells filled by code are not handled as typing.
        const QSignalBlocker quiet(&grid);
        grid.clearContents();
        grid.setColumnCount(columns);
        grid.setMaxRows(static_cast<int>(table.rows.size()));
        for (size_t i = 0; i < table.rows.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            const EventTableRow& row = table.rows[i];
            grid.setText(r, 1, row.place > 0 ? QString::number(row.place) : QString());
            grid.setText(r, 2, row.code);
            grid.setText(r, 3, row.name);
            grid.setText(r, 4, eventCellText(row.totalTenths));
            for (int k = 0; k < kinds; ++k)
                grid.setText(r, kFirstEventColumn + k, eventCellText(row.tenths[size_t(k)]));
        }
        const PointResultSettings& s = pointResultSettings();
        grid.setText(0, 2, s.gPntCodeCaption);
        grid.setText(0, 3, s.gPntNameCaption);
        for (int c = kFirstEventColumn; c <= columns; ++c) {
            const int k = c - kFirstEventColumn;
            // k is checked before table.kinds is indexed, because the loop runs on over the spare
            // columns. A kind without a vertical heading keeps its column, under a blank heading.
            const std::optional<QString> heading = k < kinds ? verticalHeading(table.kinds[size_t(k)]) : std::nullopt;
            grid.setText(0, c, heading ? QString(*heading).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) : QString());
            // Set for every event column on each fill, so columns hidden for a narrow table come
            // back for a wider one. Hiding and width count columns from 0, setText from 1.
            grid.setColumnHidden(c - 1, k >= kinds);
            grid.setColumnWidth(c - 1, grid.fontMetrics().horizontalAdvance(QStringLiteral("8888")) + 8);
        }
        // The heading row holds the longest vertical heading: seven stroke lines, blank,
        // distance and "m".
        grid.horizontalHeader()->setFixedHeight(10 * grid.fontMetrics().lineSpacing() + 8);
    }
    lockAllButCorrection(grid);
}

// Mode 1 builds one overall table in vaSpread4. Otherwise vaSpread1 gets the women and vaSpread4
// the men, and mode 3 adds the overall table in vaSpread2.
void SWPR02::buildTables()
{
    const PointResultSettings& s = pointResultSettings();
    const QString mode = s.gPntMode;
    std::optional<int> classNo = chosenClass();
    if (classNo == 0)
        classNo.reset(); // "00" shows every class
    // Declared outside the run, so that the events gathered from all its tables can be reported in
    // one message after the wait cursor is gone.
    std::vector<int> unrecognised;
    DbProcedure proc(QStringLiteral("詳細結果印刷"), DbProcedure::Kind::Editor);
    proc.setDataLine(dberr::dataLine(QStringLiteral("SWRSTNデータ")));
    proc.setOnError([] { ui::resetPointer(); });
    proc.run([&] {
        ui::WaitCursor wait;
        const TargetNames names(*swgene::gDB, s.gPntSetCode);
        auto build = [&](ui::SpreadGrid* grid, EventSex sex) {
            const EventPointTable table = buildEventPointTable(*swgene::gDB, s.gPntSetCode, classNo, sex, names);
            fillGrid(*grid, table);
            addUnrecognised(unrecognised, table.unrecognisedEvents);
        };
        if (mode == QLatin1String("1")) {
            build(vaSpread4, EventSex::All);
            return;
        }
        if (mode == QLatin1String("3"))
            build(vaSpread2, EventSex::All);
        build(vaSpread1, EventSex::Women);
        build(vaSpread4, EventSex::Men);
    });
    if (unrecognised.empty())
        return;
    QStringList numbers;
    for (int event : unrecognised)
        numbers << QString::number(event);
    ui::msgBox(QStringLiteral("種目または距離が判別できないため表に入らない競技があります。\r競技番号：") +
                   numbers.join(QStringLiteral("、")),
               ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("詳細結果印刷"));
}

} // namespace points
