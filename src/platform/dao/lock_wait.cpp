#include "platform/dao/lock_wait.h"

#include "platform/dao/connection.h"
#include "platform/dao/dao_error.h"

namespace dao {

namespace {

LockWaiter* installed = nullptr;

// Tells the waiter the wait is over on every way out, once it was asked.
class WaitSession {
public:
    ~WaitSession()
    {
        if (asked_ != nullptr)
            asked_->finished();
    }
    bool wait(const QString& lockText)
    {
        LockWaiter* waiter = installed;
        if (waiter == nullptr)
            return false;
        if (asked_ == nullptr)
            asked_ = waiter;
        return waiter->stillWaiting(lockText);
    }

private:
    LockWaiter* asked_ = nullptr;
};

} // namespace

void setLockWaiter(LockWaiter* waiter) { installed = waiter; }
LockWaiter* lockWaiter() { return installed; }
int openTransactions() { return detail::Connection::openTransactions(); }

void beginWaitingForLock(const std::function<void()>& begin)
{
    WaitSession session;
    for (;;) {
        try {
            begin();
            return;
        } catch (const DaoError& refusal) {
            if (refusal.number() != err::LockedByOther || openTransactions() > 0 || !session.wait(refusal.text()))
                throw;
        }
    }
}

} // namespace dao
