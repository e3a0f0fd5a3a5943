#pragma once
// The rows the report fills read and write. A source row gives a column's value by name
// (a recordset's current row, or a plain map in tests); a work row collects the values a
// fill writes, by column position, before they are stored in the work table.

#include <QHash>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>

namespace dao {
class Recordset;
}

namespace reports {

class SourceRow {
public:
    virtual ~SourceRow() = default;
    // The column's value; null when blank. Throws when the row has no such column.
    virtual QVariant value(const QString& name) const = 0;
    // The value through FNC_FieldConv.
    int integer(const QString& name) const;              // blank 0
    QString text(const QString& name) const;             // blank ""
    QString fixed(const QString& name, int bytes) const; // cut or padded
    QString rightAligned(const QString& name, int bytes) const;
};

// The current row of a recordset.
class RecordsetRow : public SourceRow {
public:
    explicit RecordsetRow(const dao::Recordset& rs) : rs_(rs) {}
    QVariant value(const QString& name) const override;

private:
    const dao::Recordset& rs_;
};

// Values by name; a name the map lacks reads as null.
class MapRow : public SourceRow {
public:
    // Positions of the values by column name. Rows read from one query share one, so a
    // long list costs a value list per row rather than a hash.
    using Columns = std::shared_ptr<QHash<QString, qsizetype>>;

    MapRow() = default;
    MapRow(std::initializer_list<std::pair<QString, QVariant>> values);
    MapRow(Columns columns, QList<QVariant> values) : columns_(std::move(columns)), values_(std::move(values)) {}
    QVariant value(const QString& name) const override;
    void set(const QString& name, const QVariant& v);

private:
    Columns columns_;
    QList<QVariant> values_;
};

// Values a fill writes into one work row, by column number. Start and entry lists number
// their columns from 1 (フィールド1); the row field helpers use 0-based positions.
using WorkRow = std::map<int, QVariant>;

// Writes the values into the current new or edited row of the recordset by position.
void writeByPosition(dao::Recordset& rs, const WorkRow& row);

} // namespace reports
