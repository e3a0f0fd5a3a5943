// Holds a database open in another process for the locking tests: opens it as asked,
// prints "ready", and keeps it until its standard input closes.
//   dao_lock_holder PATH shared|exclusive|readonly|write [TABLE open|dynaset|denyread|denywrite|denyboth]
// "open" holds an ordinary table recordset, "dynaset" an ordinary dynaset over the table;
// "write" opens shared and holds the write lock in a transaction (another terminal's save);
// "write MS" writes, and commits by itself after MS milliseconds; "write MS SQL" also runs SQL
// (statements separated by ";") in that save;
// "committing" holds the lock a commit takes to write the file (no reader gets in);
// "reading" holds a reader's lock inside its reading (a commit waits for it to end);
// "commit SQL" runs SQL in a transaction and commits it as soon as the readers let it: it
// prints "waiting" when its commit first waits for them (no new reader gets in from then on),
// else "committed" once it has committed.
// A first argument --as=UID:GID runs it as that user (a terminal of another user; root only).

#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"

#include <QString>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>
#include <optional>
#include <string>

#include <grp.h>
#include <unistd.h>

namespace {

void waitForInputToClose()
{
    std::string line;
    while (std::getline(std::cin, line)) {
    }
}

// Holds the engine's own lock that `sql` takes until the input closes.
int holdEngineLock(const char* path, const char* sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::printf("error %d\n", sqlite3_errcode(db));
        std::fflush(stdout);
        sqlite3_close(db);
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    waitForInputToClose();
    sqlite3_close(db);
    return 0;
}

bool commitWaitTold = false;

// Each time the commit finds a reader in the file: says so the first time, and tries again
// shortly (for at most about twenty seconds).
int commitWaits(void*, int tries)
{
    if (!commitWaitTold) {
        commitWaitTold = true;
        std::printf("waiting\n");
        std::fflush(stdout);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return tries < 4000 ? 1 : 0;
}

int commitWhenFree(const char* path, const char* sql)
{
    sqlite3* db = nullptr;
    const std::string script = std::string("BEGIN; ") + sql + "; COMMIT;";
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_busy_handler(db, commitWaits, nullptr) != SQLITE_OK
        || sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::printf("error %d\n", sqlite3_errcode(db));
        std::fflush(stdout);
        sqlite3_close(db);
        return 1;
    }
    if (!commitWaitTold) {
        std::printf("committed\n");
        std::fflush(stdout);
    }
    sqlite3_close(db);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strncmp(argv[1], "--as=", 5) == 0) {
        unsigned uid = 0;
        unsigned gid = 0;
        if (std::sscanf(argv[1] + 5, "%u:%u", &uid, &gid) != 2 || ::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0
            || ::setuid(uid) != 0)
            return 3;
        ++argv;
        --argc;
    }
    if (argc < 3)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const std::string mode = argv[2];
    if (mode == "commit" && argc >= 4)
        return commitWhenFree(argv[1], argv[3]);
    if (mode == "committing" || mode == "reading")
        return holdEngineLock(argv[1], mode == "committing" ? "BEGIN EXCLUSIVE" : "BEGIN; SELECT count(*) FROM sqlite_master");
    try {
        auto db = dao::Database::open(path, mode == "exclusive", mode == "readonly");
        std::optional<dao::Transaction> saving;
        if (mode == "write")
            saving.emplace(*db);
        dao::Recordset table;
        if (mode == "write" && argc >= 4) {
            db->execute(QStringLiteral("PRAGMA user_version = 7"));
            if (argc >= 5)
                db->executeScript(QString::fromUtf8(argv[4]));
            std::printf("ready\n");
            std::fflush(stdout);
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[3])));
            saving->commit(); // waits for readers to finish, as a committing terminal does
            return 0;
        }
        if (argc >= 5) {
            const std::string deny = argv[4];
            int options = 0;
            if (deny == "denyread" || deny == "denyboth")
                options |= dao::RecordsetOption::DenyRead;
            if (deny == "denywrite" || deny == "denyboth")
                options |= dao::RecordsetOption::DenyWrite;
            const auto type = deny == "dynaset" ? dao::RecordsetType::Dynaset : dao::RecordsetType::Table;
            table = db->openRecordset(QString::fromLocal8Bit(argv[3]), type, options);
        }
        std::printf("ready\n");
        std::fflush(stdout);
        waitForInputToClose();
    } catch (const dao::DaoError& e) {
        std::printf("error %d\n", e.number());
        std::fflush(stdout);
        return 1;
    }
    return 0;
}
