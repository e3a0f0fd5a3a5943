// Times loading and saving every heat of one event on the result entry screen (a synthetic
// meet of 29,999 swimmers, 40 heats of 8 lanes), against plain SQLite reading the same
// heat rows with their swimmers and writing the same result fields.

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "results/heat_save.h"
#include "results/result_entry.h"
#include "large_meet.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kEvent = 900;
constexpr int kHeats = 40;
constexpr int kLanes = 8;

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

void seedHeats(dao::Database& db)
{
    db.execute(QStringLiteral("INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) "
                              "VALUES (?, 1, '自由形', ' 100m', '予選', ?, 0)"),
               {kEvent, kHeats});
    for (int heat = 1; heat <= kHeats; ++heat)
        for (int lane = 1; lane <= kLanes; ++lane)
            db.execute(QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) VALUES (?, ?, ?, ?)"),
                       {kEvent, heat, lane, (heat - 1) * kLanes + lane});
}

void setEvent(int heat)
{
    swgene::gKyogiInfo[1] = QString::number(kEvent);
    swgene::gKyogiInfo[3] = QStringLiteral("3");
    swgene::gKyogiInfo[4] = QStringLiteral("1");
    swgene::gKyogiInfo[6] = QString::number(heat);
    swgene::gKyogiInfo[7] = QStringLiteral("0");
    swgene::gKyogiInfo[8] = QStringLiteral("2");
    swgene::gKyogiInfo[9] = QString::number(kLanes);
    swgene::gSysd[3] = 1;
    swgene::gSysd[7] = 3;
}

double ours(const std::shared_ptr<dao::Database>& db, double& loadMs)
{
    QElapsedTimer t;
    t.start();
    loadMs = 0;
    for (int heat = 1; heat <= kHeats; ++heat) {
        setEvent(heat);
        QElapsedTimer load;
        load.start();
        results::HeatSession session;
        results::loadHeat(session, db, results::currentHeatEvent());
        loadMs += ms(load);
        for (int lane = 1; lane <= kLanes; ++lane) {
            results::confirmSplit(session.model, lane, 1, QStringLiteral("30.%1").arg(lane, 2, 10, QLatin1Char('0')));
            results::confirmGoal(session.model, lane, QStringLiteral("1:0%1.00").arg(lane));
        }
        results::SUB_KirokuKakuno(session, 1, kLanes, QStringLiteral("bench"));
    }
    return ms(t);
}

double plain(sqlite3* db)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT k.*, s.* FROM 記録マスター k LEFT JOIN 選手マスター s ON s.選手番号 = k.選手番号 "
                       "WHERE k.競技番号 = ? AND k.組 = ? ORDER BY k.水路",
                       -1, &read, nullptr);
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v2(db,
                       "UPDATE 記録マスター SET ゴール = ?, 事由入力ステータス = 0, 中間記録 = ?, 棄権印刷マーク = ?, "
                       "棄権電光マーク = ?, 新記録電光マーク = ?, 新記録印刷マーク = ?, 中間新記録マーク = ?, "
                       "ラップ1 = ?, ラップ2 = ?, ラップ3 = ? WHERE 競技番号 = ? AND 組 = ? AND 水路 = ?",
                       -1, &write, nullptr);
    const QByteArray blanks(180, ' ');
    QString sink;
    for (int heat = 1; heat <= kHeats; ++heat) {
        sqlite3_bind_int(read, 1, kEvent);
        sqlite3_bind_int(read, 2, heat);
        while (sqlite3_step(read) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(read); ++c)
                sink = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, c)));
        sqlite3_reset(read);
        for (int lane = 1; lane <= kLanes; ++lane) {
            for (int p = 1; p <= 10; ++p)
                sqlite3_bind_text(write, p, blanks.constData(), p >= 8 ? 180 : 10, SQLITE_STATIC);
            sqlite3_bind_int(write, 11, kEvent);
            sqlite3_bind_int(write, 12, heat);
            sqlite3_bind_int(write, 13, lane);
            sqlite3_step(write);
            sqlite3_reset(write);
        }
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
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
    seedHeats(*db);
    sqlite3* base = bench::openPlain(path);

    double loadMs = 0;
    const double oursMs = ours(db, loadMs);
    const double plainMs = plain(base);
    sqlite3_close(base);
    std::printf("%d heats of %d lanes (29,999 swimmers)   ours ms  plain ms  ratio\n", kHeats, kLanes);
    std::printf("  load, enter and save every heat   %9.1f %9.1f %6.2f\n", oursMs, plainMs, oursMs / plainMs);
    std::printf("  of which loading                  %9.1f  (%.2f ms a heat)\n", loadMs, loadMs / kHeats);
    std::printf("  per heat                          %9.2f %9.2f\n", oursMs / kHeats, plainMs / kHeats);
    return 0;
}
