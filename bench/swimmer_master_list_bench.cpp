// Times filling the swimmer master list's work table from the largest register (29,999
// swimmers of a synthetic meet) against plain SQLite copying the same rows: the rows the list
// wrote, read from a copy of the filled table and inserted into the empty work table with one
// prepared statement in one transaction. The plain side reads no register and formats
// nothing, so it does less than the fill and the ratio is an upper bound. Each side fills a
// fresh copy of the work database; the sides take turns round by round and the rows both
// leave are compared. Prints both times and their ratio (target: within 2x).

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "print/swimmer_master_list.h"

#include "large_meet.h"
#include "rows_compared.h"
#include "turns.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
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

// Every row of the list's work table, each field with its type.
QStringList rowsLeft(const QString& print) { return bench::rowsOf(print, {"SELECT * FROM 選手マスター一覧 ORDER BY rowid"}); }

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString meet = dir.filePath(QStringLiteral("Swim.mdb"));
    bench::buildLargeMeet(meet);
    swgene::gWs = std::make_shared<dao::Workspace>();
    swgene::gDB = swgene::gWs->openDatabase(meet);
    const QString print = dir.filePath(QStringLiteral("PRINT.MDB"));
    const QString plainPrint = dir.filePath(QStringLiteral("PLAIN.MDB"));
    // The rows the plain side copies: a fill of our list, outside the rounds.
    const QString filled = dir.filePath(QStringLiteral("FILLED.MDB"));
    int written = 0;
    ourFill(print, written);
    QFile::copy(print, filled);

    int copied = 0;
    int differing = 0;
    bench::Turns turns;
    turns.run(
        [&](int) {
            const double elapsed = ourFill(print, written);
            differing += rowsLeft(print) != rowsLeft(filled) ? 1 : 0;
            return elapsed;
        },
        [&](int) {
            const double elapsed = plainCopy(filled, plainPrint, copied);
            differing += rowsLeft(plainPrint) != rowsLeft(filled) ? 1 : 0;
            return elapsed;
        });
    swgene::gDB->close();
    std::printf("swimmer master list of %d swimmers, plain SQLite copy of %d rows; rounds whose rows differ: %d\n", written,
                copied, differing);
    turns.print("fill of the work table (target: ratio within 2)");
    return differing == 0 ? 0 : 1;
}
