/*
 * Steps a prepared statement and reads columns straight from its current row, keeping no rows. The
 * constructor takes the statement from the connection and binds it; next() must return true before
 * a column is read, and the destructor gives the statement back. Once done_ is set, next() stays
 * false and column reads throw.
 */
#include "platform/dao/row_reader.h"

#include "platform/dao/connection.h"
#include "platform/dao/dao_error.h"

#include <sqlite3.h>

namespace dao {

RowReader::RowReader(std::shared_ptr<detail::Connection> conn, const QString& sql, const QVariantList& params)
    : conn_(std::move(conn)), sql_(conn_->translate(sql)), statement_(conn_->takeStatement(sql_))
{
    conn_->checkTableLocks(*statement_);
    sqlite3_stmt* s = statement_->handle;
    detail::bindAll(s, params);
    // The column lists kept with the statement hold only for the re-prepare count they were read
    // at: after a schema change SQLite may compile it again, so a kept 0 against a current 1
    // rebuilds them.
    if (const int prepared = sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0);
        statement_->readerPrepared != prepared) {
        statement_->readerNames.clear();
        statement_->readerBoolean.clear();
        const int count = sqlite3_column_count(s);
        for (int c = 0; c < count; ++c) {
            statement_->readerNames.append(QString::fromUtf8(sqlite3_column_name(s, c)));
            statement_->readerBoolean.push_back(detail::declaredBoolean(s, c));
        }
        statement_->readerPrepared = prepared;
    }
    names_ = statement_->readerNames;
    boolean_ = statement_->readerBoolean;
}

RowReader::RowReader(RowReader&&) noexcept = default;
RowReader& RowReader::operator=(RowReader&&) noexcept = default;
RowReader::~RowReader()
{
    // A moved-from reader has a null conn_ and no statement to return.
    if (conn_ != nullptr)
        conn_->giveBack(sql_, std::move(statement_));
}

bool RowReader::next()
{
    if (!conn_->isOpen())
        throw DaoError(err::ObjectInvalid);
    if (done_)
        return false;
    const int rc = conn_->step(statement_->handle);
    if (rc == SQLITE_ROW)
        return true;
    // Set before raise(), so a failed step ends the reader too; stepping after the reset would
    // start the query again.
    done_ = true;
    sqlite3_reset(statement_->handle); // the read lock goes with the last row
    if (rc != SQLITE_DONE)
        conn_->raise(rc);
    return false;
}

void RowReader::checkColumn(int column) const
{
    // With 3 columns, 0 to 2 pass and 3 is ItemNotFound; after the end every column is
    // NoCurrentRecord.
    if (done_ || column < 0 || column >= columnCount())
        throw DaoError(done_ ? err::NoCurrentRecord : err::ItemNotFound, QString::number(column));
}

QVariant RowReader::value(int column) const
{
    checkColumn(column);
    return detail::columnValue(statement_->handle, column, boolean_[static_cast<size_t>(column)]);
}

// The type of this row's value, not the column's declared one. Ask before utf8(), whose conversion
// can leave the type undefined.
RowReader::Storage RowReader::storage(int column) const
{
    checkColumn(column);
    switch (sqlite3_column_type(statement_->handle, column)) {
    case SQLITE_NULL: return Storage::Null;
    case SQLITE_INTEGER: return Storage::Integer;
    case SQLITE_FLOAT: return Storage::Float;
    case SQLITE_BLOB: return Storage::Blob;
    default: return Storage::Text;
    }
}

QByteArrayView RowReader::utf8(int column) const
{
    checkColumn(column);
    // Fetched before the byte count, because converting to UTF-8 can change the length.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_->handle, column));
    return {text, sqlite3_column_bytes(statement_->handle, column)};
}

qint64 RowReader::int64(int column) const
{
    checkColumn(column);
    return sqlite3_column_int64(statement_->handle, column);
}

} // namespace dao
