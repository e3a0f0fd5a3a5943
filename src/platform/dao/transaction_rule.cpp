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

void detail::Connection::refuseWriteOutsideTransaction(const QString& what) const
{
    if (!transactionsForWrites_ || level_ > 0)
        return;
    const QString detail = path_ + QStringLiteral(": ") + what;
    if (refusedWriteWatch())
        refusedWriteWatch()(detail);
    throw DaoError(err::WriteOutsideTransaction, detail);
}

} // namespace dao
