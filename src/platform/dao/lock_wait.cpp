#include "platform/dao/lock_wait.h"

#include "platform/dao/connection.h"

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
bool givingUpAtOnce() { return installed != nullptr && installed->givesUpAtOnce(); }
int openTransactions() { return detail::Connection::openTransactions(); }

void waitPastLock(const DaoError& refusal, const std::function<bool()>& retry, LockWait kind)
{
    if (kind == LockWait::Free && openTransactions() > 0)
        throw refusal;
    if (givingUpAtOnce())
        throw refusal;
    WaitSession session;
    const detail::ShortBusyWaits whileAsked;
    // The status line shows the refusal's own wording, without the engine's message after it.
    while (session.wait(refusal.generalText()))
        if (retry())
            return;
    throw refusal;
}

void beginWaitingForLock(const std::function<void()>& begin)
{
    try {
        begin();
    } catch (const DaoError& refusal) {
        if (refusal.number() != err::LockedByOther)
            throw;
        waitPastLock(refusal, [&] {
            try {
                begin();
                return true;
            } catch (const DaoError& again) {
                if (again.number() != err::LockedByOther)
                    throw;
                return false;
            }
        });
    }
}

} // namespace dao
