#include "reports/work_table.h"

#include "common/db_tools.h"
#include "common/swgene.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace reports {

WorkTable::WorkTable(const QString& table)
{
    swgene::gPrintDB->beginTrans();
    open_ = true;
    SUB_PrintTableClear(table);
    rs_ = swgene::gPrintDB->openRecordset(table, dao::RecordsetType::Table, dao::RecordsetOption::DenyWrite);
    QStringList columns, marks;
    for (int i = 0; i < rs_.fieldCount(); ++i) {
        columns << u'[' + rs_.fieldName(i) + u']';
        marks << QStringLiteral("?");
    }
    insert_ = QStringLiteral("INSERT INTO [") + table + QStringLiteral("] (") + columns.join(u',') +
              QStringLiteral(") VALUES (") + marks.join(u',') + u')';
}

WorkTable::~WorkTable()
{
    if (!open_)
        return;
    try {
        if (rs_.isOpen())
            rs_.close();
        swgene::gPrintDB->rollback();
    } catch (const dao::DaoError&) {
        // the fill's own error is the one reported
    }
}

void WorkTable::add(const WorkRow& row)
{
    QVariantList values(rs_.fieldCount());
    for (const auto& [column, value] : row) {
        if (column < 1 || column > values.size())
            throw std::out_of_range("the work table has no column " + std::to_string(column));
        values[column - 1] = value;
    }
    swgene::gPrintDB->execute(insert_, values);
}

void WorkTable::addAll(const std::vector<WorkRow>& rows)
{
    constexpr size_t kRowsPerStatement = 100;
    const int columns = rs_.fieldCount();
    const QString oneRow = u'(' + QStringLiteral("?,").repeated(columns).chopped(1) + u')';
    for (size_t first = 0; first < rows.size(); first += kRowsPerStatement) {
        const size_t count = std::min(kRowsPerStatement, rows.size() - first);
        QVariantList values(static_cast<qsizetype>(count) * columns);
        for (size_t r = 0; r < count; ++r)
            for (const auto& [column, value] : rows[first + r]) {
                if (column < 1 || column > columns)
                    throw std::out_of_range("the work table has no column " + std::to_string(column));
                values[static_cast<qsizetype>(r) * columns + column - 1] = value;
            }
        QStringList tuples;
        for (size_t r = 0; r < count; ++r)
            tuples << oneRow;
        swgene::gPrintDB->execute(insert_.left(insert_.indexOf(QStringLiteral(" VALUES ")) + 8) + tuples.join(u','),
                                  values);
    }
}

void WorkTable::addByPosition(const WorkRow& row)
{
    WorkRow numbered;
    for (const auto& [position, value] : row)
        numbered.emplace_hint(numbered.end(), position + 1, value);
    add(numbered);
}

void WorkTable::finish()
{
    rs_.close();
    swgene::gPrintDB->commitTrans();
    open_ = false;
}

std::vector<MapRow> readMeetRows(const QString& sql, const QVariantList& params)
{
    dao::Recordset rs = swgene::gDB->openRecordset(sql, dao::RecordsetType::Snapshot, 0, params);
    std::vector<MapRow> rows = readAll(rs);
    rs.close();
    return rows;
}

std::vector<MapRow> readAll(dao::Recordset& rs)
{
    std::vector<MapRow> rows;
    const int columns = rs.fieldCount();
    const auto positions = std::make_shared<QHash<QString, qsizetype>>();
    for (int c = 0; c < columns; ++c)
        positions->insert(rs.fieldName(c), c); // a repeated name reads as its last column
    for (; !rs.eof(); rs.moveNext()) {
        QList<QVariant> values;
        values.reserve(columns);
        for (int c = 0; c < columns; ++c)
            values.append(rs.field(c));
        rows.emplace_back(positions, std::move(values));
    }
    return rows;
}

} // namespace reports
