// Times filling the swimmer master list's work table from the largest register (29,999
// swimmers of a synthetic meet) against plain SQLite copying the same rows into the same table
// in one transaction; prints both times and their ratio (target: within 2x).

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "print/swimmer_master_list.h"

#include "large_meet.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// Plain SQLite: every swimmer read and sixteen of its columns written into the work table.
double plainCopy(const QString& meet, const QString& print, int& rows)
{
    QFile::remove(print);
    QFile::copy(QStringLiteral(ZU_PROGRAM_DIR "/PRINT.MDB"), print);
    sqlite3* db = bench::openPlain(meet);
    QElapsedTimer t;
    t.start();
    const QByteArray attach = "ATTACH '" + print.toUtf8() + "' AS p";
    sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "DELETE FROM p.選手マスター一覧", nullptr, nullptr, nullptr);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT 選手番号, 氏名, カナ, 性別, 所属名称1, 所属名称2, 所属名称3, 学校, 生年月日, 学年,"
                       " 団体番号, 日水連コード, 検索コード, 新日水連コード, 主所属, 所属名称1カナ FROM 選手マスター"
                       " WHERE 選手番号 >= 1 AND 選手番号 <= 29999 ORDER BY 選手番号",
                       -1, &read, nullptr);
    sqlite3_stmt* write = nullptr;
    QByteArray insert = "INSERT INTO p.選手マスター一覧 VALUES (?";
    for (int c = 2; c <= 16; ++c)
        insert += ",?";
    insert += ")";
    sqlite3_prepare_v2(db, insert.constData(), -1, &write, nullptr);
    rows = 0;
    while (sqlite3_step(read) == SQLITE_ROW) {
        for (int c = 0; c < 16; ++c)
            sqlite3_bind_value(write, c + 1, sqlite3_column_value(read, c));
        sqlite3_step(write);
        sqlite3_reset(write);
        ++rows;
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double elapsed = ms(t);
    sqlite3_close(db);
    return elapsed;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString meet = dir.filePath(QStringLiteral("Swim.mdb"));
    bench::buildLargeMeet(meet);
    const QString print = dir.filePath(QStringLiteral("PRINT.MDB"));
    QFile::copy(QStringLiteral(ZU_PROGRAM_DIR "/PRINT.MDB"), print);

    swgene::gWs = std::make_shared<dao::Workspace>();
    swgene::gDB = swgene::gWs->openDatabase(meet);
    swgene::gPrintDB = swgene::gWs->openDatabase(print);
    QElapsedTimer t;
    t.start();
    const int written = print::fillSwimmerList(1, 29999, QStringLiteral("2026/05/01"), QStringLiteral("2026/05/01 09:00"));
    const double ours = ms(t);
    swgene::gPrintDB->close();
    swgene::gDB->close();

    int copied = 0;
    const double base = plainCopy(meet, dir.filePath(QStringLiteral("PLAIN.MDB")), copied);
    std::printf("swimmer master list of %d swimmers: %.1f ms, plain SQLite copy of %d rows %.1f ms, ratio %.2f (target 2)\n",
                written, ours, copied, base, ours / base);
    return 0;
}
