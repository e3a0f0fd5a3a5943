// Another terminal of a meet, as a process of its own: opens the meet database shared, as
// every terminal does, runs the statements in one transaction and commits.
//   other_terminal PATH SQL...   (each SQL one or more statements separated by ";") prints "done", or "error N" with the engine's error number
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    try {
        auto db = dao::Database::open(QString::fromLocal8Bit(argv[1]));
        dao::Transaction saving(*db);
        for (int i = 2; i < argc; ++i)
            db->executeScript(QString::fromUtf8(argv[i]));
        saving.commit();
    } catch (const dao::DaoError& e) {
        std::printf("error %d\n", e.number());
        return 1;
    }
    std::printf("done\n");
    return 0;
}
