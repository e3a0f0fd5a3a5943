#pragma once
// Sharing between processes and computers: a lock file beside the database (Swim.mdb
// gets Swim.ldb, as the engine names its own) with open-file-description locks, which
// hold between processes and between connections of one process alike.
//
// Byte 0 is the database byte: a shared open holds a read lock on it, an exclusive open
// a write lock. Each table has four bytes further on: "deny" (any deny open), "read"
// (held by a deny-read open), "write" (held by a deny-write open) and "open" (read-locked
// by every ordinary open of the table). Others test the read byte before reading the
// table and the write byte before writing it; a deny open is refused while another
// holder has the table open at all. Where no deny open holds any of a table's bytes, an
// ordinary open read-locks all four in one call (no deny can be taken beside it then, so
// the table is known free without asking again); the deny bytes are given back if this
// holder denies the table itself. Byte 1 is read-locked by every holder waiting for the
// database's write lock, so that one about to take it afresh can let them go first.

#include <QHashFunctions>
#include <QString>

#include <fcntl.h>

#include <map>
#include <unordered_map>

namespace dao::detail {

class LockFile {
public:
    LockFile() = default;
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    static QString pathFor(const QString& databasePath);

    // Takes the database byte; throws 3006 (held exclusively by another), 3356 (an
    // exclusive open while others have it open) or 3045 (no lock file for an exclusive
    // open). A read-only open on media where no lock file can be made goes on unlocked.
    void lockDatabase(const QString& databasePath, bool exclusive, bool readOnly);
    void close();

    // True when another holder denies reading / writing the table. Inside a transaction
    // (`inTransaction`) a table found free is taken as free until the transaction ends: the
    // lock file is asked once per table a transaction, not before every statement.
    // `staysFree`, when given, tells whether a table found free is known to stay free until
    // freeMark() changes.
    bool readDenied(const QString& table, bool inTransaction = false, bool* staysFree = nullptr) const;
    bool writeDenied(const QString& table, bool inTransaction = false, bool* staysFree = nullptr) const;
    // The transaction ended: what it found free is asked again.
    void endTransaction() const;
    // A number that changes whenever a table known free here may no longer be: a caller that
    // found its tables free and staying free need not ask again while it stays the same.
    quint64 freeMark() const { return freeMark_; }

    // Marks the table open for one recordset (counted). With deny-read or deny-write it
    // takes the table's deny bytes and throws 3262 while another holder has a deny open
    // on the table or has it open at all; an ordinary open is never refused here.
    void openTable(const QString& table, bool denyRead, bool denyWrite);
    void closeTable(const QString& table, bool denyRead, bool denyWrite);

    // Marks this holder as waiting for the write lock, or no longer.
    void markWaiting(bool waiting);
    bool markedWaiting() const { return waiting_; }
    // True when another holder is marked waiting for the write lock.
    bool othersWaiting() const;

private:
    // What is known of a table's bytes. While this holder has the table open, another's
    // deny open is refused, so a table found free then stays free until it is closed
    // here: the lock file is asked once, not before every statement.
    struct TableState {
        long base = 0;
        bool readFree = false;
        bool writeFree = false;
        bool readFreeThisTransaction = false;
        bool writeFreeThisTransaction = false;
    };
    TableState& stateOf(const QString& name) const;
    bool denied(const QString& name, long byte, bool TableState::*known, bool TableState::*thisTransaction,
                bool* staysFree) const;
    bool holdsOpen(long base) const;
    bool heldByOther(long offset, short type = F_RDLCK) const;
    bool tryLock(long offset, short type, long length = 1) const;
    void unlock(long offset, long length = 1) const;
    void acquireCounted(long offset, short type = F_WRLCK);
    void releaseCounted(long offset);
    void denyTable(long base, bool denyRead, bool denyWrite);
    void releaseDeny(long base, bool denyRead, bool denyWrite);

    int fd_ = -1;
    bool exclusive_ = false; // nobody else has the database open: no table is denied
    bool waiting_ = false;
    std::map<long, int> counts_;
    std::map<long, bool> wholeSlots_; // by table: its ordinary open mark covers its deny bytes too
    // Walked whenever a table closes here or a transaction ends: a node per table walks in the
    // time of the tables known, where a hash of buckets walks every bucket.
    mutable std::unordered_map<QString, TableState> tables_;
    // The table stateOf() last gave: a recordset's open, its checks and its close ask for the
    // same one in turn. Its state stays in place until tables_ is cleared.
    mutable QString lastName_;
    mutable TableState* last_ = nullptr;
    mutable quint64 freeMark_ = 1;
};

} // namespace dao::detail
