#pragma once
// How a transaction waits for the write lock another user holds. The program installs one
// waiter (its wait box with Cancel); without one, a lock still held after the engine's own
// short wait refuses the transaction at once. The waiter is asked only while this process
// holds no transaction, so nothing is held while the operator decides.

#include <QString>

#include <functional>

namespace dao {

class LockWaiter {
public:
    virtual ~LockWaiter() = default;
    // The lock is still held: shows `lockText` and pauses; false once the operator gave up.
    virtual bool stillWaiting(const QString& lockText) = 0;
    // The wait is over: the lock was taken or given up.
    virtual void finished() = 0;
};

// The process's waiter; nullptr removes it. The caller keeps it alive while installed.
void setLockWaiter(LockWaiter* waiter);
LockWaiter* lockWaiter();

// Runs `begin` until it takes the lock: while another user holds it (3260) and no
// transaction of this process is open, the waiter is asked between tries. The last refusal
// is thrown when there is no waiter, a transaction is open, or the operator gives up.
void beginWaitingForLock(const std::function<void()>& begin);

// Connections of this process inside a transaction.
int openTransactions();

} // namespace dao
