#include "platform/dao/lock_file.h"

#include "platform/dao/dao_error.h"
#include "platform/dao/jet_text.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace dao::detail {
namespace {

constexpr long kDatabaseByte = 0;
constexpr long kWaitingByte = 1;
constexpr long kTableBase = 1024;
constexpr long kTableSlots = 1 << 20;
constexpr long kSlotBytes = 4;
constexpr long kReadByte = 1;
constexpr long kWriteByte = 2;
constexpr long kOpenByte = 3;

long tableOffset(const QString& table)
{
    // FNV-1a over the folded name: one slot of four bytes per table.
    uint32_t h = 2166136261u;
    for (char c : jet::fieldKey(table).toUtf8()) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return kTableBase + static_cast<long>(h % kTableSlots) * kSlotBytes;
}

struct flock lockRequest(long offset, short type, long length = 1)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = length;
    fl.l_pid = 0;
    return fl;
}

// The lock file must be writable by everyone who may write the database: it takes the
// database file's group and read and write bits, whatever the umask of its creator.
void shareLikeDatabase(int fd, const QByteArray& databasePath)
{
    struct stat database {};
    struct stat lock {};
    if (::stat(databasePath.constData(), &database) != 0 || ::fstat(fd, &lock) != 0 || lock.st_uid != ::geteuid())
        return;
    if (lock.st_gid != database.st_gid && ::fchown(fd, static_cast<uid_t>(-1), database.st_gid) != 0) {
        // not a member of the database's group: the mode below still lets the others in
    }
    const mode_t wanted = database.st_mode & 0666;
    if ((lock.st_mode & 07777) != wanted && ::fchmod(fd, wanted) != 0) {
        // a file system without modes: nothing to follow
    }
}

} // namespace

LockFile::~LockFile() { close(); }

QString LockFile::pathFor(const QString& databasePath)
{
    const QFileInfo info(databasePath);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".ldb"));
}

void LockFile::lockDatabase(const QString& databasePath, bool exclusive, bool readOnly)
{
    close();
    const QString lockPath = pathFor(databasePath);
    const QByteArray path = lockPath.toLocal8Bit();
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ >= 0)
        shareLikeDatabase(fd_, databasePath.toLocal8Bit());
    else if (readOnly)
        fd_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        if (exclusive)
            throw DaoError(err::FileInUse, databasePath);
        // Writing unlocked would let this terminal run beside an exclusive holder.
        if (!readOnly)
            throw DaoError::withText(err::LockFileDenied,
                           errorText(err::LockFileDenied) + QStringLiteral(" (") + lockPath + QStringLiteral(")"));
        return; // read-only media: nobody can write there, so nothing to keep apart
    }
    const short type = exclusive ? F_WRLCK : F_RDLCK;
    if (tryLock(kDatabaseByte, type)) {
        exclusive_ = exclusive;
        return;
    }
    struct flock probe = lockRequest(kDatabaseByte, F_WRLCK);
    const bool otherExclusive = ::fcntl(fd_, F_OFD_GETLK, &probe) == 0 && probe.l_type == F_WRLCK;
    close();
    if (!exclusive || otherExclusive)
        throw DaoError(err::DbExclusive, databasePath);
    throw DaoError(err::DbOpenedByOthers, databasePath);
}

void LockFile::close()
{
    if (fd_ >= 0)
        ::close(fd_); // closing the description drops every lock it holds
    fd_ = -1;
    exclusive_ = false;
    waiting_ = false;
    counts_.clear();
    wholeSlots_.clear();
    last_ = nullptr;
    tables_.clear();
    ++freeMark_;
}

void LockFile::markWaiting(bool waiting)
{
    if (fd_ < 0 || waiting == waiting_)
        return;
    if (waiting)
        waiting_ = tryLock(kWaitingByte, F_RDLCK);
    else {
        unlock(kWaitingByte);
        waiting_ = false;
    }
}

bool LockFile::othersWaiting() const
{
    return !exclusive_ && heldByOther(kWaitingByte, F_WRLCK);
}

bool LockFile::tryLock(long offset, short type, long length) const
{
    struct flock fl = lockRequest(offset, type, length);
    return ::fcntl(fd_, F_OFD_SETLK, &fl) == 0;
}

void LockFile::unlock(long offset, long length) const
{
    struct flock fl = lockRequest(offset, F_UNLCK, length);
    ::fcntl(fd_, F_OFD_SETLK, &fl);
}

bool LockFile::heldByOther(long offset, short type) const
{
    if (fd_ < 0)
        return false;
    struct flock probe = lockRequest(offset, type);
    return ::fcntl(fd_, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

LockFile::TableState& LockFile::stateOf(const QString& name) const
{
    if (last_ != nullptr && lastName_ == name)
        return *last_;
    auto it = tables_.find(name);
    if (it == tables_.end())
        it = tables_.emplace(name, TableState{tableOffset(name)}).first;
    lastName_ = name;
    last_ = &it->second;
    return it->second;
}

bool LockFile::holdsOpen(long base) const
{
    for (const long byte : {base, base + kOpenByte}) {
        const auto it = counts_.find(byte);
        if (it != counts_.end() && it->second > 0)
            return true;
    }
    return false;
}

bool LockFile::denied(const QString& name, long byte, bool TableState::*known, bool TableState::*thisTransaction,
                      bool* staysFree) const
{
    bool free = true;
    if (!exclusive_) {
        TableState& t = stateOf(name);
        if (!(t.*known) && (thisTransaction == nullptr || !(t.*thisTransaction))) {
            if (heldByOther(t.base + byte))
                return true;
            t.*known = holdsOpen(t.base);
            if (thisTransaction != nullptr)
                t.*thisTransaction = true;
        }
        free = t.*known || (thisTransaction != nullptr && t.*thisTransaction);
    }
    if (staysFree != nullptr)
        *staysFree = free;
    return false;
}

bool LockFile::readDenied(const QString& table, bool inTransaction, bool* staysFree) const
{
    return denied(table, kReadByte, &TableState::readFree, inTransaction ? &TableState::readFreeThisTransaction : nullptr,
                  staysFree);
}

bool LockFile::writeDenied(const QString& table, bool inTransaction, bool* staysFree) const
{
    return denied(table, kWriteByte, &TableState::writeFree, inTransaction ? &TableState::writeFreeThisTransaction : nullptr,
                  staysFree);
}

void LockFile::endTransaction() const
{
    ++freeMark_;
    for (auto& [name, t] : tables_)
        t.readFreeThisTransaction = t.writeFreeThisTransaction = false;
}

void LockFile::acquireCounted(long offset, short type)
{
    if (counts_[offset]++ == 0 && !tryLock(offset, type)) {
        counts_[offset] = 0;
        throw DaoError(err::TableLockRefused);
    }
}

void LockFile::releaseCounted(long offset)
{
    auto it = counts_.find(offset);
    if (it == counts_.end() || it->second == 0)
        return;
    if (--it->second != 0)
        return;
    const long base = kTableBase + (offset - kTableBase) / kSlotBytes * kSlotBytes;
    if (offset == base + kOpenByte && std::exchange(wholeSlots_[base], false))
        unlock(base, kSlotBytes);
    else
        unlock(offset);
    // Closed here: what was found of the table's bytes no longer holds.
    if (offset >= kTableBase && !holdsOpen(base)) {
        ++freeMark_;
        for (auto& [name, t] : tables_)
            if (t.base == base)
                t.readFree = t.writeFree = false;
    }
}

void LockFile::denyTable(long base, bool denyRead, bool denyWrite)
{
    // An ordinary open's mark over the whole slot gives the deny bytes back first: the deny
    // locks taken next are this holder's own, released alone.
    if (std::exchange(wholeSlots_[base], false))
        unlock(base, kOpenByte);
    // Whoever holds a table's read or write byte also holds its deny byte, so once the
    // deny byte is ours the other two are free.
    acquireCounted(base);
    if (denyRead)
        acquireCounted(base + kReadByte);
    if (denyWrite)
        acquireCounted(base + kWriteByte);
}

void LockFile::releaseDeny(long base, bool denyRead, bool denyWrite)
{
    if (denyRead)
        releaseCounted(base + kReadByte);
    if (denyWrite)
        releaseCounted(base + kWriteByte);
    releaseCounted(base);
}

void LockFile::openTable(const QString& table, bool denyRead, bool denyWrite)
{
    if (fd_ < 0)
        return;
    TableState& state = stateOf(table);
    const long base = state.base;
    if (!denyRead && !denyWrite) {
        int& opens = counts_[base + kOpenByte];
        if (opens > 0) {
            ++opens;
            return;
        }
        // Read-locked over the whole slot in one call where no deny open holds any of it: the
        // table is marked open, and it is known that no other holder denies reading or
        // writing it, nor can while the mark stands (a deny takes a write lock there).
        if (!holdsOpen(base) && tryLock(base, F_RDLCK, kSlotBytes)) {
            opens = 1;
            wholeSlots_[base] = true;
            state.readFree = state.writeFree = true;
            return;
        }
        acquireCounted(base + kOpenByte, F_RDLCK); // only a write lock conflicts, and none is taken
        return;
    }
    denyTable(base, denyRead, denyWrite);
    // Checked after the deny bytes are ours: an ordinary open that comes later sees them.
    if (heldByOther(base + kOpenByte, F_WRLCK)) {
        releaseDeny(base, denyRead, denyWrite);
        throw DaoError(err::TableLockRefused, table);
    }
}

void LockFile::closeTable(const QString& table, bool denyRead, bool denyWrite)
{
    if (fd_ < 0)
        return;
    const long base = stateOf(table).base;
    if (!denyRead && !denyWrite)
        releaseCounted(base + kOpenByte);
    else
        releaseDeny(base, denyRead, denyWrite);
}

} // namespace dao::detail
