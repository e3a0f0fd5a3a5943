/*
 * Wraps the system's SQLite file layer to learn the schema cookie from reads the engine makes
 * anyway, without a statement or an extra read call. The engine opens its file through
 * watchedOpen(), which places the real file behind a WatchedFile; lock calls then count read
 * transactions, and note() picks the format and cookie out of header bytes as they pass.
 * lastRead() reports the count, and the cookie only if it was read in the latest of those
 * transactions. Other calls are forwarded unchanged. A connection must be opened with the name
 * from headerWatchingVfs() for any of this to apply.
 */
#include "platform/dao/header_watch.h"

#include <cstdint>
#include <cstring>
#include <mutex>

namespace dao::detail {
namespace {

// Set in registerOnce() before the watching layer is registered, so the forwarding functions use
// it without a null check.
sqlite3_vfs* systemVfs = nullptr;

// The header bytes the watch reads: 18 and 19 the file format's versions (1: a rollback
// journal, whose commits the header shows), 40 to 43 the schema cookie.
constexpr sqlite3_int64 kFormatAt = 18;
constexpr sqlite3_int64 kCookieAt = 40;
// The engine's look at the change counter as its read transaction begins.
constexpr sqlite3_int64 kCounterAt = 24;
// Bytes 24 to 39, ending exactly where the cookie starts at 40: four more bytes in the same read
// are enough to bring it along.
constexpr int kCounterBytes = 16;

// The engine allocates this as raw memory and runs no constructor, so watchedOpen() must set each
// field; a new field needs its start value there. `base` must stay the first member, since the
// engine's sqlite3_file pointer is cast to this type.
struct WatchedFile {
    sqlite3_file base;
    sqlite3_file* real; // the system layer's file, kept right after this one
    bool mainDatabase;
    int lock;            // the lock the engine holds on it
    unsigned readsBegun; // read transactions begun: shared locks taken from none
    bool rollbackFormat;
    bool cookieKnown;
    int cookie;
    unsigned cookieRead; // readsBegun when the cookie was read
};

WatchedFile* watched(sqlite3_file* file) { return reinterpret_cast<WatchedFile*>(file); }

std::uint32_t bigEndian(const unsigned char* bytes)
{
    // Bytes 00 00 01 02 give 258. Each byte is widened to unsigned before its shift, so a high top
    // byte does not overflow a signed int.
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8)
           | std::uint32_t{bytes[3]};
}

// Notes what `amount` bytes read at `offset` show of the header, under a shared lock or more.
void note(WatchedFile& f, const void* buffer, int amount, sqlite3_int64 offset)
{
    // Journals and temporary files have no such header. Without a shared lock another process may
    // be rewriting the page, so bytes read then are not relied on.
    if (!f.mainDatabase || f.lock < SQLITE_LOCK_SHARED)
        return;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    // Both version bytes must lie within the read. A read of page 1 from offset 0 covers them; the
    // one at 24 does not, and leaves the format as last seen.
    if (offset <= kFormatAt && offset + amount >= kFormatAt + 2)
        f.rollbackFormat = bytes[kFormatAt - offset] == 1 && bytes[kFormatAt + 1 - offset] == 1;
    // For the widened read at 24 the test is just met: 24 + 20 = 44 = 40 + 4, and the cookie
    // starts at index 16 of the buffer.
    if (offset <= kCookieAt && offset + amount >= kCookieAt + 4) {
        f.cookie = static_cast<int>(bigEndian(bytes + (kCookieAt - offset)));
        f.cookieKnown = true;
        // Stamps the cookie with the current read transaction; lastRead() drops it once a later
        // one has begun.
        f.cookieRead = f.readsBegun;
    }
}

int watchedRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    WatchedFile& f = *watched(file);
    // Only this exact read is widened; one of another place or size is passed on as asked.
    if (f.mainDatabase && f.lock >= SQLITE_LOCK_SHARED && offset == kCounterAt && amount == kCounterBytes) {
        // The change counter's read takes the cookie with it, in the same call.
        unsigned char both[kCounterBytes + 4];
        if (f.real->pMethods->xRead(f.real, both, sizeof both, offset) == SQLITE_OK) {
            // The engine's buffer has room for 16 bytes only, so the cookie's four stay in the
            // local array.
            std::memcpy(buffer, both, kCounterBytes);
            note(f, both, sizeof both, offset);
            return SQLITE_OK;
        }
        // A file too short for the cookie: read as the engine asked.
    }
    const int rc = f.real->pMethods->xRead(f.real, buffer, amount, offset);
    // A short read returns its own error code and zero-fills the rest of the buffer; noting it
    // would take those zeros for a header.
    if (rc == SQLITE_OK)
        note(f, buffer, amount, offset);
    return rc;
}

int watchedLock(sqlite3_file* file, int level)
{
    WatchedFile& f = *watched(file);
    const int rc = f.real->pMethods->xLock(f.real, level);
    if (rc == SQLITE_OK) {
        // Only the step up from no lock begins a read transaction. Rising from shared to reserved
        // or exclusive stays in the same one, and a refused lock changes nothing.
        if (f.lock == SQLITE_LOCK_NONE && level >= SQLITE_LOCK_SHARED)
            ++f.readsBegun;
        f.lock = level;
    }
    return rc;
}

int watchedUnlock(sqlite3_file* file, int level)
{
    WatchedFile& f = *watched(file);
    const int rc = f.real->pMethods->xUnlock(f.real, level);
    // Falling back to shared keeps the read transaction and its count; falling to none makes the
    // next shared lock count as a new one.
    if (rc == SQLITE_OK && level < f.lock)
        f.lock = level;
    return rc;
}

// Everything else is the system layer's own.
int watchedClose(sqlite3_file* file)
{
    WatchedFile& f = *watched(file);
    // The real file has no methods if its open failed, and then there is nothing to close.
    const int rc = f.real->pMethods != nullptr ? f.real->pMethods->xClose(f.real) : SQLITE_OK;
    f.base.pMethods = nullptr;
    return rc;
}
int watchedWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    return watched(file)->real->pMethods->xWrite(watched(file)->real, buffer, amount, offset);
}
int watchedTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    return watched(file)->real->pMethods->xTruncate(watched(file)->real, size);
}
int watchedSync(sqlite3_file* file, int flags) { return watched(file)->real->pMethods->xSync(watched(file)->real, flags); }
int watchedFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return watched(file)->real->pMethods->xFileSize(watched(file)->real, size);
}
int watchedCheckReservedLock(sqlite3_file* file, int* out)
{
    return watched(file)->real->pMethods->xCheckReservedLock(watched(file)->real, out);
}
int watchedFileControl(sqlite3_file* file, int op, void* argument)
{
    return watched(file)->real->pMethods->xFileControl(watched(file)->real, op, argument);
}
int watchedSectorSize(sqlite3_file* file) { return watched(file)->real->pMethods->xSectorSize(watched(file)->real); }
int watchedDeviceCharacteristics(sqlite3_file* file)
{
    return watched(file)->real->pMethods->xDeviceCharacteristics(watched(file)->real);
}
int watchedShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out)
{
    return watched(file)->real->pMethods->xShmMap(watched(file)->real, page, size, extend, out);
}
int watchedShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    return watched(file)->real->pMethods->xShmLock(watched(file)->real, offset, n, flags);
}
void watchedShmBarrier(sqlite3_file* file) { watched(file)->real->pMethods->xShmBarrier(watched(file)->real); }
int watchedShmUnmap(sqlite3_file* file, int deleteFlag)
{
    return watched(file)->real->pMethods->xShmUnmap(watched(file)->real, deleteFlag);
}
int watchedFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out)
{
    return watched(file)->real->pMethods->xFetch(watched(file)->real, offset, amount, out);
}
int watchedUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    return watched(file)->real->pMethods->xUnfetch(watched(file)->real, offset, page);
}

// One table of methods for each version the system layer's files may have: the engine asks
// for the methods of a version only where the file says it has them.
sqlite3_io_methods methodsOfVersion(int version)
{
    // Zeroed first, so the slots above the given version stay null.
    sqlite3_io_methods m{};
    m.iVersion = version;
    m.xClose = watchedClose;
    m.xRead = watchedRead;
    m.xWrite = watchedWrite;
    m.xTruncate = watchedTruncate;
    m.xSync = watchedSync;
    m.xFileSize = watchedFileSize;
    m.xLock = watchedLock;
    m.xUnlock = watchedUnlock;
    m.xCheckReservedLock = watchedCheckReservedLock;
    m.xFileControl = watchedFileControl;
    m.xSectorSize = watchedSectorSize;
    m.xDeviceCharacteristics = watchedDeviceCharacteristics;
    if (version >= 2) {
        m.xShmMap = watchedShmMap;
        m.xShmLock = watchedShmLock;
        m.xShmBarrier = watchedShmBarrier;
        m.xShmUnmap = watchedShmUnmap;
    }
    if (version >= 3) {
        m.xFetch = watchedFetch;
        m.xUnfetch = watchedUnfetch;
    }
    return m;
}

// Indexed by version minus one. Static, because each open file keeps a pointer into it.
const sqlite3_io_methods watchedMethods[] = {methodsOfVersion(1), methodsOfVersion(2), methodsOfVersion(3)};

int watchedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    WatchedFile& f = *watched(file);
    // The real file starts right behind this struct, in the room that szOsFile reserves in
    // registerOnce().
    f.real = reinterpret_cast<sqlite3_file*>(&f + 1);
    f.mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    f.lock = SQLITE_LOCK_NONE;
    f.readsBegun = 0;
    f.rollbackFormat = false;
    f.cookieKnown = false;
    f.cookie = 0;
    f.cookieRead = 0;
    f.base.pMethods = nullptr;
    // The system layer gets its own sqlite3_vfs, not the watching one, since its functions may
    // read their private data from it.
    const int rc = systemVfs->xOpen(systemVfs, name, f.real, flags, outFlags);
    const sqlite3_io_methods* real = f.real->pMethods;
    // Follows the real file's methods and not rc: SQLite closes a file whose methods are set even
    // when its open failed, so the real file must be closed through this one then too.
    if (real != nullptr) {
        // Clamped to the three tables: a version of 4 is served as 3, and the engine does not ask
        // for newer methods.
        const int version = real->iVersion < 1 ? 1 : real->iVersion > 3 ? 3 : real->iVersion;
        f.base.pMethods = &watchedMethods[version - 1];
    }
    return rc;
}

// The file layer's other calls go to the system layer as they are.
int watchedDelete(sqlite3_vfs*, const char* name, int syncDir) { return systemVfs->xDelete(systemVfs, name, syncDir); }
int watchedAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return systemVfs->xAccess(systemVfs, name, flags, out);
}
int watchedFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return systemVfs->xFullPathname(systemVfs, name, size, out);
}
void* watchedDlOpen(sqlite3_vfs*, const char* name) { return systemVfs->xDlOpen(systemVfs, name); }
void watchedDlError(sqlite3_vfs*, int size, char* out) { systemVfs->xDlError(systemVfs, size, out); }
void (*watchedDlSym(sqlite3_vfs*, void* library, const char* symbol))(void)
{
    return systemVfs->xDlSym(systemVfs, library, symbol);
}
void watchedDlClose(sqlite3_vfs*, void* library) { systemVfs->xDlClose(systemVfs, library); }
int watchedRandomness(sqlite3_vfs*, int size, char* out) { return systemVfs->xRandomness(systemVfs, size, out); }
int watchedSleep(sqlite3_vfs*, int microseconds) { return systemVfs->xSleep(systemVfs, microseconds); }
int watchedCurrentTime(sqlite3_vfs*, double* out) { return systemVfs->xCurrentTime(systemVfs, out); }
int watchedGetLastError(sqlite3_vfs*, int size, char* out) { return systemVfs->xGetLastError(systemVfs, size, out); }
int watchedCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return systemVfs->xCurrentTimeInt64(systemVfs, out); }

constexpr const char* kName = "zu-header-watch";

sqlite3_vfs watchingVfs{};

void registerOnce()
{
    systemVfs = sqlite3_vfs_find(nullptr);
    // Version 2 is the one that adds xCurrentTimeInt64; the system call methods of version 3 are
    // not offered.
    watchingVfs.iVersion = 2;
    // The engine allocates this many bytes per file: the watch's own fields, then the system
    // layer's file.
    watchingVfs.szOsFile = static_cast<int>(sizeof(WatchedFile)) + systemVfs->szOsFile;
    watchingVfs.mxPathname = systemVfs->mxPathname;
    watchingVfs.zName = kName;
    watchingVfs.xOpen = watchedOpen;
    watchingVfs.xDelete = watchedDelete;
    watchingVfs.xAccess = watchedAccess;
    watchingVfs.xFullPathname = watchedFullPathname;
    watchingVfs.xDlOpen = watchedDlOpen;
    watchingVfs.xDlError = watchedDlError;
    watchingVfs.xDlSym = watchedDlSym;
    watchingVfs.xDlClose = watchedDlClose;
    watchingVfs.xRandomness = watchedRandomness;
    watchingVfs.xSleep = watchedSleep;
    watchingVfs.xCurrentTime = watchedCurrentTime;
    watchingVfs.xGetLastError = watchedGetLastError;
    watchingVfs.xCurrentTimeInt64 = watchedCurrentTimeInt64;
    // Registered with 0, not as the default, so only connections that name this layer use it.
    // SQLite keeps the pointer, which is why the struct is static.
    sqlite3_vfs_register(&watchingVfs, 0);
}

} // namespace

const char* headerWatchingVfs()
{
    static std::once_flag registered;
    // Safe to call from several threads: the others wait until the registration is complete before
    // they get the name.
    std::call_once(registered, registerOnce);
    return kName;
}

LastRead lastRead(sqlite3* db)
{
    sqlite3_file* file = nullptr;
    // The xRead comparison proves that the file was opened through this layer. Without it the cast
    // below would read a foreign file's memory as a WatchedFile; such a connection gets an empty
    // answer.
    if (db == nullptr || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK
        || file == nullptr || file->pMethods == nullptr || file->pMethods->xRead != watchedRead)
        return {};
    const WatchedFile& f = *watched(file);
    LastRead last;
    last.number = f.readsBegun;
    // With readsBegun at 5 and cookieRead at 4 the cookie is left out, as the schema may have
    // changed between the two transactions. In write-ahead mode it is left out too, because
    // commits can sit in the log while the header still shows the old value.
    if (f.rollbackFormat && f.cookieKnown && f.cookieRead == f.readsBegun)
        last.cookie = f.cookie;
    return last;
}

} // namespace dao::detail
