// Another process working on a meet, for the backup and restore tests, which kill it or let
// it end by closing its standard input.
//   shell_meet_worker save PATH SQL     opens the meet shared, runs SQL inside a transaction
//                                       and prints "ready" there (to be killed inside the save)
//   shell_meet_worker commit PATH SQL...
//                                       runs the statements in a transaction of their own again and again,
//                                       with a short pause between, holding the database from
//                                       its first write to its commit; prints "ready" after the
//                                       first and "done N" (the saves made) once its input closes
//   shell_meet_worker restore MEET SOURCE ROOT LINE
//   shell_meet_worker backup MEET ROOT TARGET LINE
//                                       restores or backs up a meet; prints "ready" and waits
//                                       for its input to close when the wait box shows LINE,
//                                       "done R" with the result at the end

#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "shell/backup.h"
#include "shell/restore.h"
#include "shell_fixtures.h"

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

namespace {

void say(const char* text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

void waitForInputToClose()
{
    std::string line;
    while (std::getline(std::cin, line)) {
    }
}

QString arg(char** argv, int i) { return QString::fromLocal8Bit(argv[i]); }

// A small cache: a save spills into the database file, and so keeps every reader out, long
// before it commits.
std::shared_ptr<dao::Database> openSpilling(const QString& path)
{
    auto db = dao::Database::open(path);
    db->execute(QStringLiteral("PRAGMA cache_size=4"));
    return db;
}

int save(const QString& path, const QString& sql)
{
    auto db = openSpilling(path);
    dao::Transaction transaction(*db);
    db->execute(sql);
    say("ready");
    waitForInputToClose();
    return 0;
}

int commit(const QString& path, const QStringList& statements)
{
    std::atomic<bool> closed = false;
    std::thread input([&] {
        waitForInputToClose();
        closed = true;
    });
    auto db = openSpilling(path);
    int saves = 0;
    while (!closed) {
        try {
            dao::Transaction transaction(*db);
            for (const QString& sql : statements)
                db->execute(sql);
            transaction.commit();
            if (++saves == 1)
                say("ready");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } catch (const dao::DaoError&) {
        }
    }
    input.join();
    std::printf("done %d\n", saves);
    return 0;
}

// A wait box that stops the run at one line until the test lets it go on.
shelltest::FakeWaitBox stoppingAt(const QString& line)
{
    shelltest::FakeWaitBox box;
    box.onUpdate = [line](const QString& message, const QString&) {
        if (message == line) {
            say("ready");
            waitForInputToClose();
        }
        return false;
    };
    return box;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ui::ScriptedMessageBoxes boxes;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "save" && argc == 4)
        return save(arg(argv, 2), arg(argv, 3));
    if (mode == "commit" && argc >= 4)
        return commit(arg(argv, 2), QCoreApplication::arguments().mid(3));
    if (argc != 6)
        return 2;
    shelltest::FakeWaitBox box = stoppingAt(arg(argv, 5));
    const auto meet = static_cast<short>(std::atoi(argv[2]));
    short result = 0;
    if (mode == "restore")
        result = shell::SUB_BupSwimRestore(box, arg(argv, 3), arg(argv, 4), meet);
    else if (mode == "backup")
        result = shell::SUB_BupSwimBackup(box, arg(argv, 3), meet, QStringLiteral("大会"), arg(argv, 4),
                                          [](const QString&) { return std::int64_t{1} << 40; });
    else
        return 2;
    std::printf("done %d\n", result);
    return 0;
}
