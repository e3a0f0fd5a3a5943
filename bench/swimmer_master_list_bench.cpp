// Times filling the swimmer master list's work table from the largest register (29,999
// swimmers of a synthetic meet) against plain SQLite copying the same rows: the rows the list
// wrote, read from a copy of the filled table and inserted into the empty work table with one
// prepared statement in one transaction. Prints both times and their ratio (target: within 2x).

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "print/swimmer_master_list.h"

#include "large_meet.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace {

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// Plain SQLite: every row of the filled list (in `filled`) copied into an empty work table.
double plainCopy(const QString& filled, const QString& print, int& rows)
{
    QFile::remove(print);
    QFile::copy(QStringLiteral(ZU_PROGRAM_DIR "/PRINT.MDB"), print);
    sqlite3* db = bench::openPlain(print);
    QElapsedTimer t;
    t.start();
    const QByteArray attach = "ATTACH '" + filled.toUtf8() + "' AS filled";
    bench::runPlain(db, attach.constData());
    bench::runPlain(db, "BEGIN");
    bench::runPlain(db, "DELETE FROM 選手マスター一覧");
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM filled.選手マスター一覧 ORDER BY rowid", -1, &read, nullptr);
    const int columns = sqlite3_column_count(read);
    QByteArray insert = "INSERT INTO 選手マスター一覧 VALUES (?";
    for (int c = 2; c <= columns; ++c)
        insert += ",?";
    insert += ")";
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v2(db, insert.constData(), -1, &write, nullptr);
    rows = 0;
    while (sqlite3_step(read) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            sqlite3_bind_value(write, c + 1, sqlite3_column_value(read, c));
        sqlite3_step(write);
        sqlite3_reset(write);
        ++rows;
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    bench::runPlain(db, "COMMIT");
    const double elapsed = ms(t);
    sqlite3_close(db);
    return elapsed;
}

// Our fill into a fresh copy of the work database (as the plain side starts from one).
double ourFill(const QString& print, int& written)
{
    QFile::remove(print);
    QFile::copy(QStringLiteral(ZU_PROGRAM_DIR "/PRINT.MDB"), print);
    swgene::gPrintDB = swgene::gWs->openDatabase(print);
    QElapsedTimer t;
    t.start();
    written = print::fillSwimmerList(1, 29999, QStringLiteral("2026/05/01"), QStringLiteral("2026/05/01 09:00"));
    const double elapsed = ms(t);
    swgene::gPrintDB->close();
    return elapsed;
}

} // namespace

int main()
{
    constexpr int kRuns = 5; // each side's best run is compared: single runs scatter with the disk
    QTemporaryDir dir;
    const QString meet = dir.filePath(QStringLiteral("Swim.mdb"));
    bench::buildLargeMeet(meet);
    swgene::gWs = std::make_shared<dao::Workspace>();
    swgene::gDB = swgene::gWs->openDatabase(meet);
    const QString print = dir.filePath(QStringLiteral("PRINT.MDB"));
    int written = 0;
    double ours = 1e9;
    for (int run = 0; run < kRuns; ++run)
        ours = std::min(ours, ourFill(print, written));
    swgene::gDB->close();

    const QString filled = dir.filePath(QStringLiteral("FILLED.MDB"));
    QFile::copy(print, filled);
    int copied = 0;
    double base = 1e9;
    for (int run = 0; run < kRuns; ++run)
        base = std::min(base, plainCopy(filled, dir.filePath(QStringLiteral("PLAIN.MDB")), copied));
    std::printf("swimmer master list of %d swimmers: %.1f ms, plain SQLite copy of %d rows %.1f ms, ratio %.2f (target 2;"
                " best of %d runs each)\n",
                written, ours, copied, base, ours / base, kRuns);
    return 0;
}
