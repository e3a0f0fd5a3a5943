#pragma once
// How long each database file held SQLite's locks, whatever connection of the process took
// them: the write lock (RESERVED or above: another terminal's write waits meanwhile) and the
// read lock (SHARED or above: another terminal's commit waits meanwhile). A thin file layer
// under SQLite, made the default before any database is opened, notes when a main database
// file's lock rises to either level and when it falls below again; everything else it hands
// to the layer it wraps.

#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace bench {

class WriteLockMeter {
public:
    struct Holds {
        int count = 0;
        double longestMs = 0;
        double totalMs = 0;
    };

    // Puts the meter under every database opened from now on; call before the first open.
    static void install()
    {
        static bool installed = false;
        if (installed)
            return;
        installed = true;
        sqlite3_initialize();
        state().real = sqlite3_vfs_find(nullptr);
        sqlite3_vfs& vfs = state().vfs;
        vfs = *state().real;
        vfs.zName = "write_lock_meter";
        vfs.szOsFile = static_cast<int>(sizeof(File)) + state().real->szOsFile;
        vfs.pAppData = nullptr;
        vfs.xOpen = open;
        if (sqlite3_vfs_register(&vfs, 1) != SQLITE_OK) {
            std::fprintf(stderr, "the write-lock meter could not be installed\n");
            std::exit(1);
        }
    }

    // Forgets every hold noted so far.
    static void reset()
    {
        // The names stay: open files point at them.
        for (auto& entry : state().holds)
            entry.second = {};
    }

    // The write-lock holds of the database file at `path` since the last reset.
    static Holds of(const QString& path) { return locksOf(path).write; }
    // Its read-lock holds (each write-lock hold lies within one of them).
    static Holds readOf(const QString& path) { return locksOf(path).read; }

private:
    struct Locks {
        Holds read;
        Holds write;
    };

    static Locks locksOf(const QString& path)
    {
        const QString wanted = QFileInfo(path).canonicalFilePath();
        for (const auto& [name, locks] : state().holds)
            if (QFileInfo(QString::fromStdString(name)).canonicalFilePath() == wanted)
                return locks;
        return {};
    }

    struct alignas(8) File {
        sqlite3_file base;
        sqlite3_file* real;
        const std::string* name; // main database files only; nullptr for journals and the rest
        int level;
        qint64 readSince;
        qint64 writeSince;
    };

    struct State {
        sqlite3_vfs* real = nullptr;
        sqlite3_vfs vfs{};
        sqlite3_io_methods methods{};
        std::map<std::string, Locks> holds;
        QElapsedTimer clock;
    };

    static State& state()
    {
        static State s = [] {
            State made;
            made.clock.start();
            return made;
        }();
        return s;
    }

    static File& file(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) { return file(f).real; }

    static void note(Holds& h, qint64 since, qint64 now)
    {
        const double held = static_cast<double>(now - since) / 1e6;
        ++h.count;
        h.totalMs += held;
        h.longestMs = std::max(h.longestMs, held);
    }

    static void noteLevel(File& f, int level)
    {
        const qint64 now = state().clock.nsecsElapsed();
        if (f.name != nullptr) {
            if (f.level < SQLITE_LOCK_SHARED && level >= SQLITE_LOCK_SHARED)
                f.readSince = now;
            if (f.level < SQLITE_LOCK_RESERVED && level >= SQLITE_LOCK_RESERVED)
                f.writeSince = now;
            if (f.level >= SQLITE_LOCK_RESERVED && level < SQLITE_LOCK_RESERVED)
                note(state().holds[*f.name].write, f.writeSince, now);
            if (f.level >= SQLITE_LOCK_SHARED && level < SQLITE_LOCK_SHARED)
                note(state().holds[*f.name].read, f.readSince, now);
        }
        f.level = level;
    }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
    {
        File& shim = file(f);
        shim.real = reinterpret_cast<sqlite3_file*>(&shim + 1);
        shim.name = nullptr;
        shim.level = SQLITE_LOCK_NONE;
        shim.readSince = 0;
        shim.writeSince = 0;
        const int rc = state().real->xOpen(state().real, name, shim.real, flags, outFlags);
        if (shim.real->pMethods == nullptr) {
            f->pMethods = nullptr;
            return rc;
        }
        if ((flags & SQLITE_OPEN_MAIN_DB) != 0 && name != nullptr)
            shim.name = &state().holds.try_emplace(name).first->first;
        f->pMethods = methods(shim.real->pMethods);
        return rc;
    }

    // The wrapping methods, of the version the wrapped file's methods have.
    static const sqlite3_io_methods* methods(const sqlite3_io_methods* wrapped)
    {
        sqlite3_io_methods& m = state().methods;
        m.iVersion = std::min(wrapped->iVersion, 3);
        m.xClose = [](sqlite3_file* f) {
            noteLevel(file(f), SQLITE_LOCK_NONE);
            return real(f)->pMethods->xClose(real(f));
        };
        m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
            return real(f)->pMethods->xRead(real(f), p, n, o);
        };
        m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
            return real(f)->pMethods->xWrite(real(f), p, n, o);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
            return real(f)->pMethods->xTruncate(real(f), n);
        };
        m.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
            return real(f)->pMethods->xFileSize(real(f), n);
        };
        m.xLock = [](sqlite3_file* f, int level) {
            const int rc = real(f)->pMethods->xLock(real(f), level);
            if (rc == SQLITE_OK)
                noteLevel(file(f), std::max(level, file(f).level));
            return rc;
        };
        m.xUnlock = [](sqlite3_file* f, int level) {
            const int rc = real(f)->pMethods->xUnlock(real(f), level);
            noteLevel(file(f), std::min(level, file(f).level));
            return rc;
        };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** p) {
            return real(f)->pMethods->xShmMap(real(f), page, size, extend, p);
        };
        m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); };
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return real(f)->pMethods->xFetch(real(f), o, n, p);
        };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return real(f)->pMethods->xUnfetch(real(f), o, p);
        };
        return &m;
    }
};

} // namespace bench
