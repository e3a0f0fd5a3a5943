#pragma once
// The rows a report prints: the work table's column names and its rows, read whole into
// memory when the print runs (the screens empty the table as soon as the print returns).

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace report {

struct RowTable {
    QStringList columns;
    std::vector<std::vector<QVariant>> rows; // each row holds one value per column

    // Index of a column, found without regard to letter case or character width
    // ("フィールド１" finds "フィールド1"); -1 when the table has no such column.
    int columnIndex(const QString& name) const;

    // Sorts the rows by the given columns, ascending, keeping the stored order among equals.
    // Null sorts first, then numbers (also texts that read as numbers) by value, then the
    // other texts.
    void sortBy(const std::vector<int>& columnIndexes);
};

// Key under which two column names are the same column.
QString columnKey(const QString& name);
inline bool columnKeyEquals(const QString& a, const QString& b) { return columnKey(a) == columnKey(b); }

// Where the print action reads its work table from.
class RowSource {
public:
    virtual ~RowSource() = default;
    // Every row of the table in stored order. Throws ReportError (DataUnreadable).
    virtual RowTable read(const QString& table) = 0;
};

// A row source over tables held in memory; used by tests and by callers that build rows directly.
class MemoryRowSource : public RowSource {
public:
    void add(const QString& table, RowTable rows);
    RowTable read(const QString& table) override;

private:
    std::vector<std::pair<QString, RowTable>> tables_;
};

} // namespace report
