// Times the swimmer search over the largest register (29,999 swimmers of a synthetic meet)
// for every kind of pattern, and then opening and saving swimmers with their entries, each
// against plain SQLite doing the same reads and writes. The plain search runs the search's
// own statement with the program's collation and LIKE and builds the same lines; the plain
// save reads the swimmer and his entries, reads them again inside its transaction and writes
// them back as ours does (the swimmer's whole row, his entries deleted and added again), for
// twenty swimmers one after another. Each side runs in a process of its own on a fresh copy of
// the meet, the sides taking turns at starting first, so that the first search of a process
// counts on both; both sides' swimmers and lines, and the rows the saves leave, are compared.

#include "large_meet.h"
#include "plain_search.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "side_processes.h"
#include "swimmers/swimmer_search.h"
#include "swimmers/swimmer_store.h"

#include <sqlite3.h>

#include <vector>

namespace {

// The saves of a round: one save is a single commit of a few milliseconds, too short a time to
// hold its median still on a busy machine, so each side opens and saves this many swimmers.
constexpr int kFirstSaved = 15000;
constexpr int kSaves = 20;

struct Kind {
    int item;
    const char* typed;
};

const Kind kKinds[] = {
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

QStringList linesOf(const std::vector<swimmers::FoundSwimmer>& found)
{
    QStringList lines;
    for (const swimmers::FoundSwimmer& f : found)
        lines << QString::number(f.number) + QLatin1Char('|') + f.line;
    return lines;
}

// Plain SQLite running the search's own statement with the program's collation and LIKE,
// building the same line of each row.
std::vector<swimmers::FoundSwimmer> plainSearch(sqlite3* db, int item, const QString& typed)
{
    sqlite3_stmt* s = bench::preparePlainSearch(db, item, 1, typed);
    std::vector<swimmers::FoundSwimmer> found;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const swimmers::SearchRow r = bench::plainSearchRow(s);
        found.push_back({r.number, swimmers::resultLine(item, r)});
    }
    sqlite3_finalize(s);
    return found;
}

// The rows the saves leave of the swimmers saved.
QStringList savedRows(const QString& meet)
{
    const QString saved = QStringLiteral(" WHERE 選手番号 BETWEEN %1 AND %2").arg(kFirstSaved).arg(kFirstSaved + kSaves - 1);
    return bench::rowsOf(meet, QStringList{QStringLiteral("SELECT * FROM 選手マスター") + saved,
                                           QStringLiteral("SELECT * FROM エントリー") + saved + QStringLiteral(" ORDER BY rowid")});
}

void oursSave(dao::Workspace& ws, dao::Database& db, int number)
{
    const auto stored = swimmers::readStoredSwimmer(db, number);
    swimmers::TSenshuRecord changed = stored->swimmer;
    changed.検索コード = QStringLiteral("x");
    swimmers::saveSwimmer(ws, db, changed, stored, stored->entries, [](swimmers::Conflict) { return true; });
}

// Values as read, to be written back as they are.
using Values = std::vector<sqlite3_value*>;

void freeValues(Values& values)
{
    for (sqlite3_value* v : values)
        sqlite3_value_free(v);
    values.clear();
}

// Every row of `sql` (on the saved swimmer), each with its column names when `names` is given.
std::vector<Values> plainRows(sqlite3* db, const QByteArray& sql, QStringList* names = nullptr)
{
    sqlite3_stmt* s = bench::prepare(db, sql.constData());
    std::vector<Values> rows;
    while (sqlite3_step(s) == SQLITE_ROW) {
        rows.emplace_back();
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            rows.back().push_back(sqlite3_value_dup(sqlite3_column_value(s, c)));
    }
    if (names != nullptr)
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            *names << QString::fromUtf8(sqlite3_column_name(s, c));
    sqlite3_finalize(s);
    return rows;
}

// The swimmer's row and his entries, as the screen and the save read them.
struct PlainSwimmer {
    QStringList columns;
    Values swimmer;
    std::vector<Values> entries;

    void read(sqlite3* db, int number)
    {
        release();
        columns.clear();
        std::vector<Values> rows =
            plainRows(db, QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 = %1").arg(number).toUtf8(), &columns);
        swimmer = std::move(rows.at(0));
        entries = plainRows(db, QStringLiteral("SELECT 種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加"
                                               " FROM エントリー WHERE 選手番号 = %1 ORDER BY rowid")
                                    .arg(number)
                                    .toUtf8());
    }
    void release()
    {
        freeValues(swimmer);
        for (Values& entry : entries)
            freeValues(entry);
        entries.clear();
    }
    ~PlainSwimmer() { release(); }
};

// Our save's work on plain SQLite: the swimmer and his entries read as the screen opens him,
// read again inside the transaction, the swimmer's whole row written (every field, as the
// save writes the record) and his entries deleted and written back.
void plainSave(sqlite3* db, int number)
{
    PlainSwimmer read;
    read.read(db, number);
    bench::runPlain(db, "BEGIN IMMEDIATE");
    read.read(db, number);
    QStringList sets;
    for (const QString& column : read.columns)
        sets << column + QStringLiteral(" = ?");
    sqlite3_stmt* update = bench::prepare(
        db, (QStringLiteral("UPDATE 選手マスター SET ") + sets.join(QStringLiteral(", ")) +
             QStringLiteral(" WHERE 選手番号 = %1").arg(number))
                .toUtf8()
                .constData());
    for (qsizetype c = 0; c < read.columns.size(); ++c) {
        if (read.columns.at(c) == QStringLiteral("検索コード"))
            sqlite3_bind_text(update, static_cast<int>(c) + 1, "x", 1, SQLITE_STATIC);
        else
            sqlite3_bind_value(update, static_cast<int>(c) + 1, read.swimmer.at(static_cast<size_t>(c)));
    }
    sqlite3_step(update);
    sqlite3_finalize(update);
    bench::runPlain(db, QStringLiteral("DELETE FROM エントリー WHERE 選手番号 = %1").arg(number).toUtf8().constData());
    sqlite3_stmt* insert =
        bench::prepare(db, "INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別,"
                           " エントリータイム, 不参加) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (const Values& entry : read.entries) {
        for (size_t c = 0; c < entry.size(); ++c)
            sqlite3_bind_value(insert, static_cast<int>(c) + 1, entry[c]);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    bench::runPlain(db, "COMMIT");
}

int side(const bench::SideArguments& args)
{
    bench::StepLog log(args);
    if (args.ours) {
        dao::Workspace ws;
        auto db = ws.openDatabase(args.meet);
        for (const Kind& kind : kKinds) {
            const QString pattern = swimmers::searchPattern(kind.item, QString::fromUtf8(kind.typed)).pattern;
            log.start();
            const auto found = swimmers::searchSwimmers(*db, kind.item, 1, pattern, 1);
            log.stop();
            log.rows(linesOf(found));
        }
        log.start();
        for (int number = kFirstSaved; number < kFirstSaved + kSaves; ++number)
            oursSave(ws, *db, number);
        log.stop();
        log.rows(savedRows(args.meet));
        return 0;
    }
    sqlite3* plain = bench::openPlainWithJetFunctions(args.meet);
    for (const Kind& kind : kKinds) {
        log.start();
        const auto found = plainSearch(plain, kind.item, QString::fromUtf8(kind.typed));
        log.stop();
        log.rows(linesOf(found));
    }
    log.start();
    for (int number = kFirstSaved; number < kFirstSaved + kSaves; ++number)
        plainSave(plain, number);
    log.stop();
    log.rows(savedRows(args.meet));
    sqlite3_close(plain);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (const auto args = bench::SideArguments::of(argc, argv))
        return side(*args);
    QStringList steps;
    for (const Kind& kind : kKinds)
        steps << QStringLiteral("search over 29,999 swimmers (sex 1), item %1 %2")
                     .arg(kind.item)
                     .arg(QString::fromUtf8(kind.typed));
    steps << QStringLiteral("open and save %1 swimmers with their entries, one after another").arg(kSaves);
    return bench::compareSidesOnLargeMeet(argc, argv, steps);
}
