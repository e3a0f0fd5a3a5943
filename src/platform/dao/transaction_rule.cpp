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

void detail::Connection::refuseWriteOutsideTransaction(QStringView what, QStringView object) const
{
    if (!transactionsForWrites_ || level_ > 0)
        return;
    const QString detail = path_ + QStringLiteral(": ") + what.toString() + object.toString();
    if (refusedWriteWatch())
        refusedWriteWatch()(detail);
    throw DaoError(err::WriteOutsideTransaction, detail);
}

} // namespace dao
