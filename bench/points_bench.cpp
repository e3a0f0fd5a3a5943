// Team points of every event of the synthetic meet (150 events, 3,000 swimmers, 6,000
// entries, 300 relay teams, seated in heats of eight lanes, each seat given its entry time as
// its result, one in 25 disqualified), by affiliation with totals overall and by sex and
// class division on: the time to calculate every event, and to calculate them all again,
// against a plain SQLite pass doing the same reads and writes. The plain pass computes no
// points, so it does less than the plainest correct calculation and its ratio is an upper bound.
// Each event is read under one transaction and stored under another on both sides, so each
// event is kept or undone whole and another terminal waits for the write lock at most one
// event's work: the longest event is printed, the bound of that wait. TMPDIR=/dev/shm shows
// the work without the disk's syncs.
//   points_bench [EVENTS SWIMMERS ENTRIES RELAY_TEAMS]

#include "print_meet.h"

#include "common/settings_cache.h"
#include "common/swgene.h"
#include "platform/dao/recordset.h"
#include "points/calculation_run.h"
#include "points/event_calculation.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

struct Event {
    short number, sex, stroke, classNo;
};

void addResultsAndPoints(const QString& path)
{
    sqlite3* db = bench::openPlain(path);
    bench::runPlain(db, R"SQL(
BEGIN;
UPDATE 記録マスター SET ゴール = エントリータイム, 事由入力ステータス = CASE WHEN rowid % 25 = 0 THEN 2 ELSE 0 END;
UPDATE SWPSYS SET FLDB = 2, FLDC = 3, FLDD = 1, FLDE = 2, FLDF = 1;
INSERT INTO SWPNT (FLDA, FLDV, FLDB, FLDC, FLDD, FLDE, FLDF, FLDG, FLDH, FLDI, FLDJ, FLDK, FLDL, FLDM, FLDN, FLDO,
                   FLDP, FLDQ, FLDR, FLDS, FLDT, FLDU)
 VALUES (1, 'bench', '20.0', '18.0', '16.0', '14.0', '12.0', '10.0', ' 9.0', ' 8.0', ' 7.0', ' 6.0', ' 5.0', ' 4.5',
         ' 4.0', ' 3.5', ' 3.0', ' 2.5', ' 2.0', ' 1.5', ' 1.0', ' 0.5');
INSERT INTO SWPSET (FLDA, FLDB) SELECT 競技番号, 1 FROM プログラム;
COMMIT;
)SQL");
    sqlite3_close(db);
}

std::vector<Event> events()
{
    std::vector<Event> list;
    dao::Recordset rs = swgene::gDB->openRecordset(
        QStringLiteral("SELECT 競技番号, 性別, 種目, クラス番号 FROM プログラム ORDER BY 競技番号"), dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const QString stroke = rs.field(2).toString();
        const short code = stroke.contains(QStringLiteral("メドレーリレー")) ? 7 : stroke.contains(QStringLiteral("リレー")) ? 6 : 1;
        list.push_back({static_cast<short>(rs.field(0).toInt()), static_cast<short>(rs.field(1).toInt()), code,
                        static_cast<short>(rs.field(3).toInt())});
    }
    return list;
}

struct Timing {
    double all = 0;     // ms
    double longest = 0; // ms, the longest event
};

Timing calculateAll(const std::vector<Event>& list)
{
    QElapsedTimer timer;
    timer.start();
    Timing timing;
    points::CalculationRun run;
    for (const Event& e : list) {
        QElapsedTimer event;
        event.start();
        SUB_PointAutoCalc(e.number, 1, e.sex, e.stroke, e.classNo);
        timing.longest = std::max(timing.longest, event.nsecsElapsed() / 1e6);
    }
    timing.all = timer.nsecsElapsed() / 1e6;
    return timing;
}

struct Statement {
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
    Statement& bind(int i, int v) { sqlite3_bind_int(s, i, v); return *this; }
    Statement& bind(int i, const QByteArray& v) { sqlite3_bind_text(s, i, v.constData(), int(v.size()), SQLITE_TRANSIENT); return *this; }
    bool row() { return sqlite3_step(s) == SQLITE_ROW; }
    void done() { while (row()) {} sqlite3_reset(s); }
    QByteArray text(int c) { return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, c))); }
    int integer(int c) { return sqlite3_column_int(s, c); }
    sqlite3_stmt* s = nullptr;
};

// Plain SQLite: per event the point system, the earlier subtotals and the ordered results
// read, the first twenty counted results' swimmer (or team) and affiliation looked up, each
// target's total rows read, in one transaction; then in another the subtotals replaced, the
// totals written and the event marked. Points are not worked out: only the database work is
// timed.
double plainPass(const QString& meetPath, const std::vector<Event>& list)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = bench::openPlain(meetPath);
    Statement system(db, "SELECT * FROM SWPNT WHERE FLDA = 1");
    Statement earlier(db, "SELECT FLDC, FLDE FROM SWRSTN WHERE FLDA = ? AND FLDB = '21'");
    Statement results(db, "SELECT 組, 水路, 事由入力ステータス, ゴール, 選手番号 FROM 記録マスター WHERE 競技番号 = ? "
                          "ORDER BY 事由入力ステータス, ゴール, 組, 水路");
    Statement swimmer(db, "SELECT * FROM 選手マスター WHERE 選手番号 = ?");
    Statement team(db, "SELECT * FROM チームマスター WHERE チーム番号 = ?");
    Statement affiliation(db, "SELECT 所属番号 FROM 所属 WHERE 所属番号 = ?");
    Statement totals(db, "SELECT rowid, FLDC, FLDE FROM SWPTOT WHERE FLDA = '21' AND FLDB = ? AND FLDD = ?");
    Statement remove(db, "DELETE FROM SWRSTN WHERE FLDA = ? AND FLDB = '21'");
    Statement subtotal(db, "INSERT INTO SWRSTN VALUES (?, '21', ?, ?, '  10.0')");
    Statement update(db, "UPDATE SWPTOT SET FLDE = '  10.0', FLDF = 0 WHERE rowid = ?");
    Statement insert(db, "INSERT INTO SWPTOT VALUES ('21', ?, ?, ?, '  10.0', 0)");
    Statement mark(db, "UPDATE SWPSET SET FLDF = -1 WHERE FLDA = ?");
    for (const Event& e : list) {
        bench::runPlain(db, "BEGIN IMMEDIATE");
        system.done();
        earlier.bind(1, e.number).done();
        std::vector<int> numbers;
        results.bind(1, e.number);
        while (results.row())
            if (results.integer(2) == 0 && numbers.size() < 20)
                numbers.push_back(results.integer(4));
        sqlite3_reset(results.s);
        std::map<QByteArray, std::vector<int>> targets;
        for (int n : numbers) {
            Statement& master = e.stroke >= 6 ? team : swimmer;
            master.bind(1, n);
            const int number = master.row() ? master.integer(e.stroke >= 6 ? 3 : 4) : 0;
            sqlite3_reset(master.s);
            affiliation.bind(1, number).done();
            const QByteArray code = QByteArray::number(number).rightJustified(4, ' ').leftJustified(20, ' ');
            for (int k : {0, int(e.classNo)}) {
                totals.bind(1, code).bind(2, k);
                std::vector<int>& rows = targets[code + QByteArray::number(k)];
                while (totals.row())
                    rows.push_back(totals.integer(0));
                sqlite3_reset(totals.s);
            }
        }
        bench::runPlain(db, "COMMIT");
        bench::runPlain(db, "BEGIN IMMEDIATE");
        remove.bind(1, e.number).done();
        for (const auto& [key, rows] : targets) {
            const QByteArray code = key.left(20);
            const int k = key.mid(20).toInt();
            if (k == 0)
                subtotal.bind(1, e.number).bind(2, code).bind(3, e.classNo).done();
            if (rows.empty()) {
                insert.bind(1, code).bind(2, QByteArray("3")).bind(3, k).done();
                insert.bind(1, code).bind(2, QByteArray::number(e.sex)).bind(3, k).done();
            }
            for (int rowId : rows)
                update.bind(1, rowId).done();
        }
        mark.bind(1, e.number).done();
        bench::runPlain(db, "COMMIT");
    }
    sqlite3_close(db);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bench::PrintMeet meet(argc, argv, addResultsAndPoints);
    Ｓｙｓｄ取得(1);
    const std::vector<Event> list = events();
    const Timing first = calculateAll(list);
    const Timing again = calculateAll(list);
    swgene::gDB->close();
    const double plainFirst = plainPass(meet.meetPath, list);
    const double plainAgain = plainPass(meet.meetPath, list);
    std::printf("%zu events, %d swimmers' entries, %d relay teams\n", list.size(), meet.counts.entries, meet.counts.relayTeams);
    std::printf("first calculation of every event: %.0f ms; plain SQLite pass: %.0f ms; ratio %.2f; longest event %.1f ms\n",
                first.all, plainFirst, first.all / plainFirst, first.longest);
    std::printf("calculation again (earlier points taken back): %.0f ms; plain SQLite pass: %.0f ms; ratio %.2f; longest "
                "event %.1f ms\n",
                again.all, plainAgain, again.all / plainAgain, again.longest);
    return 0;
}
