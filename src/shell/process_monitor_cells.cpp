/*
 * Turns a registry row into the monitor's three display texts.
 */
#include "shell/process_monitor_cells.h"

namespace shell {

MonitorCells monitorCells(const ProcRow& row)
{
    static const QString labels[] = {QString(), QStringLiteral("rarivi"), QStringLiteral("バックアップ"),
                                     QStringLiteral("リストア")};
    MonitorCells cells{QStringLiteral("（未使用）"), QString(), QString()};
    if (row.kind != 0) {
        cells.usage = QStringLiteral("使用中");
        cells.count = QString::number(row.count);
    }
    // Independent of the usage test: kind 0 has an empty label, while kind 4 shows as in use with
    // （その他）.
    cells.kind = row.kind >= 0 && row.kind <= 3 ? labels[row.kind] : QStringLiteral("（その他）");
    return cells;
}

} // namespace shell
