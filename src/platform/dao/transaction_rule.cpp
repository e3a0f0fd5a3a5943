/*
 * Chooses the error for a write that may not go ahead, the state of the connection deciding which
 * one is thrown.
 */
#include "platform/dao/transaction_rule.h"

#include "platform/dao/connection.h"
#include "platform/dao/dao_error.h"

namespace dao {
namespace {

std::function<void(const QString&)>& refusedWriteWatch()
{
    static std::function<void(const QString&)> watch;
    return watch;
}

} // namespace

void setRefusedWriteWatch(std::function<void(const QString& what)> watch) { refusedWriteWatch() = std::move(watch); }

void detail::Connection::refuseWrite(QStringView what, QStringView object) const
{
    if (held_)
        refuseWhileHeld(false);
    if (endedUnderCaller())
        throw endedByEngine();
    // An open level means the write is not outside a transaction, so this case throws before the
    // watch, which hears only of writes made with no level open.
    if (level_ > 0)
        throw DaoError(err::WriteBesideAnotherDatabase, path_ + QStringLiteral(": ") + what.toString() + object.toString());
    const QString detail = path_ + QStringLiteral(": ") + what.toString() + object.toString();
    if (refusedWriteWatch())
        refusedWriteWatch()(detail);
    throw DaoError(err::WriteOutsideTransaction, detail);
}

} // namespace dao
