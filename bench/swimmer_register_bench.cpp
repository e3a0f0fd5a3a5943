// Times the swimmer search over the largest register (29,999 swimmers of a synthetic meet)
// for every kind of pattern, and opening and saving one swimmer with its entries, each
// against plain SQLite doing the same reads and writes. The plain search runs the search's
// own statement with the program's collation and LIKE and builds the same lines; both sides'
// swimmers and lines are compared, in order.

#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "swimmers/swimmer_search.h"
#include "swimmers/swimmer_store.h"
#include "large_meet.h"
#include "plain_search.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

struct Kind {
    int item;
    const char* typed;
};

// Plain SQLite running the search's own statement with the program's collation and LIKE,
// building the same line of each row.
double plainSearch(sqlite3* db, int item, const QString& typed, std::vector<swimmers::FoundSwimmer>& found)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* s = bench::preparePlainSearch(db, item, 1, typed);
    found.clear();
    while (sqlite3_step(s) == SQLITE_ROW) {
        const swimmers::SearchRow r = bench::plainSearchRow(s);
        found.push_back({r.number, swimmers::resultLine(item, r)});
    }
    sqlite3_finalize(s);
    return ms(t);
}

bool sameFound(const std::vector<swimmers::FoundSwimmer>& a, const std::vector<swimmers::FoundSwimmer>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.number == y.number && x.line == y.line;
    });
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
    sqlite3* plain = bench::openPlainWithJetFunctions(path);

    const Kind kinds[] = {
        {swimmers::kByName, "山"},
        {swimmers::kByName, "*山"},
        {swimmers::kByName, "山*郎"},
        {swimmers::kByKana, "ﾔﾏ"},
        {swimmers::kByBirthDate, "2012"},
        {swimmers::kByAffiliation, "*ＳＣ"},
        {swimmers::kByAffiliationKana, "*ｽｲ"},
        {swimmers::kByFederationPrefix, "13012"},
        {swimmers::kByFederationPrefix, "13"}, // every swimmer of the sex
        {swimmers::kByOrganisation, "*"},
        {swimmers::kBySearchCode, "*"}, // 全選択: every swimmer of the sex
        {swimmers::kByNewFederationCode, "100"},
    };
    std::printf("search over 29,999 swimmers (sex 1)       ours ms  plain ms  ratio  rows\n");
    double worst = 0;
    for (const Kind& kind : kinds) {
        const QString pattern = swimmers::searchPattern(kind.item, QString::fromUtf8(kind.typed)).pattern;
        QElapsedTimer t;
        t.start();
        const auto found = swimmers::searchSwimmers(*db, kind.item, 1, pattern, 1);
        const double ours = ms(t);
        std::vector<swimmers::FoundSwimmer> plainFound;
        const double base = plainSearch(plain, kind.item, QString::fromUtf8(kind.typed), plainFound);
        worst = std::max(worst, ours);
        std::printf("  item %d %-14s %20.1f %9.1f %6.2f  %d/%d\n", kind.item, kind.typed, ours, base,
                    ours / base, static_cast<int>(found.size()), static_cast<int>(plainFound.size()));
        if (!sameFound(found, plainFound)) {
            std::fprintf(stderr, "the two sides found other rows or lines\n");
            return 1;
        }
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
