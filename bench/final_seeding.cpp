// Times final seeding of every event of the synthetic meet (150 events turned into
// preliminaries, each with a B final and a final, every individual entry given a
// preliminary result): the preliminary results read and ranked, the finals composed and
// the finals, reserves and swim-offs written in one transaction per event, against plain
// SQLite calls that read the same results and write the same seats.
// The plain side does less than the program must, and is not made to: it cuts the ranking
// at 19 lines where the program goes on through a tie at the cut (3 lines more on this
// meet), sets no swim-off for a tie across a final's boundary (the program writes 6 with
// their seats), sets no tie marks, stores the goal as read, and orders the goals with a
// byte comparison instead of the database's text collation. Each round gives each side a fresh
// copy of the meet; the sides take turns; the rows of the finals both leave are compared,
// and the count of those that differ (where the plain side's shortcuts show) is printed.
//   final_seeding_bench [FOLDER]
// FOLDER (default: a temporary folder) holds the meet copies.

#include "heats/final_events.h"
#include "heats/final_seeding.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "synthetic_meet/synthetic_meet.h"
#include "large_meet.h"
#include "turns.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

constexpr int kFinalsOffset = 300; // B final of event n is n + 300, its final n + 600

// Every event becomes a preliminary with its finals; every entry swims it, its entry time
// as its goal, eight to a heat.
void makePreliminaries(dao::Database& db)
{
    db.execute(QStringLiteral("UPDATE プログラム SET 予決 = '予選'"));
    for (const auto& [offset, round] : {std::pair{kFinalsOffset, "Ｂ決勝"}, std::pair{2 * kFinalsOffset, "決勝"}})
        db.execute(QStringLiteral("INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号, 日付, 時間) "
                                  "SELECT 競技番号 + ?, 印刷用番号, 性別, 種目, 距離, ?, 1, クラス番号, 日付, 時間 "
                                  "FROM プログラム WHERE 予決 = '予選'"),
                   {offset, QString::fromUtf8(round)});
    db.execute(QStringLiteral(
        "INSERT INTO 記録マスター (競技番号, 組, 水路, 事由入力ステータス, ゴール, 選手番号, 第1泳者, 第2泳者, 第3泳者, "
        "第4泳者, クラス番号) SELECT 競技番号, k / 8 + 1, k % 8 + 1, 0, エントリータイム, 選手番号, 0, 0, 0, 0, クラス番号 "
        "FROM (SELECT p.競技番号, e.エントリータイム, e.選手番号, e.クラス番号, "
        "ROW_NUMBER() OVER (PARTITION BY p.競技番号 ORDER BY e.選手番号) - 1 AS k FROM エントリー e "
        "JOIN プログラム p ON p.性別 = e.性別 AND p.種目 = e.種目 AND p.距離 = e.距離 AND p.クラス番号 = e.クラス番号 "
        "AND p.予決 = '予選' WHERE e.不参加 = 0)"));
}

std::vector<heats::FinalEvent> preliminariesOf(const std::vector<heats::FinalEvent>& programme)
{
    std::vector<heats::FinalEvent> out;
    for (const heats::FinalEvent& e : programme)
        if (e.roundCode == heats::kRoundPreliminary)
            out.push_back(e);
    return out;
}

const heats::FinalLaneSettings kLanes{8, QStringLiteral("1111111111"), true};

// The layer's path: what the automatic run does for each preliminary, without its questions.
int seedThroughLayer(const QString& path, double& composeMs)
{
    dao::Workspace ws;
    auto db = ws.openDatabase(path);
    int seated = 0;
    QElapsedTimer composing;
    qint64 composeNs = 0;
    for (const heats::FinalEvent& e : preliminariesOf(heats::readFinalProgramme(*db))) {
        composing.start();
        heats::FinalSeeding s;
        s.aFinal = e.number + 2 * kFinalsOffset;
        s.bFinal = e.number + kFinalsOffset;
        s.finalLanes = kLanes;
        s.preliminaryLanes = {8, kLanes.laneUse, false};
        s.ranking = heats::rankForFinals(heats::readPreliminaryResults(*db, {e.number, e.relay(), std::nullopt, e.classNo}),
                                         heats::rankingLinesWanted(8, true), {});
        if (s.ranking.empty())
            continue;
        s.composition = heats::proposeFinals(s.ranking, s.finalLanes);
        // The meet divides by class, as the screen finds it.
        s.preliminary = e;
        s.classDivision = true;
        s.runClass = e.classNo;
        composeNs += composing.nsecsElapsed();
        dao::Transaction transaction(ws);
        const heats::FinalSeedingResult written = heats::writeFinalSeeding(*db, s, {});
        if (written.problem != heats::SwimOffProblem::None || written.resultsChanged || written.rankingNow
            || written.unregistered || written.staleEvent) {
            std::fprintf(stderr, "the finals of event %d were not written\n", e.number);
            std::exit(1);
        }
        transaction.commit();
        seated += static_cast<int>(s.ranking.size());
    }
    composeMs = static_cast<double>(composeNs) / 1e6;
    return seated;
}

// Plain SQLite: one prepared read of the results in ranking order, one prepared insert of a
// seat, one transaction per event; the same 8 + 8 lanes and the reserves.
int seedPlain(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_create_collation(db, "JETTEXT", SQLITE_UTF8, nullptr, [](void*, int n1, const void* a, int n2, const void* b) {
        const int c = std::memcmp(a, b, static_cast<size_t>(std::min(n1, n2)));
        return c != 0 ? c : n1 - n2;
    });
    std::vector<int> events;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(db, "SELECT 競技番号 FROM プログラム WHERE 予決 = '予選' ORDER BY 競技番号", -1, &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW)
        events.push_back(sqlite3_column_int(list, 0));
    sqlite3_finalize(list);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "SELECT 選手番号, ゴール, クラス番号, (SELECT 氏名 FROM 選手マスター s WHERE s.選手番号 = k.選手番号) "
                           "FROM 記録マスター k WHERE 競技番号 = ? AND IFNULL(事由入力ステータス, 0) = 0 AND 選手番号 >= 1 "
                           "AND ゴール <> '99:99.99' ORDER BY ゴール, 組, 水路", -1, &read, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO 記録マスター VALUES (?, 1, ?, 0, '         ', '         ', ?, 0, 0, 0, 0, "
                           "?, ?, '          ', '          ', ?, '         ', ?, 0, ?, ?, ?, '  ', '      ', '      ', ?)",
                       -1, &insert, nullptr);
    const QByteArray b30(30, ' '), b180(180, ' ');
    static const int order[8] = {4, 5, 3, 6, 2, 7, 1, 8};
    int seated = 0;
    for (int event : events) {
        sqlite3_bind_int(read, 1, event);
        std::vector<std::pair<int, QByteArray>> lines;
        std::vector<int> classes;
        // Every valid result is read, as withdrawals are taken out before the cut.
        while (sqlite3_step(read) == SQLITE_ROW) {
            if (lines.size() == 19)
                continue;
            lines.emplace_back(sqlite3_column_int(read, 0), QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(read, 1))));
            classes.push_back(sqlite3_column_int(read, 2));
        }
        sqlite3_reset(read);
        if (lines.empty())
            continue;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (size_t j = 0; j < lines.size(); ++j) {
            const int finalEvent = j < 8 ? event + 2 * kFinalsOffset : event + kFinalsOffset;
            const int lane = j < 16 ? order[j % 8] : 50 + static_cast<int>(j) - 16;
            int k = 1;
            for (int v : {finalEvent, lane, lines[j].first})
                sqlite3_bind_int(insert, k++, v);
            for (int i = 0; i < 3; ++i)
                sqlite3_bind_text(insert, k++, b30.constData(), 30, SQLITE_STATIC);
            sqlite3_bind_text(insert, k++, lines[j].second.constData(), -1, SQLITE_TRANSIENT);
            for (int i = 0; i < 3; ++i)
                sqlite3_bind_text(insert, k++, b180.constData(), 180, SQLITE_STATIC);
            sqlite3_bind_int(insert, k, classes[j]);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        seated += static_cast<int>(lines.size());
    }
    sqlite3_finalize(read);
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return seated;
}

// The rows of the finals (B finals and finals, their reserves and swim-offs), by key: the
// entrant seated, and every field with its type.
std::map<QString, std::pair<int, QString>> finalRows(const QString& path)
{
    sqlite3* db = bench::openPlain(path);
    sqlite3_stmt* read = bench::prepare(db, "SELECT * FROM 記録マスター WHERE 競技番号 > 300 ORDER BY 競技番号, 組, 水路");
    std::map<QString, std::pair<int, QString>> rows;
    while (sqlite3_step(read) == SQLITE_ROW) {
        QString row;
        for (int c = 0; c < sqlite3_column_count(read); ++c)
            row += QString::number(sqlite3_column_type(read, c)) + QLatin1Char(':')
                 + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, c))) + QLatin1Char('|');
        rows[QStringLiteral("%1/%2/%3").arg(sqlite3_column_int(read, 0)).arg(sqlite3_column_int(read, 1)).arg(sqlite3_column_int(read, 2))] = {
            sqlite3_column_int(read, 6) /* 選手番号 */, row};
    }
    sqlite3_finalize(read);
    sqlite3_close(db);
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/final_seeding_bench-XXXXXX")
                               : QString());
    const QString layerPath = dir.filePath(QStringLiteral("preliminaries.mdb"));
    synthetic::buildMeet(QStringLiteral(ZU_TEMPLATE_DATABASE), layerPath, {});
    {
        dao::Workspace ws;
        makePreliminaries(*ws.openDatabase(layerPath));
    }

    const auto fresh = [&](const char* side, int round) {
        const QString path = dir.filePath(QStringLiteral("%1%2.mdb").arg(QString::fromUtf8(side)).arg(round));
        QFile::copy(layerPath, path);
        return path;
    };
    int plainSeated = 0, layerSeated = 0;
    std::vector<double> composing;
    std::map<QString, std::pair<int, QString>> oursRows, plainRows;
    bench::Turns turns;
    turns.run(
        [&](int round) {
            const QString path = fresh("ours", round);
            QElapsedTimer t;
            t.start();
            double compose = 0;
            layerSeated = seedThroughLayer(path, compose);
            const double elapsed = ms(t);
            composing.push_back(compose);
            oursRows = finalRows(path);
            return elapsed;
        },
        [&](int round) {
            const QString path = fresh("plain", round);
            QElapsedTimer t;
            t.start();
            plainSeated = seedPlain(path);
            const double elapsed = ms(t);
            plainRows = finalRows(path);
            return elapsed;
        });
    int same = 0, sameEntrant = 0;
    for (const auto& [key, row] : oursRows) {
        const auto plain = plainRows.find(key);
        same += plain != plainRows.end() && plain->second.second == row.second ? 1 : 0;
        sameEntrant += plain != plainRows.end() && plain->second.first == row.first ? 1 : 0;
    }
    std::printf("final seeding of every preliminary of the synthetic meet: ranking lines seated ours %d, plain %d\n",
                layerSeated, plainSeated);
    std::printf("rows of the finals: ours %zu, plain %zu; the same entrant on %d seats, identical in every field %d "
                "(the rest: the plain side's shortcuts)\n",
                oursRows.size(), plainRows.size(), sameEntrant, same);
    turns.print("final seeding");
    std::printf("  of ours: reading, ranking and composing %.1f ms (median)\n", bench::medianOf(composing));
    return 0;
}
