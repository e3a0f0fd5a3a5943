// Times the online screen's event ranking of one large event (a synthetic meet of 29,999
// swimmers, 60 heats of 10 lanes with goals, one in 25 disqualified), rebuilt as often as a
// heat's last lane is placed. The plain side runs the same query through plain SQLite and
// builds the same 36-byte lines with plain string code (places shared by equal times, the
// reason word of a disqualified row, names cut or padded to 16 bytes); its lines are checked
// identical to ours, line by line in their order, after every round. The sides take turns round by round.

#include "large_meet.h"
#include "plain_text.h"
#include "rows_compared.h"
#include "turns.h"
#include "online/event_ranking.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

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

using bench::bytesOf;
using bench::columnText;
using bench::leadingNumber;

QStringList plainLines(sqlite3_stmt* read)
{
    sqlite3_bind_int(read, 1, kEvent);
    QStringList lines;
    int counted = 0;
    QString place, lastTime;
    while (sqlite3_step(read) == SQLITE_ROW) {
        QString goal = bytesOf(columnText(read, 3), 9).left(8);
        if (goal.endsWith(QLatin1Char('+')) || goal.endsWith(QLatin1Char('-')) || goal.endsWith(QLatin1Char('#'))
            || goal.endsWith(QLatin1Char('&')))
            goal[7] = QLatin1Char('0');
        if (leadingNumber(goal) < 1)
            continue;
        ++counted;
        if (goal != lastTime) {
            place = QString::number(counted).rightJustified(3);
            lastTime = goal;
        }
        const int status = sqlite3_column_int(read, 2);
        QString shownPlace = place;
        QString time = goal;
        if (status == 4) {
            shownPlace = QStringLiteral(" OP");
        } else if (status != 0) {
            shownPlace = QStringLiteral("   ");
            time = bytesOf(columnText(read, 4), 8);
        }
        const QString heatLane = QString::number(sqlite3_column_int(read, 0)).rightJustified(2) + QLatin1Char('/')
            + QString::number(sqlite3_column_int(read, 1)).rightJustified(2);
        lines << bytesOf(shownPlace + QStringLiteral("  ") + heatLane + QLatin1Char(' ') + bytesOf(columnText(read, 5), 16)
                             + QLatin1Char(' ') + time,
                         36);
    }
    sqlite3_reset(read);
    return lines;
}

double plain(sqlite3* db, QStringList& lines)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* read = bench::prepare(db,
                                        "SELECT k.組, k.水路, k.事由入力ステータス, k.ゴール, k.棄権印刷マーク, n.氏名 FROM 記録マスター k "
                                        "LEFT JOIN 選手マスター n ON n.選手番号 = k.選手番号 AND k.選手番号 > 0 WHERE k.競技番号 = ? "
                                        "ORDER BY k.事由入力ステータス, k.ゴール, k.組, k.水路");
    for (int rebuild = 0; rebuild < kHeats; ++rebuild)
        lines = plainLines(read);
    sqlite3_finalize(read);
    return ms(t);
}

double ours(dao::Database& db, QStringList& lines)
{
    QElapsedTimer t;
    t.start();
    for (int rebuild = 0; rebuild < kHeats; ++rebuild)
        lines = online::eventRankingLines(db, {kEvent, 1, 1});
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

    QStringList lines, plainList;
    // Each round's lines in their order, as the screen lists them.
    std::vector<QStringList> oursLines, plainLines;
    bench::Turns turns;
    turns.run(
        [&](int) {
            const double elapsed = ours(*db, lines);
            oursLines.push_back(bench::inOrder(lines));
            return elapsed;
        },
        [&](int) {
            const double elapsed = plain(base, plainList);
            plainLines.push_back(bench::inOrder(plainList));
            return elapsed;
        });
    sqlite3_close(base);
    const int differing = bench::differingRows(oursLines, plainLines);
    std::printf("event ranking of %lld lines (plain built %lld), rebuilt %d times a round; lines differing over all rounds: %d\n",
                static_cast<long long>(lines.size()), static_cast<long long>(plainList.size()), kHeats, differing);
    turns.print("every rebuild");
    std::printf("  per rebuild, median   ours %.2f ms   plain %.2f ms\n", turns.ours() / kHeats, turns.plain() / kHeats);
    return differing == 0 ? 0 : 1;
}
