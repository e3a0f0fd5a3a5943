#pragma once
// The rows of a query read one at a time as the statement steps, none of them kept: long
// read-only passes (lists of thousands of swimmers) pay neither a recordset's row store
// nor a copy of it. The values are those a snapshot recordset of the query gives.

#include "platform/dao/statement_handle.h"

#include <QByteArrayView>
#include <QStringList>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace dao {

class RowReader {
public:
    RowReader(RowReader&&) noexcept;
    RowReader& operator=(RowReader&&) noexcept;
    ~RowReader();

    // Steps to the next row; false after the last. 3420 once the database is closed.
    bool next();
    int columnCount() const { return static_cast<int>(names_.size()); }
    const QStringList& columnNames() const { return names_; }
    // A column of the current row; null field: a null QVariant.
    QVariant value(int column) const;

    // The current row read without a QVariant, for passes over tens of thousands of rows.
    enum class Storage { Null, Integer, Float, Text, Blob };
    Storage storage(int column) const;
    // A text column's UTF-8 bytes; valid until the next step.
    QByteArrayView utf8(int column) const;
    qint64 int64(int column) const;

private:
    friend class Database;
    RowReader(std::shared_ptr<detail::Connection> conn, const QString& sql, const QVariantList& params);

    std::shared_ptr<detail::Connection> conn_;
    QString sql_; // as SQLite runs it: the statement goes back to the connection under it
    std::unique_ptr<detail::Statement> statement_; // its own, so no other use resets it
    QStringList names_;
    std::vector<bool> boolean_;
    bool done_ = false;

    void checkColumn(int column) const;
};

} // namespace dao
