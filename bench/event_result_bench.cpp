// Event results of every event of the synthetic meet (150 events, 6,000 entries, 300 relay
// teams, seated in heats of eight lanes, each seat given a result, one in 25 disqualified):
// the time to fill the event-result work table for all of them, against a plain SQLite pass
// that reads the same results (and the relays' first legs) and writes a row of 34 columns
// per result in the same transactions, and the time to fill and render them to PDF through
// their templates. The plain side numbers its rows and writes the heat and lane as the fill
// does, but copies the other columns raw where the fill formats them, so it does less than
// the plainest correct fill and its ratio is an upper bound. Each round gives each side a
// fresh copy of its own work database; the sides take turns; after each event the rows it
// wrote (their order: the row number, the heat and the lane) are read outside the time and
// compared, and the benchmark fails when they differ.
//   event_result_bench [4x | EVENTS SWIMMERS ENTRIES RELAY_TEAMS]

#include "large_meet.h"
#include "print_meet.h"
#include "rows_compared.h"
#include "turns.h"

#include "common/db_tools.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/sql_functions.h"
#include "platform/dao/workspace.h"
#include "platform/report/report_control.h"
#include "reports/event_result.h"
#include "reports/lap_columns.h"
#include "reports/print_heading.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Event {
    int number = 0;
    bool relay = false;
};

// Milliseconds a side spends in the parts it times.
class Stopwatch {
public:
    void start() { timer_.start(); }
    void stop() { ms_ += static_cast<double>(timer_.nsecsElapsed()) / 1e6; }
    double ms() const { return ms_; }

private:
    QElapsedTimer timer_;
    double ms_ = 0;
};

// The order of the rows an event's fill wrote: each row's number, heat and lane.
QStringList rowOrder(const QString& printPath)
{
    QStringList rows;
    for (const QString& row : bench::rowsOf(printPath, {"SELECT * FROM 種目別結果印刷 ORDER BY rowid"})) {
        const QStringList fields = row.split(QLatin1Char('|'));
        rows << fields.value(0) + QLatin1Char('|') + fields.value(16);
    }
    return bench::inOrder(rows);
}

void run(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        std::exit(1);
    }
}

// Gives every seat its entry time as the goal; one seat in 25 is disqualified.
void addResults(const QString& path)
{
    sqlite3* db = bench::openPlain(path);
    run(db, R"SQL(
BEGIN;
UPDATE 大会設定 SET ラップ = 1, タッチ板 = 1;
UPDATE 記録マスター SET ゴール = エントリータイム, 中間記録 = '99:99.99', 失格泳者 = 0,
  事由入力ステータス = CASE WHEN rowid % 25 = 0 THEN 2 ELSE 0 END,
  棄権印刷マーク = CASE WHEN rowid % 25 = 0 THEN '失格' END;
COMMIT;
)SQL");
    sqlite3_close(db);
}

// The events that have results.
std::vector<Event> events()
{
    std::vector<Event> list;
    dao::Recordset rs = swgene::gDB->openRecordset(
        QStringLiteral("SELECT 競技番号, 種目 FROM プログラム WHERE 組 > 0 ORDER BY 競技番号"), dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        list.push_back({rs.field(0).toInt(), rs.field(1).toString().contains(QStringLiteral("リレー"))});
    return list;
}

// The engine's fill of every event: heading, work rows, emptied again.
double fillAll(const std::vector<Event>& list, const QString& printPath, QStringList& rows)
{
    Stopwatch watch;
    for (const Event& e : list) {
        watch.start();
        dao::Recordset programme = swgene::gDB->openRecordset(
            QStringLiteral("SELECT 印刷用番号,組,種目,距離,クラス番号,性別,予決 FROM プログラム WHERE 競技番号 = ?"),
            dao::RecordsetType::Snapshot, 0, {e.number});
        印刷パラメータセット(programme, e.number);
        programme.close();
        const short layout = FNC_PrtLayoutCodeGet();
        const bool filled = e.relay ? FNC_PrtShumokuRelaySet(e.number, 0, layout) : FNC_PrtShumokuKojinSet(e.number, 0, layout);
        watch.stop();
        if (!filled) {
            std::fprintf(stderr, "event %d did not fill\n", e.number);
            std::exit(1);
        }
        rows << rowOrder(printPath);
        watch.start();
        SUB_PrintTableClear(reports::kEventResultTable);
        watch.stop();
    }
    return watch.ms();
}

// Steps through every row of a bound statement, reading each column as text, and resets it.
void readAll(sqlite3_stmt* s)
{
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            (void)sqlite3_column_text(s, c);
    sqlite3_reset(s);
}

using bench::prepare;

// Plain SQLite doing the reads and writes of the fill: per event the programme row; the
// heading's reads (the settings row twice, the pool's two temperatures where the meet prints
// them); the member bodies for an individual event, a relay's first legs; the results in
// result order; then in one transaction the work table emptied, opened and one row of 34
// columns written per result; and the table emptied again after it.
double plainPass(const QString& meetPath, const QString& printPath, const std::vector<Event>& list, QStringList& rows)
{
    Stopwatch watch;
    watch.start();
    sqlite3* db = bench::openPlain(printPath);
    // The results in the database's own text collation, as the fill orders them.
    dao::detail::registerJetFunctions(db);
    const QByteArray attach = "ATTACH DATABASE '" + meetPath.toUtf8() + "' AS meet";
    run(db, attach.constData());
    sqlite3_stmt* programme =
        prepare(db, "SELECT 印刷用番号,組,種目,距離,クラス番号,性別,予決 FROM meet.プログラム WHERE 競技番号 = ?");
    sqlite3_stmt* settings = prepare(db, "SELECT * FROM meet.大会設定");
    int poolColumn = 0;
    while (poolColumn < sqlite3_column_count(settings)
           && QByteArray(sqlite3_column_name(settings, poolColumn)) != QByteArray("プールコンディション"))
        ++poolColumn;
    sqlite3_stmt* pool[2] = {};
    for (int k = 0; k < 2; ++k)
        pool[k] = prepare(db, k == 0 ? "SELECT 室温 AS 温度 FROM meet.プールコンディション,meet.プログラム WHERE プログラム.競技番号 = ?"
                                        " AND (プールコンディション.日付 = プログラム.日付 AND プールコンディション.時刻 <= プログラム.時間)"
                                        " ORDER BY プールコンディション.時刻 DESC"
                                      : "SELECT 水温 AS 温度 FROM meet.プールコンディション,meet.プログラム WHERE プログラム.競技番号 = ?"
                                        " AND (プールコンディション.日付 = プログラム.日付 AND プールコンディション.時刻 <= プログラム.時間)"
                                        " ORDER BY プールコンディション.時刻 DESC");
    sqlite3_stmt* bodies = prepare(db, "SELECT 加盟団体番号, 加盟団体名称 FROM meet.加盟団体");
    sqlite3_stmt* swimmers = prepare(
        db, "SELECT s.選手番号,氏名,s.カナ,所属名称1,所属名称2,所属名称3,所属名称1カナ,所属名称2カナ,所属名称3カナ,"
            "主所属,学校,学年,日水連コード,生年月日,r.組,水路,事由入力ステータス,ゴール,中間記録,"
            "新記録印刷マーク,棄権印刷マーク,中間新記録マーク,失格泳者,加盟団体名称,団体名"
            " FROM meet.記録マスター r JOIN meet.選手マスター s ON r.選手番号 = s.選手番号"
            " LEFT JOIN meet.加盟団体 k ON s.加盟団体番号 = k.加盟団体番号 LEFT JOIN meet.団体 d ON s.団体番号 = d.団体番号"
            " WHERE (事由入力ステータス <> 0 OR ゴール <> '') AND r.競技番号 = ?"
            " ORDER BY 事由入力ステータス,ゴール,r.組,水路");
    sqlite3_stmt* teams = prepare(
        db, "SELECT 組,水路,事由入力ステータス,ゴール,中間記録,新記録印刷マーク,棄権印刷マーク,中間新記録マーク,"
            "失格泳者,選手番号,チーム名,ヨミガナ,r.第1泳者,t.学校,加盟団体名称,団体名"
            " FROM meet.チームマスター t JOIN meet.記録マスター r ON t.チーム番号 = r.選手番号"
            " LEFT JOIN meet.加盟団体 k ON t.加盟団体番号 = k.加盟団体番号 LEFT JOIN meet.団体 d ON t.加盟団体番号 = d.団体番号"
            " WHERE (事由入力ステータス <> 0 OR ゴール <> '') AND r.競技番号 = ? ORDER BY 事由入力ステータス,ゴール,組,水路");
    sqlite3_stmt* legs = prepare(db, "SELECT 選手番号,氏名,カナ,学校,学年 FROM meet.選手マスター WHERE 選手番号 IN "
                                      "(SELECT 第1泳者 FROM meet.記録マスター WHERE 競技番号 = ?)");
    sqlite3_stmt* work = prepare(db, "SELECT * FROM 種目別結果印刷");
    QByteArray sql = "INSERT INTO 種目別結果印刷 VALUES (?";
    for (int c = 2; c <= 34; ++c)
        sql += ",?";
    sql += ")";
    sqlite3_stmt* insert = prepare(db, sql.constData());
    for (const Event& e : list) {
        sqlite3_bind_int(programme, 1, e.number);
        readAll(programme);
        bool poolPrinted = false;
        if (sqlite3_step(settings) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(settings); ++c)
                (void)sqlite3_column_text(settings, c);
            poolPrinted = sqlite3_column_int(settings, poolColumn) == 1;
        }
        sqlite3_reset(settings);
        readAll(settings); // the class check reads the row again
        for (sqlite3_stmt* temperature : pool)
            if (poolPrinted) {
                sqlite3_bind_int(temperature, 1, e.number);
                readAll(temperature);
            }
        if (e.relay) {
            sqlite3_bind_int(legs, 1, e.number);
            readAll(legs);
        } else {
            readAll(bodies);
        }
        sqlite3_stmt* read = e.relay ? teams : swimmers;
        const int heatAt = e.relay ? 0 : 14; // the heat, and the lane after it
        sqlite3_bind_int(read, 1, e.number);
        const int columns = sqlite3_column_count(read);
        run(db, "BEGIN IMMEDIATE; DELETE FROM 種目別結果印刷");
        readAll(work);
        for (int number = 1; sqlite3_step(read) == SQLITE_ROW; ++number) {
            for (int c = 1; c <= 34; ++c)
                sqlite3_bind_text(insert, c, reinterpret_cast<const char*>(sqlite3_column_text(read, c % columns)), -1,
                                  SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 1, number);
            const QByteArray place = (QString::number(sqlite3_column_int(read, heatAt)).rightJustified(2, QLatin1Char(' '))
                                      + QLatin1Char('/')
                                      + QString::number(sqlite3_column_int(read, heatAt + 1)).rightJustified(2, QLatin1Char(' ')))
                                         .toUtf8();
            sqlite3_bind_text(insert, 17, place.constData(), static_cast<int>(place.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_reset(read);
        run(db, "COMMIT");
        watch.stop();
        rows << rowOrder(printPath);
        watch.start();
        run(db, "DELETE FROM 種目別結果印刷");
    }
    for (sqlite3_stmt* s : {programme, settings, pool[0], pool[1], bodies, swimmers, teams, legs, work, insert})
        sqlite3_finalize(s);
    sqlite3_close(db);
    watch.stop();
    return watch.ms();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bench::PrintMeet meet(argc, argv, addResults);
    const std::vector<Event> list = events();

    std::vector<QStringList> oursRows(bench::Turns::kRounds), plainRows(bench::Turns::kRounds);
    bench::Turns turns;
    turns.run(
        [&](int round) {
            const QString print = bench::freshCopy(meet.printPath, "ours", round);
            swgene::gPrintDB = swgene::gWs->openDatabase(print);
            swgene::gPrintMdbPath = print;
            const double ms = fillAll(list, print, oursRows[static_cast<size_t>(round)]);
            swgene::gPrintDB->close();
            return ms;
        },
        [&](int round) {
            const QString print = bench::freshCopy(meet.printPath, "plain", round);
            return plainPass(meet.meetPath, print, list, plainRows[static_cast<size_t>(round)]);
        });
    const int differing = bench::differingRows(oursRows, plainRows);
    // The render, ours alone, on the work database the meet was opened with.
    swgene::gPrintDB = swgene::gWs->openDatabase(meet.printPath);
    swgene::gPrintMdbPath = meet.printPath;
    int pages = 0;
    const double printed = bench::printEvery<Event>(
        list, pages, [](report::ReportControl& control, const Event& e) { return 種目別競技結果種目セット(control, e.number, 0); });
    std::printf("%zu events with results, %d entries, %d relay teams; rows in another order over all rounds: %d\n", list.size(),
                meet.counts.entries, meet.counts.relayTeams, differing);
    turns.print("fill of every event result");
    std::printf("fill and render to PDF: %.0f ms for %d pages\n", printed, pages);
    return differing == 0 ? 0 : 1;
}
