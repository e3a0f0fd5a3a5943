// Times the database layer against plain SQLite doing the same work, at 1,000, 10,000
// and 100,000 rows (or the sizes given as arguments), and prints each ratio. The plain
// side is fair: one read or write transaction, prepared statements, rows copied out into
// memory as the layer holds them. Each pair of sides takes turns round by round; a round of
// writes works on a fresh copy of the filled database, opened afresh. The median of the rounds'
// ratios counts. After each round of writes the rows each side left are compared, and the
// benchmark fails when they differ.

#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/dao/sql_functions.h"
#include "platform/dao/workspace.h"

#include "plain_sqlite.h"
#include "rows_compared.h"
#include "turns.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

double msOf(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

constexpr int kRounds = 9;

// Rounds of writes whose rows differed between the sides, over the whole run.
int gDiffering = 0;

bench::Turns inTurns(const std::function<void()>& ours, const std::function<void()>& plain)
{
    bench::Turns turns;
    turns.run([&](int) { return msOf(ours); }, [&](int) { return msOf(plain); }, kRounds);
    return turns;
}

// The medians of both sides and the median of the rounds' ratios.
void report(const char* name, int rows, const bench::Turns& turns, const char* plainName = "plain")
{
    std::printf("%-44s %7d rows  layer %9.2f ms  %-11s %9.2f ms  median ratio of %d rounds %6.2f\n", name, rows,
                turns.ours(), plainName, turns.plain(), turns.rounds(), turns.ratio());
    std::fflush(stdout);
}

const char* kSchema = "CREATE TABLE 選手マスター (選手番号 INTEGER PRIMARY KEY, 氏名 TEXT COLLATE JETTEXT,"
                      " カナ TEXT COLLATE JETTEXT, 所属番号 INTEGER, 生年月日 TEXT);"
                      "CREATE TABLE 印刷 (番号 INTEGER PRIMARY KEY, 氏名 TEXT COLLATE JETTEXT);"
                      "CREATE TABLE エントリー (種目 TEXT, 選手番号 INTEGER, エントリータイム TEXT);";

void fill(const QString& path, int rows)
{
    auto db = dao::Database::create(path);
    db->executeScript(
        QString::fromUtf8(kSchema) +
        QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1)"
                       " INSERT INTO 選手マスター SELECT i, '氏名' || i, 'ｶﾅ' || i, i % 300,"
                       " '2010/01/01' FROM c;")
            .arg(rows));
}

// Plain SQLite on its own connection.
class Plain {
public:
    // With the same collation and functions the layer registers.
    explicit Plain(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        dao::detail::registerJetFunctions(db_);
    }
    ~Plain() { sqlite3_close(db_); }
    void exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt* prepare(const QString& sql)
    {
        sqlite3_stmt* s = nullptr;
        const QByteArray text = sql.toUtf8();
        sqlite3_prepare_v2(db_, text.constData(), -1, &s, nullptr);
        return s;
    }
    // Every row of `sql` copied out, in one read transaction.
    std::vector<std::vector<QVariant>> rows(const QString& sql,
                                            const std::function<void(sqlite3_stmt*)>& bind = {})
    {
        exec("BEGIN");
        sqlite3_stmt* s = prepare(sql);
        if (bind)
            bind(s);
        std::vector<std::vector<QVariant>> out;
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::vector<QVariant> row;
            row.reserve(static_cast<size_t>(sqlite3_column_count(s)));
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                row.push_back(bench::columnValue(s, c));
            out.push_back(std::move(row));
        }
        sqlite3_finalize(s);
        exec("COMMIT");
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

constexpr int kFinds = 100;

// The rows one side found in each round, copied out as the layer holds them.
using Found = std::vector<std::vector<QVariantList>>;

// Each round's rows as the typed fields SQLite would store, for the compare.
std::vector<QStringList> typed(const Found& rounds)
{
    std::vector<QStringList> out;
    for (const std::vector<QVariantList>& rows : rounds) {
        QStringList round;
        for (const QVariantList& row : rows)
            round.push_back(bench::typedRow(QStringLiteral("found"), row));
        out.push_back(round);
    }
    return out;
}

// The row a table recordset has current, as the plain side copies it out: its row id, then
// every field.
QVariantList currentRow(const dao::Recordset& table)
{
    QVariantList row{table.bookmark()};
    for (int c = 0; c < table.fieldCount(); ++c)
        row.push_back(table.field(c));
    return row;
}

// A table opened, used by `use` (which gives the row it found, if any) and closed, many times
// over, each inside a procedure as the program runs them, against the plain statement `sql`
// prepared once and stepped with the parameter `bind` gives it; each side's rows found are
// compared round by round. Nothing else holds the table meanwhile, as when a procedure opens it.
constexpr int kOpens = 1000;

void openAndUse(const char* name, dao::Database& db, Plain& plain, int n, const QString& sql,
                const std::function<std::optional<QVariantList>(dao::Recordset&, int)>& use,
                const std::function<void(sqlite3_stmt*, int)>& bind)
{
    Found ours, theirs;
    report(name, n,
           inTurns(
               [&] {
                   std::vector<QVariantList>& rows = ours.emplace_back();
                   for (int i = 1; i <= kOpens; ++i) {
                       dao::FirstRowsReadLate procedure;
                       auto table = db.openRecordset(QStringLiteral("選手マスター"), dao::RecordsetType::Table);
                       if (std::optional<QVariantList> row = use(table, i * (n / kOpens)))
                           rows.push_back(std::move(*row));
                       procedure.readNow();
                   }
               },
               [&] {
                   std::vector<QVariantList>& rows = theirs.emplace_back();
                   sqlite3_stmt* s = plain.prepare(sql);
                   for (int i = 1; i <= kOpens; ++i) {
                       bind(s, i * (n / kOpens));
                       if (sqlite3_step(s) == SQLITE_ROW) {
                           QVariantList row;
                           for (int c = 0; c < sqlite3_column_count(s); ++c)
                               row.push_back(bench::columnValue(s, c));
                           rows.push_back(std::move(row));
                       }
                       sqlite3_reset(s);
                   }
                   sqlite3_finalize(s);
               }),
           "plain");
    gDiffering += bench::differingRows(typed(ours), typed(theirs));
}

void benchOpens(const QString& path, int n)
{
    Plain plain(path);
    auto db = dao::Database::open(path);
    // One Seek, against the plain way to find one row by its key: the keyed query alone. What
    // the open does besides (the table's existence, its mark in the lock file) is the layer's own.
    openAndUse(
        "table open + one Seek x1000", *db, plain, n, QStringLiteral("SELECT rowid,* FROM 選手マスター WHERE 選手番号 = ?"),
        [](dao::Recordset& table, int key) -> std::optional<QVariantList> {
            table.setIndex(QStringLiteral("PrimaryKey"));
            table.seek(QStringLiteral("="), key);
            if (table.noMatch())
                return std::nullopt;
            return currentRow(table);
        },
        [](sqlite3_stmt* s, int key) { sqlite3_bind_int(s, 1, key); });
    // EOF and the fields right after the open: the first row alone, against LIMIT 1.
    openAndUse(
        "table open + EOF + its fields x1000", *db, plain, n, QStringLiteral("SELECT rowid,* FROM 選手マスター LIMIT 1"),
        [](dao::Recordset& table, int) -> std::optional<QVariantList> {
            if (table.eof())
                return std::nullopt;
            return currentRow(table);
        },
        [](sqlite3_stmt*, int) {});
}

void benchReads(const QString& path, int n)
{
    Plain plain(path);
    auto db = dao::Database::open(path);
    report("read every row", n,
           inTurns([&] { db->openRecordset(QStringLiteral("選手マスター"), dao::RecordsetType::Dynaset); },
                   [&] { plain.rows(QStringLiteral("SELECT rowid, * FROM 選手マスター")); }));

    auto rs = db->openRecordset(QStringLiteral("選手マスター"), dao::RecordsetType::Dynaset);
    long long byIndex = 0;
    long long byName = 0;
    const QString names[] = {QStringLiteral("選手番号"), QStringLiteral("氏名"), QStringLiteral("カナ"),
                             QStringLiteral("所属番号"), QStringLiteral("生年月日")};
    report("read every field by name", n,
           inTurns(
               [&] {
                   for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                       for (const QString& name : names)
                           byName += rs.field(name).isNull() ? 0 : 1;
               },
               [&] {
                   for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                       for (int c = 0; c < 5; ++c)
                           byIndex += rs.field(c).isNull() ? 0 : 1;
               }),
           "by index");

    // FindFirst on a non-key text, and on the key, against the same condition in SQL.
    auto snap = db->openRecordset(QStringLiteral("SELECT * FROM 選手マスター"), dao::RecordsetType::Snapshot);
    report("FindFirst x100 on a text (snapshot)", n,
           inTurns(
               [&] {
                   for (int i = 1; i <= kFinds; ++i)
                       snap.findFirst(QStringLiteral("氏名 = '氏名%1'").arg(i * (n / kFinds)));
               },
               [&] {
                   for (int i = 1; i <= kFinds; ++i)
                       plain.rows(QStringLiteral("SELECT rowid FROM 選手マスター WHERE 氏名 = ? LIMIT 1"),
                                  [&](sqlite3_stmt* s) {
                                      const QByteArray key = QStringLiteral("氏名%1").arg(i * (n / kFinds)).toUtf8();
                                      sqlite3_bind_text(s, 1, key.constData(), -1, SQLITE_TRANSIENT);
                                  });
               }));
    auto dynaset = db->openRecordset(QStringLiteral("SELECT * FROM 選手マスター"), dao::RecordsetType::Dynaset);
    report("FindFirst x100 on the key (dynaset)", n,
           inTurns(
               [&] {
                   for (int i = 1; i <= kFinds; ++i)
                       dynaset.findFirst(QStringLiteral("選手番号 = %1").arg(i * (n / kFinds)));
               },
               [&] {
                   for (int i = 1; i <= kFinds; ++i)
                       plain.rows(QStringLiteral("SELECT rowid FROM 選手マスター WHERE 選手番号 = ? LIMIT 1"),
                                  [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 1, i * (n / kFinds)); });
               }));

    // Seeking every key on an open table, against a keyed query per key in one read transaction.
    auto table = db->openRecordset(QStringLiteral("選手マスター"), dao::RecordsetType::Table);
    table.setIndex(QStringLiteral("PrimaryKey"));
    report("Seek every key", n,
           inTurns(
               [&] {
                   for (int k = 1; k <= n; ++k) {
                       table.seek(QStringLiteral("="), k);
                       (void)table.field(1);
                   }
               },
               [&] {
                   plain.exec("BEGIN");
                   sqlite3_stmt* s = plain.prepare(QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 = ?"));
                   for (int k = 1; k <= n; ++k) {
                       sqlite3_bind_int(s, 1, k);
                       if (sqlite3_step(s) == SQLITE_ROW)
                           (void)bench::columnValue(s, 1);
                       sqlite3_reset(s);
                   }
                   sqlite3_finalize(s);
                   plain.exec("COMMIT");
               }));
}

// Runs `sql` with the key 1..n (or n..1, `descending`) bound as its last parameter, and
// the name of the k-th row as its first when it has two, in one transaction.
void plainKeyed(Plain& plain, const char* sql, int n, bool descending = false)
{
    plain.exec("BEGIN");
    sqlite3_stmt* s = plain.prepare(QString::fromUtf8(sql));
    const int keyAt = sqlite3_bind_parameter_count(s);
    for (int k = 1; k <= n; ++k) {
        const QByteArray name = QStringLiteral("氏名%1").arg(k).toUtf8();
        if (keyAt == 2)
            sqlite3_bind_text(s, 1, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(s, keyAt, descending ? n + 1 - k : k);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    plain.exec("COMMIT");
}

// The connections of one side's round of writes, each opened on that round's own copy.
struct Copy {
    std::shared_ptr<dao::Database> db;
    dao::Workspace ws;
    std::unique_ptr<Plain> plain;
};

// One side of a round of writes: `setup` (not timed), then `work` (timed).
struct Timed {
    std::function<void(Copy&)> setup;
    std::function<void(Copy&)> work;
};

// The two sides in turns, ours first in odd rounds, each round on a fresh copy of the
// database at `source`; with `left`, the rows that query reads on each side's copy after its
// work are compared round by round.
bench::Turns writesInTurns(const QString& source, const Timed& ours, const Timed& plain, const char* left)
{
    std::vector<QStringList> oursRows, plainRows;
    const auto side = [&](const Timed& timed, const char* name, int round, std::vector<QStringList>& rows) {
        const QString path = bench::freshCopy(source, name, round);
        double ms = 0;
        {
            Copy copy{dao::Database::open(path), {}, nullptr};
            copy.ws.adopt(copy.db);
            copy.plain = std::make_unique<Plain>(path);
            timed.setup(copy);
            ms = msOf([&] { timed.work(copy); });
        }
        if (left != nullptr)
            rows.push_back(bench::rowsOf(path, {left}));
        QFile::remove(path);
        return ms;
    };
    bench::Turns turns;
    turns.run([&](int round) { return side(ours, "ours", round, oursRows); },
              [&](int round) { return side(plain, "plain", round, plainRows); }, kRounds);
    gDiffering += bench::differingRows(oursRows, plainRows);
    return turns;
}

void benchWrites(const QString& path, int n)
{
    const auto nothing = [](Copy&) {};
    const auto add = [n](Copy& c, bool descending) {
        dao::Transaction transaction(c.ws);
        auto rs = c.db->openRecordset(QStringLiteral("印刷"), dao::RecordsetType::Table);
        rs.setIndex(QStringLiteral("PrimaryKey"));
        for (int k = 1; k <= n; ++k) {
            rs.addNew();
            rs.setField(QStringLiteral("番号"), descending ? n + 1 - k : k);
            rs.setField(QStringLiteral("氏名"), QStringLiteral("氏名%1").arg(k));
            rs.update();
        }
        transaction.commit();
    };
    const auto edit = [](Copy& c) {
        dao::Transaction transaction(c.ws);
        auto rs = c.db->openRecordset(QStringLiteral("印刷"), dao::RecordsetType::Dynaset);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            rs.edit();
            rs.setField(QStringLiteral("氏名"), QStringLiteral("氏名%1").arg(rs.field(0).toInt()));
            rs.update();
        }
        transaction.commit();
    };
    // Deleting every row while walking, against DELETE by rowid in one transaction.
    const auto refill = [](Copy& c) {
        c.db->execute(
            QStringLiteral("INSERT INTO エントリー SELECT '自由形', 選手番号, '   30.00' FROM 選手マスター"));
    };
    const auto deleteAll = [](Copy& c) {
        dao::Transaction transaction(c.ws);
        auto rs = c.db->openRecordset(QStringLiteral("エントリー"), dao::RecordsetType::Dynaset);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            rs.deleteRecord();
        transaction.commit();
    };

    // The layer's Edit + Update and Delete walk rows it read at the open: the plain side reads
    // them too, then runs per row the statement the layer runs (an update that writes only
    // while the row holds what was read; a delete by row id, the table having no key).
    const auto plainWalk = [](Plain& plain, const char* read, const char* write, int keyColumn) {
        plain.exec("BEGIN");
        sqlite3_stmt* s = plain.prepare(QString::fromUtf8(read));
        std::vector<std::vector<QVariant>> rows;
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::vector<QVariant> row;
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                row.push_back(bench::columnValue(s, c));
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(s);
        sqlite3_stmt* w = plain.prepare(QString::fromUtf8(write));
        const bool named = sqlite3_bind_parameter_count(w) == 3;
        for (const std::vector<QVariant>& row : rows) {
            int at = 0;
            if (named) {
                const QByteArray name = QStringLiteral("氏名%1").arg(row.at(static_cast<size_t>(keyColumn)).toInt()).toUtf8();
                sqlite3_bind_text(w, ++at, name.constData(), -1, SQLITE_TRANSIENT);
            }
            sqlite3_bind_int64(w, ++at, row.at(0).toLongLong());
            if (named) {
                const QByteArray old = row.at(2).toString().toUtf8();
                sqlite3_bind_text(w, ++at, old.constData(), -1, SQLITE_TRANSIENT);
            }
            sqlite3_step(w);
            sqlite3_reset(w);
        }
        sqlite3_finalize(w);
        plain.exec("COMMIT");
    };
    const char* printed = "SELECT * FROM 印刷 ORDER BY 番号";
    const char* entries = "SELECT rowid, * FROM エントリー ORDER BY rowid";
    const auto refillPlain = [](Copy& c) {
        c.plain->exec("INSERT INTO エントリー SELECT '自由形', 選手番号, '   30.00' FROM 選手マスター");
    };
    report("AddNew + Update, one transaction", n,
           writesInTurns(path, {nothing, [&](Copy& c) { add(c, false); }},
                         {nothing, [n](Copy& c) { plainKeyed(*c.plain, "INSERT INTO 印刷 (氏名, 番号) VALUES (?, ?)", n); }},
                         printed));
    // Each new row goes before all the others: the same inserts in the same order on the plain side.
    report("AddNew + Update, descending keys", n,
           writesInTurns(path, {nothing, [&](Copy& c) { add(c, true); }},
                         {nothing,
                          [n](Copy& c) {
                              plainKeyed(*c.plain, "INSERT INTO 印刷 (氏名, 番号) VALUES (?, ?)", n, true);
                          }},
                         printed));
    // Both edits start from the rows the ascending add leaves.
    const auto ascending = [&](Copy& c) { add(c, false); };
    report("Edit + Update, one transaction", n,
           writesInTurns(path, {ascending, edit},
                         {ascending,
                          [&](Copy& c) {
                              plainWalk(*c.plain, "SELECT rowid, * FROM 印刷",
                                        "UPDATE 印刷 SET 氏名 = ? WHERE rowid = ? AND 氏名 IS ? COLLATE BINARY", 1);
                          }},
                         printed));
    report("Delete while walking", n,
           writesInTurns(path, {refill, deleteAll},
                         {refillPlain,
                          [&](Copy& c) {
                              plainWalk(*c.plain, "SELECT rowid, * FROM エントリー", "DELETE FROM エントリー WHERE rowid = ?", 0);
                          }},
                         entries));
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {1000, 10000, 100000};
    for (const int n : sizes) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bench.mdb"));
        fill(path, n);
        benchOpens(path, n);
        benchReads(path, n);
        benchWrites(path, n);
    }
    if (gDiffering > 0)
        std::printf("rows the two sides left differ: %d\n", gDiffering);
    return gDiffering == 0 ? 0 : 1;
}
