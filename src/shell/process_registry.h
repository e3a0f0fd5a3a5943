#pragma once
// The process registry ProcMgr.mdb: per meet, how many processes of one kind (result
// system, backup, restore) work on it, so that different kinds keep apart across
// computers. Every operation opens the file and closes it again before it returns; a
// registration holds the table with deny-read and deny-write for one read-and-update.

#include "shell/wait_box.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace shell {

enum class ProcKind : short { None = 0, Result = 1, Backup = 2, Restore = 3 };

// Results of a registration.
inline constexpr short kProcRegistered = 0;
inline constexpr short kProcCancelled = 1;
inline constexpr short kProcInvalid = -1;
inline constexpr short kProcFailed = 2; // the registry could not be used; the caller must not go on

struct ProcRow {
    short kind = 0;
    short count = 0;
};

// Folder of the registry: in network mode the meet-data root (DB_Path), else the
// program folder's Database folder.
QString FNC_ProcMgrDir(bool network, const QString& dbPath, const QString& programDir);
QString FNC_ProcMgrPath(const QString& folder);

// A random multiple of step from minimum to maximum, both included.
short FNC_RandomWait(short minimum, short maximum, short step);

// How the registry waits and how long it keeps trying where nobody is asked.
struct RegistryPacing {
    std::function<void(int)> sleep; // milliseconds; events are let run before it
    int silentRetries = 20;         // a held row that cannot be updated, a failing delete
};
RegistryPacing defaultPacing();

// Another terminal or computer holds the file, or for a moment one of its tables, for its
// own step: worth waiting for.
bool isLockContention(int number);
// Shows in the box that a lock is waited for (its text on the status line) and pauses
// before the next try; false once the operator has pressed Cancel.
bool waitOutLock(WaitBoxSession& box, const QString& lockText, const RegistryPacing& pacing);

short FNC_ProcTorokuPath(WaitBox& box, const QString& registryPath, short meetNo, short kind, bool exclusive,
                         const RegistryPacing& pacing = defaultPacing());
void SUB_ProcKaijoPath(WaitBox& box, const QString& registryPath, short meetNo, short kind,
                       const RegistryPacing& pacing = defaultPacing());
// The worker of both: applies +1 or -1 to the meet's row under the table lock.
short FNC_ProcCountSet(WaitBox& box, const QString& registryPath, short meetNo, short kind, short change,
                       bool exclusive, const RegistryPacing& pacing);
// Reads a meet's row without locking; 0 when read, 1 when it cannot be opened or has no row.
short FNC_ProcInfoGet(const QString& registryPath, short meetNo, ProcRow& row);
// Every meet's row in one read without locking (the monitor); empty when the registry
// cannot be read at this moment.
std::optional<std::map<short, ProcRow>> readAllRows(const QString& registryPath);
// True when the file opens read-only and holds the table ProcMgr.
bool registryOpens(const QString& registryPath);
// Deletes the meet's row, or every row for meet 0. False (after its message) when the
// registry cannot be opened or the rows stay held.
bool SUB_ProcDelete(const QString& registryPath, short meetNo, const RegistryPacing& pacing = defaultPacing());

// The wait line shown for the kind found in a meet's row.
QString waitMessageForKind(short kind);

// Registers for the lifetime of the object when the registration succeeded.
class ProcRegistration {
public:
    ProcRegistration(WaitBox& box, QString registryPath, short meetNo, ProcKind kind, bool exclusive,
                     RegistryPacing pacing = defaultPacing());
    ~ProcRegistration();
    ProcRegistration(const ProcRegistration&) = delete;
    ProcRegistration& operator=(const ProcRegistration&) = delete;
    short result() const { return result_; }
    bool registered() const { return result_ == kProcRegistered; }

private:
    WaitBox& box_;
    QString path_;
    short meetNo_;
    ProcKind kind_;
    RegistryPacing pacing_;
    short result_;
};

} // namespace shell
