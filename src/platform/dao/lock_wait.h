#pragma once
// How this process waits for a lock another user holds. The engine's own short wait comes
// first; a lock still held after it is shown by the one waiter the program installs (its wait
// box with Cancel) for as long as the operator lets it wait. Without a waiter the lock is
// refused at once. The waiter is asked while this process holds no transaction on a database
// other users write (a begin, a read, also inside a list's work-table transaction) or while the
// one held is committing, so that nothing of theirs is held while the operator decides.
//
// The waiter lets the program's events run while it shows the lock. Whatever they start
// meanwhile belongs to no waiting work: the connections the wait is about, and every one
// inside a transaction, refuse every begin, commit, close, statement and recordset
// (connection.h) for as long as the waiter is asked, and a second wait is refused at once; the
// waiting work's own tries go on between the asks.

#include "platform/dao/dao_error.h"
#include "platform/dao/statement_handle.h"

#include <QString>

#include <functional>
#include <span>

namespace dao {

class LockWaiter {
public:
    virtual ~LockWaiter() = default;
    // The lock is still held: shows `lockText` (the refusal's own wording) and pauses; false once
    // the operator gave up.
    virtual bool stillWaiting(const QString& lockText) = 0;
    // The wait is over: the lock was taken or given up.
    virtual void finished() = 0;
    // True while the operator has given up already on the work under way (the reads of a
    // screen's opening): a lock met now is refused at once, without any wait or question.
    virtual bool givesUpAtOnce() const { return false; }
};

// The process's waiter; nullptr removes it. The caller keeps it alive while installed.
void setLockWaiter(LockWaiter* waiter);
LockWaiter* lockWaiter();
// True when the installed waiter gives up at once.
bool givingUpAtOnce();

// True while the waiter is asked: the events it lets run are no part of the work that waits.
bool lockWaitUp();

// The connections a wait is about: the ones begun, read or committed.
using WaitedOn = std::span<detail::Connection* const>;

// Runs `begin` on the connections `waitedOn` until it takes the lock: while another user
// holds it (3260) and no transaction of this process is open, the waiter is asked between
// tries. The last refusal is thrown when there is no waiter, a transaction holds other users
// out, another wait is up, or the operator gives up.
void beginWaitingForLock(const std::function<void()>& begin, WaitedOn waitedOn);

// What meets the lock: a begin or a read, with nothing of this process held; or the commit
// of the transaction this process holds, held off by readers.
enum class LockWait { Free, Commit };

// After the engine's own wait ended in `refusal`: asks the waiter, then `retry`, until
// `retry` gets past the lock (true) or the operator gives up, when `refusal` is thrown. A
// free wait while a transaction of this process holds other users out, or any wait while
// another is up, throws at once. While the waiter is asked the engine's waits are short, so that the
// operator's Cancel is seen soon, and the connections `waitedOn` refuse all other use.
void waitPastLock(const DaoError& refusal, const std::function<bool()>& retry, WaitedOn waitedOn,
                  LockWait kind = LockWait::Free);

// Connections of this process inside a transaction.
int openTransactions();

} // namespace dao
