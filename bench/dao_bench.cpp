// Times the database layer against plain SQLite calls on the same 10,000 rows:
// reading every row through a snapshot, and seeking every key on a table recordset; then
// the write and search paths: adding and editing rows inside one transaction, FindFirst.

#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/dao/workspace.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kRows = 10000;

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

void fill(const QString& path)
{
    auto db = dao::Database::create(path);
    db->executeScript(QStringLiteral(
        "CREATE TABLE 選手マスター (選手番号 INTEGER PRIMARY KEY, 氏名 TEXT COLLATE JETTEXT,"
        " カナ TEXT COLLATE JETTEXT, 所属番号 INTEGER, 生年月日 TEXT);"
        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 10000)"
        " INSERT INTO 選手マスター SELECT i, '氏名' || i, 'ｶﾅ' || i, i % 300, '2010/01/01' FROM c;"));
}

double plainRead(sqlite3* db)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM 選手マスター", -1, &s, nullptr);
    long long sum = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        sum += sqlite3_column_int64(s, 0);
        for (int c = 1; c < 5; ++c)
            sum += sqlite3_column_bytes(s, c) > 0 ? 1 : 0;
        sum += static_cast<long long>(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))).size());
    }
    sqlite3_finalize(s);
    std::printf("  (checksum %lld)\n", sum);
    return ms(t);
}

double plainSeek(sqlite3* db)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM 選手マスター WHERE 選手番号 = ?", -1, &s, nullptr);
    int found = 0;
    for (int k = 1; k <= kRows; ++k) {
        sqlite3_bind_int(s, 1, k);
        if (sqlite3_step(s) == SQLITE_ROW)
            ++found;
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    std::printf("  (found %d)\n", found);
    return ms(t);
}

double daoRead(dao::Database& db)
{
    QElapsedTimer t;
    t.start();
    auto rs = db.openRecordset(QStringLiteral("SELECT * FROM 選手マスター"), dao::RecordsetType::Snapshot);
    long long sum = 0;
    for (; !rs.eof(); rs.moveNext()) {
        sum += rs.field(QStringLiteral("選手番号")).toLongLong();
        sum += rs.field(QStringLiteral("氏名")).toString().size();
    }
    std::printf("  (checksum %lld)\n", sum);
    return ms(t);
}

double daoSeek(dao::Database& db, double& openMs)
{
    QElapsedTimer t;
    t.start();
    auto rs = db.openRecordset(QStringLiteral("選手マスター"), dao::RecordsetType::Table);
    rs.setIndex(QStringLiteral("PrimaryKey"));
    openMs = ms(t);
    t.restart();
    int found = 0;
    for (int k = 1; k <= kRows; ++k) {
        rs.seek(QStringLiteral("="), k);
        if (!rs.noMatch())
            ++found;
    }
    std::printf("  (found %d)\n", found);
    return ms(t);
}

// Adds kRows rows to an indexed table recordset, then edits every row, in one transaction.
void daoWrite(const std::shared_ptr<dao::Database>& db, double& addMs, double& editMs)
{
    db->execute(QStringLiteral("CREATE TABLE 印刷 (番号 INTEGER PRIMARY KEY, 氏名 TEXT COLLATE JETTEXT)"));
    dao::Workspace ws;
    ws.adopt(db);
    ws.beginTrans();
    QElapsedTimer t;
    t.start();
    auto rs = db->openRecordset(QStringLiteral("印刷"), dao::RecordsetType::Table);
    rs.setIndex(QStringLiteral("PrimaryKey"));
    for (int k = 1; k <= kRows; ++k) {
        rs.addNew();
        rs.setField(QStringLiteral("番号"), k);
        rs.setField(QStringLiteral("氏名"), QStringLiteral("氏名%1").arg(k));
        rs.update();
    }
    addMs = ms(t);
    t.restart();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rs.edit();
        rs.setField(QStringLiteral("氏名"), QStringLiteral("名前"));
        rs.update();
    }
    editMs = ms(t);
    ws.commitTrans();
}

// FindFirst of `finds` keys spread over the rows of a snapshot.
double daoFind(dao::Database& db, int finds)
{
    auto rs = db.openRecordset(QStringLiteral("SELECT * FROM 選手マスター"), dao::RecordsetType::Snapshot);
    QElapsedTimer t;
    t.start();
    int found = 0;
    for (int i = 1; i <= finds; ++i) {
        rs.findFirst(QStringLiteral("選手番号 = %1").arg(i * (kRows / finds)));
        if (!rs.noMatch())
            ++found;
    }
    std::printf("  (found %d)\n", found);
    return ms(t);
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    fill(path);

    sqlite3* plain = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &plain, SQLITE_OPEN_READONLY, nullptr);
    const double plainReadMs = plainRead(plain);
    const double plainSeekMs = plainSeek(plain);
    sqlite3_close(plain);

    auto db = dao::Database::open(path);
    const double daoReadMs = daoRead(*db);
    double openMs = 0;
    const double daoSeekMs = daoSeek(*db, openMs);
    constexpr int kFinds = 100;
    const double daoFindMs = daoFind(*db, kFinds);
    double addMs = 0;
    double editMs = 0;
    daoWrite(db, addMs, editMs);

    std::printf("read %d rows through a snapshot: dao %.2f ms, plain sqlite3 %.2f ms\n", kRows, daoReadMs, plainReadMs);
    std::printf("seek %d keys on a table recordset: dao %.2f ms (+ %.2f ms to open and index),"
                " plain sqlite3 %.2f ms\n", kRows, daoSeekMs, openMs, plainSeekMs);
    std::printf("findfirst %d keys over %d snapshot rows: dao %.2f ms\n", kFinds, kRows, daoFindMs);
    std::printf("in one transaction: addnew+update %d rows %.2f ms, edit+update %d rows %.2f ms\n", kRows, addMs,
                kRows, editMs);
    return 0;
}
