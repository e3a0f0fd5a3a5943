#include "platform/dao/lock_wait.h"

#include "platform/dao/connection.h"

namespace dao {

namespace {

LockWaiter* installed = nullptr;
// The waiter is being asked: the events it lets run are not the waiting work.
bool asking = false;

// For the length of one call into the waiter: the wait is up, and the connections it is about,
// with every one inside a transaction of this process, refuse whatever the events start on them.
class Asking {
public:
    explicit Asking(WaitedOn waitedOn) : setAside_(detail::setFirstRowsAside())
    {
        asking = true;
        detail::Connection::hold(waitedOn, QStringLiteral("他の処理がロックの解除を待っています"));
    }
    ~Asking()
    {
        detail::Connection::release();
        asking = false;
        detail::takeFirstRowsBack(setAside_);
    }
    Asking(const Asking&) = delete;
    Asking& operator=(const Asking&) = delete;

private:
    FirstRowsReadLate* setAside_; // the waiting procedure's unread tables are not the events'
};

// Tells the waiter the wait is over on every way out, once it was asked.
class WaitSession {
public:
    explicit WaitSession(WaitedOn waitedOn) : waitedOn_(waitedOn) {}
    ~WaitSession()
    {
        if (asked_ == nullptr)
            return;
        // Closing the box lets events run too.
        const Asking closing(waitedOn_);
        asked_->finished();
    }
    WaitSession(const WaitSession&) = delete;
    WaitSession& operator=(const WaitSession&) = delete;
    bool wait(const QString& lockText)
    {
        LockWaiter* waiter = installed;
        if (waiter == nullptr)
            return false;
        if (asked_ == nullptr)
            asked_ = waiter;
        const Asking asked(waitedOn_);
        return waiter->stillWaiting(lockText);
    }

private:
    WaitedOn waitedOn_;
    LockWaiter* asked_ = nullptr;
};

} // namespace

void setLockWaiter(LockWaiter* waiter) { installed = waiter; }
LockWaiter* lockWaiter() { return installed; }
bool givingUpAtOnce() { return installed != nullptr && installed->givesUpAtOnce(); }
int openTransactions() { return detail::Connection::openTransactions(); }
bool lockWaitUp() { return asking; }

void waitPastLock(const DaoError& refusal, const std::function<bool()>& retry, WaitedOn waitedOn, LockWait kind)
{
    // One wait at a time: work the events start during a wait is refused, never waits itself.
    // A transaction on a database others write holds them out: no operator decides meanwhile.
    // One on this process's own work files (a list's work table) holds no one.
    if (asking || (kind == LockWait::Free && detail::Connection::holdsOthersOut()))
        throw refusal;
    if (givingUpAtOnce())
        throw refusal;
    WaitSession session(waitedOn);
    const detail::ShortBusyWaits whileAsked;
    // The status line shows the refusal's own wording, without the engine's message after it.
    while (session.wait(refusal.generalText()))
        if (retry())
            return;
    throw refusal;
}

void beginWaitingForLock(const std::function<void()>& begin, WaitedOn waitedOn)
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
        }, waitedOn);
    }
}

} // namespace dao
