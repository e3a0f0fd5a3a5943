// Times the online screen's event ranking of one large event (a synthetic meet of 29,999
// swimmers, 60 heats of 10 lanes with goals, one in 25 disqualified), rebuilt as often as a
// heat's last lane is placed, against plain SQLite reading the same rows with their names.

#include "large_meet.h"
#include "online/event_ranking.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kEvent = 901;
constexpr int kHeats = 60;
constexpr int kLanes = 10;

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

void seedEvent(dao::Database& db)
{
    for (int heat = 1; heat <= kHeats; ++heat)
        for (int lane = 1; lane <= kLanes; ++lane) {
            const int n = (heat - 1) * kLanes + lane;
            const bool disqualified = n % 25 == 0;
            db.execute(QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, 事由入力ステータス, ゴール, 棄権印刷マーク) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {kEvent, heat, lane, n, disqualified ? 2 : 0,
                        QStringLiteral(" 1:%1.%2 ").arg(n % 60, 2, 10, QLatin1Char('0')).arg(n % 100, 2, 10, QLatin1Char('0')),
                        disqualified ? QVariant(QStringLiteral("失格")) : QVariant()});
        }
}

double plain(sqlite3* db)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT k.組, k.水路, k.事由入力ステータス, k.ゴール, k.棄権印刷マーク, n.氏名 FROM 記録マスター k "
                       "LEFT JOIN 選手マスター n ON n.選手番号 = k.選手番号 WHERE k.競技番号 = ? "
                       "ORDER BY k.事由入力ステータス, k.ゴール, k.組, k.水路",
                       -1, &read, nullptr);
    for (int rebuild = 0; rebuild < kHeats; ++rebuild) {
        sqlite3_bind_int(read, 1, kEvent);
        long bytes = 0;
        while (sqlite3_step(read) == SQLITE_ROW)
            for (int c = 0; c < 6; ++c)
                bytes += sqlite3_column_bytes(read, c);
        sqlite3_reset(read);
        if (bytes == 0)
            std::fprintf(stderr, "nothing read\n");
    }
    sqlite3_finalize(read);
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
    seedEvent(*db);
    sqlite3* base = bench::openPlain(path);

    QElapsedTimer t;
    t.start();
    qsizetype lines = 0;
    for (int rebuild = 0; rebuild < kHeats; ++rebuild)
        lines = online::eventRankingLines(*db, {kEvent, 1, 1}).size();
    const double oursMs = ms(t);
    const double plainMs = plain(base);
    sqlite3_close(base);
    std::printf("event ranking of %lld lines rebuilt %d times   ours ms  plain ms  ratio\n", static_cast<long long>(lines), kHeats);
    std::printf("  every rebuild                              %9.1f %9.1f %6.2f\n", oursMs, plainMs, oursMs / plainMs);
    std::printf("  per rebuild                                %9.2f %9.2f\n", oursMs / kHeats, plainMs / kHeats);
    return 0;
}
