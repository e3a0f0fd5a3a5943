// Start lists of every heat of every event of the synthetic meet (150 events, 6,000 entries,
// 300 relay teams, seated in heats of eight lanes by entry time): the time to fill the work
// table for all of them, against a plain SQLite pass that reads the same seats and writes
// the same rows, and the time to render them to PDF through their templates.
//   start_list_bench [EVENTS SWIMMERS ENTRIES RELAY_TEAMS]

#include "common/db_tools.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/report/report_control.h"
#include "reports/print_heading.h"
#include "reports/start_individual.h"
#include "reports/start_list.h"
#include "reports/start_relay.h"
#include "seated_meet.h"
#include "synthetic_meet/synthetic_meet.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Event {
    int number = 0;
    int heats = 0;
    bool relay = false;
};

// The meet files declare their texts with the database layer's collation; a plain
// connection stands in for it with byte order.
int byteOrder(void*, int n1, const void* a, int n2, const void* b)
{
    const int common = std::memcmp(a, b, static_cast<size_t>(std::min(n1, n2)));
    return common != 0 ? common : n1 - n2;
}

sqlite3* openPlain(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_create_collation(db, "JETTEXT", SQLITE_UTF8, nullptr, byteOrder);
    return db;
}

void execRaw(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        std::exit(1);
    }
}

std::vector<Event> events()
{
    std::vector<Event> list;
    dao::Recordset rs = swgene::gDB->openRecordset(
        QStringLiteral("SELECT 競技番号, 組, 種目 FROM プログラム ORDER BY 競技番号"),
        dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        list.push_back({rs.field(0).toInt(), rs.field(1).toInt(),
                        rs.field(2).toString().contains(QStringLiteral("リレー"))});
    return list;
}

void loadHeading(const Event& e)
{
    dao::Recordset programme = swgene::gDB->openRecordset(
        QStringLiteral(
            "SELECT 印刷用番号,組,種目,距離,クラス番号,性別,予決 FROM プログラム WHERE 競技番号 = ?"),
        dao::RecordsetType::Snapshot, 0, {e.number});
    印刷パラメータセット(programme, e.number);
    programme.close();
}

// The headings alone, a part of every print that the plain pass does not do.
double headingsAll(const std::vector<Event>& list)
{
    QElapsedTimer timer;
    timer.start();
    for (const Event& e : list)
        loadHeading(e);
    return timer.nsecsElapsed() / 1e6;
}

// The engine's fill of every event: heading, work rows, emptied again.
double fillAll(const std::vector<Event>& list)
{
    QElapsedTimer timer;
    timer.start();
    for (const Event& e : list) {
        loadHeading(e);
        if (e.relay)
            FNC_StartRelayFill(e.number, 0, FNC_StartSuiroGet());
        else
            FNC_StartKojinFill(e.number, 0, FNC_StartSuiroGet());
        SUB_PrintTableClear(QStringLiteral("スタートリスト印刷"));
    }
    return timer.nsecsElapsed() / 1e6;
}

// Plain SQLite: the same seats read in one query per event (legs in one more for relays),
// the same rows written (ten per heat, four per lane of a relay) in one transaction.
double plainPass(const QString& meetPath, const QString& printPath, const std::vector<Event>& list)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = openPlain(printPath);
    const QByteArray attach = "ATTACH DATABASE '" + meetPath.toUtf8() + "' AS meet";
    execRaw(db, attach.constData());
    sqlite3_stmt* seats = nullptr;
    sqlite3_stmt* teams = nullptr;
    sqlite3_stmt* legs = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT s.選手番号, 氏名, s.カナ, 所属名称1, 主所属, 学校, 学年, 日水連コード, 組, "
                       "水路, エントリータイム, 予選タイム, 加盟団体名称, 団体名"
                       " FROM meet.選手マスター s JOIN meet.記録マスター r ON s.選手番号 = r.選手番号"
                       " LEFT JOIN meet.加盟団体 k ON s.加盟団体番号 = k.加盟団体番号 LEFT JOIN meet.団体 d "
                       "ON s.団体番号 = d.団体番号"
                       " WHERE 競技番号 = ? AND 水路 BETWEEN 1 AND 10 ORDER BY 組, 水路",
                       -1, &seats, nullptr);
    sqlite3_prepare_v2(db,
                       "SELECT 組, 水路, チーム番号, チーム名, ヨミガナ, r.エントリータイム, r.第1泳者, "
                       "r.第2泳者, r.第3泳者, r.第4泳者, t.学校, 加盟団体名称"
                       " FROM meet.チームマスター t JOIN meet.記録マスター r ON t.チーム番号 = r.選手番号"
                       " LEFT JOIN meet.加盟団体 k ON t.加盟団体番号 = k.加盟団体番号 WHERE 競技番号 = ? AND "
                       "水路 BETWEEN 1 AND 10 ORDER BY 組, 水路",
                       -1, &teams, nullptr);
    sqlite3_prepare_v2(db,
                       "SELECT 選手番号, 氏名, カナ, 学校, 学年 FROM meet.選手マスター WHERE 選手番号 IN "
                       "(SELECT 第1泳者 FROM meet.記録マスター WHERE 競技番号 = ?1"
                       " UNION SELECT 第2泳者 FROM meet.記録マスター WHERE 競技番号 = ?1 UNION SELECT "
                       "第3泳者 FROM meet.記録マスター WHERE 競技番号 = ?1"
                       " UNION SELECT 第4泳者 FROM meet.記録マスター WHERE 競技番号 = ?1)",
                       -1, &legs, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO スタートリスト印刷 (フィールド1, フィールド2, フィールド3, フィールド4, "
                       "フィールド5, フィールド6, フィールド7, フィールド8, フィールド9, フィールド10)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    for (const Event& e : list) {
        execRaw(db, "BEGIN");
        sqlite3_stmt* read = e.relay ? teams : seats;
        sqlite3_bind_int(read, 1, e.number);
        int rows = 0;
        while (sqlite3_step(read) == SQLITE_ROW) {
            // One row of the list per seat read: its columns as texts.
            for (int c = 1; c <= 10; ++c)
                sqlite3_bind_text(insert, c, reinterpret_cast<const char*>(sqlite3_column_text(read, c % 10)),
                                  -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
            ++rows;
        }
        sqlite3_reset(read);
        if (e.relay) {
            sqlite3_bind_int(legs, 1, e.number);
            while (sqlite3_step(legs) == SQLITE_ROW)
                ;
            sqlite3_reset(legs);
        }
        // The empty lanes: the list has ten rows a heat, four rows a lane of a relay.
        const int total = e.heats * 10 * (e.relay ? 4 : 1);
        for (int r = rows * (e.relay ? 4 : 1); r < total; ++r) {
            sqlite3_bind_int(insert, 1, r / 10 + 1);
            for (int c = 2; c <= 10; ++c)
                sqlite3_bind_null(insert, c);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        execRaw(db, "COMMIT");
        execRaw(db, "DELETE FROM スタートリスト印刷");
    }
    for (sqlite3_stmt* s : {seats, teams, legs, insert})
        sqlite3_finalize(s);
    sqlite3_close(db);
    return timer.nsecsElapsed() / 1e6;
}

// The entry as the screens call it: fill and render to PDF, every heat of every event.
double printAll(const std::vector<Event>& list, int& pages)
{
    report::ReportControl control;
    QElapsedTimer timer;
    timer.start();
    pages = 0;
    for (const Event& e : list) {
        if (スタートリスト印刷種目セット(control, e.number, 0, 0) != kStartPrinted) {
            std::fprintf(stderr, "event %d did not print\n", e.number);
            std::exit(1);
        }
        pages += control.lastPageCount();
    }
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString meetPath = dir.filePath(QStringLiteral("01/Swim.mdb"));
    const QString printPath = dir.filePath(QStringLiteral("PRINT.MDB"));
    const auto counts = bench::buildSeatedMeet(argc, argv, meetPath);
    QFile::copy(QStringLiteral(ZU_PROGRAM_DIR "/PRINT.MDB"), printPath);
    qputenv("ZU_PRINT_TO_PDF_DIR", dir.filePath(QStringLiteral("pdf")).toUtf8());

    swgene::gWs = std::make_shared<dao::Workspace>();
    swgene::gDB = swgene::gWs->openDatabase(meetPath);
    swgene::gPrintDB = swgene::gWs->openDatabase(printPath);
    swgene::gPrintMdbPath = printPath;
    swgene::gPntPath = QStringLiteral(ZU_PROGRAM_DIR "/");
    const std::vector<Event> list = events();
    int heats = 0;
    for (const Event& e : list)
        heats += e.heats;

    const double headings = headingsAll(list);
    const double fill = fillAll(list);
    const double plain = plainPass(meetPath, printPath, list);
    int pages = 0;
    const double printed = printAll(list, pages);
    std::printf("%d events, %d heats, %d entries, %d relay teams\n", counts.events, heats, counts.entries,
                counts.relayTeams);
    std::printf("fill of every start list: %.0f ms (of which headings %.0f ms); plain SQLite pass: %.0f ms; "
                "ratio %.2f\n",
                fill, headings, plain, fill / plain);
    std::printf("fill and render to PDF: %.0f ms for %d pages (render about %.0f ms)\n", printed, pages,
                printed - fill);
    swgene::gPrintDB->close();
    swgene::gDB->close();
    return 0;
}
