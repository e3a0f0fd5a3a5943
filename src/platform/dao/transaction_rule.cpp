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
    if (waitedOn_)
        refuseWhileWaitedOn(false);
    if (level_ > 0)
        throw endedByEngine();
    const QString detail = path_ + QStringLiteral(": ") + what.toString() + object.toString();
    if (refusedWriteWatch())
        refusedWriteWatch()(detail);
    throw DaoError(err::WriteOutsideTransaction, detail);
}

} // namespace dao
