#include "platform/dao/row_writer.h"

#include "platform/dao/connection.h"
#include "platform/dao/dao_error.h"

#include <sqlite3.h>

namespace dao {

RowWriter::RowWriter(std::shared_ptr<detail::Connection> conn, const QString& sql)
    : conn_(std::move(conn)), sql_(conn_->translate(sql)), statement_(conn_->takeStatement(sql_))
{
}

RowWriter::RowWriter(RowWriter&&) noexcept = default;
RowWriter& RowWriter::operator=(RowWriter&&) noexcept = default;
RowWriter::~RowWriter()
{
    if (conn_ != nullptr)
        conn_->giveBack(sql_, std::move(statement_));
}

int RowWriter::parameter(int position) const
{
    if (position < 0 || position >= sqlite3_bind_parameter_count(statement_->handle))
        throw DaoError(err::ItemNotFound, QString::number(position));
    return position + 1;
}

void RowWriter::setText(int position, QByteArrayView utf8)
{
    sqlite3_bind_text(statement_->handle, parameter(position), utf8.data() != nullptr ? utf8.data() : "",
                      static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void RowWriter::setInteger(int position, qint64 value)
{
    sqlite3_bind_int64(statement_->handle, parameter(position), value);
}

void RowWriter::setValue(int position, const QVariant& value)
{
    detail::bindValue(statement_->handle, parameter(position), value);
}

void RowWriter::run()
{
    if (!conn_->isOpen())
        throw DaoError(err::ObjectInvalid);
    conn_->runBound(*statement_);
}

} // namespace dao
