// Times the swimmer search over the largest register (29,999 swimmers of a synthetic meet)
// for every kind of pattern, and opening and saving one swimmer with its entries, each
// against plain SQLite doing the same reads and writes.

#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "swimmers/swimmer_search.h"
#include "swimmers/swimmer_store.h"
#include "large_meet.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

struct Kind {
    int item;
    const char* typed;
    const char* plainCondition; // the same condition for plain SQLite, with its own LIKE
    const char* plainPattern;
};

// Plain SQLite: the same columns and order, its built-in LIKE, binary collation.
double plainSearch(sqlite3* db, const Kind& kind, int& rows)
{
    QElapsedTimer t;
    t.start();
    const QByteArray sql = QStringLiteral("SELECT 選手番号, 氏名, カナ, 学校, 学年, 生年月日, 日水連コード, 検索コード,"
                                          " 団体番号, 新日水連コード, 所属名称1, 所属名称1カナ FROM 選手マスター"
                                          " WHERE 性別 = 1 AND %1 ORDER BY 2 COLLATE BINARY, 6 DESC")
                               .arg(QString::fromUtf8(kind.plainCondition)).toUtf8();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
    const QByteArray pattern = QByteArray(kind.plainPattern);
    sqlite3_bind_text(s, 1, pattern.constData(), -1, SQLITE_TRANSIENT);
    rows = 0;
    QString sink;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < 12; ++c)
            sink = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)));
        ++rows;
    }
    sqlite3_finalize(s);
    return ms(t);
}

double plainOpenAndSave(sqlite3* db, int number)
{
    QElapsedTimer t;
    t.start();
    auto run = [&](const char* sql, bool read) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        sqlite3_bind_int(s, 1, number);
        while (sqlite3_step(s) == SQLITE_ROW && read)
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                (void)sqlite3_column_text(s, c);
        sqlite3_finalize(s);
    };
    run("SELECT * FROM 選手マスター WHERE 選手番号 = ?", true);
    run("SELECT * FROM エントリー WHERE 選手番号 = ?", true);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    run("UPDATE 選手マスター SET 検索コード = 'x' WHERE 選手番号 = ?", false);
    run("DELETE FROM エントリー WHERE 選手番号 = ?", false);
    for (int k = 0; k < 2; ++k)
        run("INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加)"
            " VALUES ('自由形        ', '  50m', 4, ?, 1, '   30.00 ', 0)", false);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return ms(t);
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Swim.mdb"));
    bench::buildLargeMeet(path);

    dao::Workspace ws;
    auto db = ws.openDatabase(path);
    sqlite3* plain = bench::openPlain(path);

    const Kind kinds[] = {
        {swimmers::kByName, "山", "氏名 LIKE ?", "山%"},
        {swimmers::kByName, "*山", "氏名 LIKE ?", "%山%"},
        {swimmers::kByName, "山*郎", "氏名 LIKE ?", "山%郎"},
        {swimmers::kByKana, "ﾔﾏ", "カナ LIKE ?", "ﾔﾏ%"},
        {swimmers::kByBirthDate, "2012", "生年月日 LIKE ?", "2012%"},
        {swimmers::kByAffiliation, "*ＳＣ", "所属名称1 LIKE ?", "%ＳＣ%"},
        {swimmers::kByAffiliationKana, "*ｽｲ", "所属名称1カナ LIKE ?", "%ｽｲ%"},
        {swimmers::kByFederationPrefix, "13012", "日水連コード LIKE ?", "13012%"},
        {swimmers::kByFederationPrefix, "13", "日水連コード LIKE ?", "13%"}, // every swimmer of the sex
        {swimmers::kByOrganisation, "*", "団体番号 LIKE ? AND 団体番号 >= 1", "%"},
        {swimmers::kBySearchCode, "*", "検索コード LIKE ?", "%"}, // 全選択: every swimmer of the sex
        {swimmers::kByNewFederationCode, "100", "新日水連コード LIKE ?", "100%"},
    };
    std::printf("search over 29,999 swimmers (sex 1)       ours ms  plain ms  ratio  rows\n");
    double worst = 0;
    for (const Kind& kind : kinds) {
        const QString pattern = swimmers::searchPattern(kind.item, QString::fromUtf8(kind.typed)).pattern;
        QElapsedTimer t;
        t.start();
        const auto found = swimmers::searchSwimmers(*db, kind.item, 1, pattern, 1);
        const double ours = ms(t);
        int rows = 0;
        const double base = plainSearch(plain, kind, rows);
        worst = std::max(worst, ours);
        std::printf("  item %d %-14s %20.1f %9.1f %6.2f  %d/%d\n", kind.item, kind.typed, ours, base,
                    ours / base, static_cast<int>(found.size()), rows);
    }
    std::printf("slowest search: %.1f ms (target 100 ms)\n", worst);

    QElapsedTimer t;
    t.start();
    const auto stored = swimmers::readStoredSwimmer(*db, 15000);
    const auto& entries = stored->entries;
    swimmers::TSenshuRecord changed = stored->swimmer;
    changed.検索コード = QStringLiteral("x");
    swimmers::saveSwimmer(ws, *db, changed, stored, entries, [](swimmers::Conflict) { return true; });
    const double ours = ms(t);
    const double base = plainOpenAndSave(plain, 15001);
    std::printf("open and save one swimmer with %d entries: %.2f ms, plain %.2f ms, ratio %.2f\n",
                static_cast<int>(entries.size()), ours, base, ours / base);
    sqlite3_close(plain);
    return 0;
}
