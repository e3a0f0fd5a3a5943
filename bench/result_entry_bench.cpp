// Times loading and saving every heat of one event on the result entry screen (a synthetic
// meet of up to 29,999 swimmers, 40 heats of 8 lanes), against plain SQLite doing the same work a
// heat: it reads the heat's rows with their swimmers and the event's records, then in one
// transaction reads the heat's rows again and writes the 8 lanes' result fields, as our save
// does; both sides read the fields the screen shows and the save compares. Each round gives
// each side a fresh copy of the meet and a connection of its own; every write changes the
// row's bytes. The two sides take turns heat by heat, ours first in odd rounds and the plain
// side first in even ones, so that both meet the disk as it is at that moment. Each round's
// ratio is printed, then their median; the result fields both sides leave are compared every
// round, and the benchmark fails when they differ.
// Usage: result_entry_bench [folder [scale]]; the meet is built in a temporary folder, or under
// the folder given (/dev/shm: in memory, where no commit waits on the disk and the CPU shows),
// `scale` times the ordinary synthetic meet (1 to 10, the largest and the default).

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "results/heat_save.h"
#include "results/result_entry.h"
#include "large_meet.h"
#include "rows_compared.h"
#include "turns.h"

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

constexpr int kEvent = 900;
constexpr int kHeats = 40;
constexpr int kLanes = 8;

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

void setEvent(int heat)
{
    swgene::gKyogiInfo[1] = QString::number(kEvent);
    swgene::gKyogiInfo[2] = QStringLiteral("1");
    swgene::gKyogiInfo[3] = QStringLiteral("3");
    swgene::gKyogiInfo[4] = QStringLiteral("1");
    swgene::gKyogiInfo[6] = QString::number(heat);
    swgene::gKyogiInfo[7] = QStringLiteral("0");
    swgene::gKyogiInfo[8] = QStringLiteral("2");
    swgene::gKyogiInfo[9] = QString::number(kLanes);
    swgene::gSysd[3] = 1;
    swgene::gSysd[7] = 3;
}

// The split and goal a lane gets in a round: other times each round.
QString splitOf(int round, int lane) { return QStringLiteral("3%1.%2").arg(round).arg(lane, 2, 10, QLatin1Char('0')); }
// (The trailing 0 is appended: "%20" would be read as placeholder 20.)
QString goalOf(int round, int lane)
{
    return QStringLiteral("1:0%1.%2").arg(lane).arg(round) + QLatin1Char('0');
}

// One heat on the result entry screen, in the session the screen keeps from heat to heat;
// loadMs takes the time of its load. (Each side's heat stays out of line, so that a profile
// can single it out.)
[[gnu::noinline]] double oursHeat(results::HeatSession& session, const std::shared_ptr<dao::Database>& db, int round, int heat, double& loadMs)
{
    QElapsedTimer t;
    t.start();
    setEvent(heat);
    results::loadHeat(session, db, results::currentHeatEvent());
    loadMs += ms(t);
    for (int lane = 1; lane <= kLanes; ++lane) {
        results::confirmSplit(session.model, lane, 1, splitOf(round, lane));
        results::confirmGoal(session.model, lane, goalOf(round, lane));
    }
    if (!results::SUB_KirokuKakuno(session, 1, kLanes, QStringLiteral("bench")))
        std::fprintf(stderr, "heat %d not saved\n", heat);
    return ms(t);
}

// Reads every row of a statement, each column as text.
void readAll(sqlite3_stmt* statement, QString& sink)
{
    while (sqlite3_step(statement) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            sink = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
    sqlite3_reset(statement);
}

using bench::prepare;

// The heat's fields both sides read: those the screen shows and the save compares.
#define kHeatColumns                                                                                                      \
    "k.水路, k.選手番号, k.第1泳者, k.第2泳者, k.第3泳者, k.第4泳者, k.事由入力ステータス, k.失格泳者, k.ゴール, k.中間記録, " \
    "k.新記録印刷マーク, k.新記録電光マーク, k.中間新記録マーク, k.棄権印刷マーク, k.棄権電光マーク, k.クラス番号, k.ラップ1, "   \
    "k.ラップ2, k.ラップ3"

// The same heat on plain SQLite, its statements prepared once.
class Plain {
public:
    explicit Plain(sqlite3* db)
        : db_(db),
          read_(prepare(db, "SELECT " kHeatColumns ", s.氏名, s.カナ, s.学校, s.学年, s.生年月日, s.日水連コード, s.新日水連コード, "
                            "s.性別, s.主所属, s.団体番号, s.所属名称1, s.所属名称2, s.所属名称3, s.所属名称1カナ, s.所属名称2カナ, "
                            "s.所属名称3カナ FROM 記録マスター k LEFT JOIN 選手マスター s ON s.選手番号 = k.選手番号 "
                            "WHERE k.競技番号 = ? AND k.組 = ? ORDER BY k.水路")),
          records_(prepare(db, "SELECT 記録区分番号, 記録名称番号, 種目, 距離, 記録 FROM 新記録 WHERE 性別 = 1 AND 記録区分番号 IN (0, 0) "
                               "AND 記録名称番号 BETWEEN 1 AND 10 AND 種目 = '自由形' AND 距離 = ' 100m'")),
          reread_(prepare(db, "SELECT k.rowid, " kHeatColumns " FROM 記録マスター k WHERE 競技番号 = ? AND 組 = ? ORDER BY 水路")),
          write_(prepare(db, "UPDATE 記録マスター SET ゴール = ?, 事由入力ステータス = 0, 選手番号 = ?, 中間記録 = ?, "
                             "棄権印刷マーク = ?, 棄権電光マーク = ?, 新記録電光マーク = ?, 新記録印刷マーク = ?, "
                             "中間新記録マーク = ?, ラップ1 = ?, ラップ2 = ?, ラップ3 = ? "
                             "WHERE 競技番号 = ? AND 組 = ? AND 水路 = ?"))
    {
    }
    ~Plain()
    {
        for (sqlite3_stmt* statement : {read_, records_, reread_, write_})
            sqlite3_finalize(statement);
    }
    Plain(const Plain&) = delete;
    Plain& operator=(const Plain&) = delete;

    [[gnu::noinline]] double heat(int round, int heat)
    {
        QElapsedTimer t;
        t.start();
        sqlite3_bind_int(read_, 1, kEvent);
        sqlite3_bind_int(read_, 2, heat);
        readAll(read_, sink_);
        readAll(records_, sink_);
        bench::runPlain(db_, "BEGIN IMMEDIATE");
        sqlite3_bind_int(reread_, 1, kEvent);
        sqlite3_bind_int(reread_, 2, heat);
        readAll(reread_, sink_);
        for (int lane = 1; lane <= kLanes; ++lane)
            writeLane(round, heat, lane);
        bench::runPlain(db_, "COMMIT");
        return ms(t);
    }

private:
    void writeLane(int round, int heat, int lane)
    {
        const QByteArray goal = (QLatin1Char(' ') + goalOf(round, lane).chopped(1) + QStringLiteral("# ")).toUtf8();
        const QByteArray laps =
            (QStringLiteral("   ") + splitOf(round, lane) + QStringLiteral("  ") + goalOf(round, lane) + QLatin1Char(' '))
                .leftJustified(180, QLatin1Char(' '))
                .toUtf8();
        sqlite3_bind_text(write_, 1, goal.constData(), 9, SQLITE_TRANSIENT);
        sqlite3_bind_int(write_, 2, (heat - 1) * kLanes + lane);
        for (int p = 3; p <= 8; ++p)
            sqlite3_bind_text(write_, p, blanks_.constData(), p >= 7 ? 30 : p == 3 ? 9 : 10, SQLITE_STATIC);
        sqlite3_bind_text(write_, 9, laps.constData(), 180, SQLITE_TRANSIENT);
        for (int p = 10; p <= 11; ++p)
            sqlite3_bind_text(write_, p, blanks_.constData(), 180, SQLITE_STATIC);
        sqlite3_bind_int(write_, 12, kEvent);
        sqlite3_bind_int(write_, 13, heat);
        sqlite3_bind_int(write_, 14, lane);
        if (sqlite3_step(write_) != SQLITE_DONE || sqlite3_changes(db_) != 1) {
            std::fprintf(stderr, "plain write: %s\n", sqlite3_errmsg(db_));
            std::exit(1);
        }
        sqlite3_reset(write_);
    }

    sqlite3* db_;
    sqlite3_stmt* read_;
    sqlite3_stmt* records_;
    sqlite3_stmt* reread_;
    sqlite3_stmt* write_;
    const QByteArray blanks_ = QByteArray(180, ' ');
    QString sink_;
};

// The result fields of the event's rows, to show that both sides leave the same.
QStringList resultRows(const QString& path)
{
    static const QByteArray sql = QStringLiteral("SELECT 組, 水路, 選手番号, ゴール, 事由入力ステータス, 中間記録, 棄権印刷マーク, "
                                                 "棄権電光マーク, 新記録電光マーク, 新記録印刷マーク, 中間新記録マーク, ラップ1, "
                                                 "ラップ2, ラップ3 FROM 記録マスター WHERE 競技番号 = %1 ORDER BY 組, 水路")
                                      .arg(kEvent)
                                      .toUtf8();
    return bench::rowsOf(path, {sql.constData()});
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/result_entry_bench-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/result_entry_bench-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("Swim.mdb"));
    const int swimmers = bench::buildLargeMeet(path, argc > 2 ? std::atoi(argv[2]) : 10);
    sqlite3* seed = bench::openPlain(path);
    bench::seedHeats(seed, kEvent, kHeats, kLanes);
    sqlite3_close(seed);

    std::printf("%d heats of %d lanes (%d swimmers): load, enter and save every heat\n", kHeats, kLanes, swimmers);
    bench::Turns turns;
    std::vector<QStringList> oursRows, plainRows;
    std::vector<double> loads;
    for (int round = 0; round < bench::Turns::kRounds; ++round) {
        const QString oursPath = bench::freshCopy(path, "ours", round);
        const QString plainPath = bench::freshCopy(path, "plain", round);
        double oursMs = 0, plainMs = 0, loadMs = 0;
        {
            dao::Workspace ws;
            auto db = ws.openDatabase(oursPath);
            sqlite3* base = bench::openPlain(plainPath);
            {
                // The plain statements are prepared in the time, as ours are at their first use.
                QElapsedTimer preparing;
                preparing.start();
                Plain plain(base);
                plainMs += ms(preparing);
                results::HeatSession session;
                for (int heat = 1; heat <= kHeats; ++heat) {
                    if (round % 2 == 0) {
                        oursMs += oursHeat(session, db, round, heat, loadMs);
                        plainMs += plain.heat(round, heat);
                    } else {
                        plainMs += plain.heat(round, heat);
                        oursMs += oursHeat(session, db, round, heat, loadMs);
                    }
                }
            }
            sqlite3_close(base);
        }
        turns.add(oursMs, plainMs);
        loads.push_back(loadMs / kHeats);
        oursRows.push_back(resultRows(oursPath));
        plainRows.push_back(resultRows(plainPath));
    }
    const int differing = bench::differingRows(oursRows, plainRows);
    turns.print("load, enter and save every heat");
    std::printf("  of ours: the load %.2f ms a heat (median); rows differing over all rounds: %d\n", bench::medianOf(loads),
                differing);
    return differing == 0 ? 0 : 1;
}
