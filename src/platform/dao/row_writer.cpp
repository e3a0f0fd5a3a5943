/*
 * Binds values by position to one prepared write and runs it, again and again if wanted. Texts
 * that fit are copied into texts_ and bound where they lie, so that room must stay untouched until
 * run() ends and empties it. The destructor hands the statement back to the connection.
 */
#include "platform/dao/row_writer.h"

#include "platform/dao/connection.h"
#include "platform/dao/dao_error.h"

#include <sqlite3.h>

#include <cstring>

namespace dao {

RowWriter::RowWriter(std::shared_ptr<detail::Connection> conn, const QString& sql)
    : conn_(std::move(conn)), sql_(conn_->translate(sql)), statement_(conn_->takeStatement(sql_)),
      parameters_(sqlite3_bind_parameter_count(statement_->handle)), texts_(std::make_unique<detail::BoundTextRoom>())
{
}

RowWriter::RowWriter(RowWriter&&) noexcept = default;
RowWriter& RowWriter::operator=(RowWriter&&) noexcept = default;
RowWriter::~RowWriter()
{
    // Runs before the members are destroyed, so texts_ still exists while bindings may point into
    // it.
    if (conn_ != nullptr)
        conn_->giveBack(sql_, std::move(statement_)); // its bindings cleared, none left in texts_
}

int RowWriter::parameter(int position) const
{
    // Positions count from 0, SQLite's parameters from 1: with 3 parameters, position 2 becomes 3
    // and position 3 throws.
    if (position < 0 || position >= parameters_)
        throw DaoError(err::ItemNotFound, QString::number(position));
    return position + 1;
}

void RowWriter::setText(int position, QByteArrayView utf8)
{
    const int index = parameter(position);
    if (texts_->left() >= utf8.size() && !utf8.isEmpty()) {
        char* const start = texts_->free();
        std::memcpy(start, utf8.data(), static_cast<size_t>(utf8.size()));
        texts_->use(start + utf8.size());
        // SQLITE_STATIC makes SQLite keep the pointer without copying.
        sqlite3_bind_text(statement_->handle, index, start, static_cast<int>(utf8.size()), SQLITE_STATIC);
        return;
    }
    // Texts too long for the room, and empty ones, are copied by SQLite, as the caller's bytes may
    // be gone before run(). A null pointer would bind NULL, so "" stands in to keep an empty text.
    sqlite3_bind_text(statement_->handle, index, utf8.data() != nullptr ? utf8.data() : "", static_cast<int>(utf8.size()),
                      SQLITE_TRANSIENT);
}

void RowWriter::setInteger(int position, qint64 value)
{
    sqlite3_bind_int64(statement_->handle, parameter(position), value);
}

void RowWriter::setValue(int position, const QVariant& value)
{
    detail::bindValue(statement_->handle, parameter(position), value, texts_.get());
}

void RowWriter::run()
{
    if (!conn_->isOpen())
        throw DaoError(err::ObjectInvalid);
    // However the run ends, its bindings are cleared: the room is free again.
    struct Emptied {
        detail::BoundTextRoom& room;
        ~Emptied() { room.empty(); }
    } emptied{*texts_};
    conn_->runBound(*statement_);
}

} // namespace dao
