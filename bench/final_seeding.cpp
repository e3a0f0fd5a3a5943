// Times final seeding of every event of the synthetic meet (150 events turned into
// preliminaries, each with a B final and a final, every entry given a preliminary result):
// the preliminary results read and ranked, the finals composed, then in one transaction per
// event the run's events read again, the finals, reserves and swim-offs written. The plain
// side does the same work on plain SQLite: it reads the programme, then per preliminary its
// valid results in the database's own collation, and ranks and composes them with the
// program's ranking and composition rules (pure functions, with the tie at the cut, the tie
// marks and the swim-off ties); then in one transaction it reads the run's three programme
// rows again and goes on only when they are as read, looks for rows of the finals (a first
// seeding finds none), writes every seat of both finals and the reserves with their tie
// marks, and for each tie across a final's boundary finds a free event number, adds the
// swim-off's programme row and its seats. Each round gives each side a fresh copy of the
// meet; the sides take turns; the heat-sheet rows and the programme both leave are compared
// every round, and the benchmark fails when they differ.
//   final_seeding_bench [FOLDER]
// FOLDER (default: a temporary folder) holds the meet copies.

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/time_text.h"
#include "heats/final_events.h"
#include "heats/final_seeding.h"
#include "heats/ranking_read.h"
#include "heats/seat_distribution.h"
#include "platform/dao/database.h"
#include "platform/dao/sql_functions.h"
#include "platform/dao/workspace.h"
#include "synthetic_meet/synthetic_meet.h"
#include "large_meet.h"
#include "plain_text.h"
#include "rows_compared.h"
#include "turns.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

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

const heats::FinalLaneSettings kLanes{8, QStringLiteral("1111111111"), true};
const heats::FinalLaneSettings kPreliminaryLanes{8, kLanes.laneUse, false};

// The layer's path: what the automatic run does for each preliminary, without its questions.
int seedThroughLayer(const QString& path, double& composeMs)
{
    dao::Workspace ws;
    auto db = ws.openDatabase(path);
    int seated = 0;
    QElapsedTimer composing;
    qint64 composeNs = 0;
    for (const heats::FinalEvent& e : heats::readFinalProgramme(*db)) {
        if (e.roundCode != heats::kRoundPreliminary)
            continue;
        composing.start();
        heats::FinalSeeding s;
        s.aFinal = e.number + 2 * kFinalsOffset;
        s.bFinal = e.number + kFinalsOffset;
        s.finalLanes = kLanes;
        s.preliminaryLanes = kPreliminaryLanes;
        // As the screen hands it over: the ranking with what it was read from, which the write
        // reads again inside its transaction.
        s.rankingRead = heats::readRanking(*db, {e.number, e.relay(), std::nullopt, e.classNo},
                                           heats::rankingLinesWanted(8, true), {});
        s.ranking = s.rankingRead->lines;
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
            || written.staleEvent) {
            std::fprintf(stderr, "the finals of event %d were not written\n", e.number);
            std::exit(1);
        }
        transaction.commit();
        seated += static_cast<int>(s.ranking.size());
    }
    composeMs = static_cast<double>(composeNs) / 1e6;
    return seated;
}

using bench::prepare;
using bench::runPlain;

// Binds a value by its kind: a number, a text or null.
void bindValue(sqlite3_stmt* s, int at, const QVariant& value)
{
    if (value.isNull()) {
        sqlite3_bind_null(s, at);
    } else if (value.typeId() == QMetaType::Int) {
        sqlite3_bind_int(s, at, value.toInt());
    } else {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(s, at, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

void runBound(sqlite3* db, sqlite3_stmt* s, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        bindValue(s, i + 1, values.at(i));
    if (sqlite3_step(s) != SQLITE_DONE) {
        std::fprintf(stderr, "plain write: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    sqlite3_reset(s);
}

// One programme row as read: every column the run looks at, and the text of them all.
struct ProgrammeRow {
    int number = 0;
    int sex = 0;
    QString distance, stroke, round, date;
    int classNo = 0;
    int printedNo = 0;
    QString all;
};

const char* const kProgrammeColumns = "SELECT 競技番号, 性別, 距離, 種目, 予決, クラス番号, 日付, 印刷用番号 FROM プログラム";

ProgrammeRow programmeRow(sqlite3_stmt* s)
{
    ProgrammeRow row;
    row.number = sqlite3_column_int(s, 0);
    row.sex = sqlite3_column_int(s, 1);
    row.distance = bench::bytesOf(bench::columnText(s, 2), 5);
    row.stroke = bench::bytesOf(bench::columnText(s, 3), 14);
    row.round = bench::bytesOf(bench::columnText(s, 4), 14);
    row.classNo = sqlite3_column_int(s, 5);
    row.date = bench::bytesOf(bench::columnText(s, 6), 10);
    row.printedNo = sqlite3_column_int(s, 7);
    for (int c = 0; c < 8; ++c)
        row.all += bench::columnText(s, c) + QLatin1Char('|');
    return row;
}

const QString kBlank9(9, QLatin1Char(' '));

// A new seat's every field after its key: the entrant, a blank entry time, the class, the
// legs, the preliminary time and the tie mark; every other field blank.
QVariantList seatValues(const heats::RankingLine* line, const QVariant& classNo)
{
    const auto blanks = [](int n) { return QString(n, QLatin1Char(' ')); };
    QVariantList values{line ? line->number : 0, kBlank9, classNo, 0, kBlank9, kBlank9};
    for (int leg = 0; leg < 4; ++leg)
        values << (line ? line->legs[static_cast<size_t>(leg)] : 0);
    values << blanks(30) << blanks(30) << blanks(10) << blanks(10) << blanks(30) << (line ? line->goal : kBlank9) << 0
           << blanks(180) << blanks(180) << blanks(180) << (line ? line->tieMark : blanks(6)) << blanks(6) << blanks(6);
    return values;
}

// Plain SQLite on its own connection, statements prepared once.
class PlainSeeding {
public:
    explicit PlainSeeding(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        // The database's own text collation, as the program orders the goals with it.
        dao::detail::registerJetFunctions(db_);
        const auto names = [](const char* table, const char* name) {
            return QStringLiteral("(SELECT %1 FROM %2 s WHERE s.%3 = k.選手番号 LIMIT 1)")
                .arg(QString::fromUtf8(name), QString::fromUtf8(table),
                     QString::fromUtf8(qstrcmp(table, "チームマスター") == 0 ? "チーム番号" : "選手番号"));
        };
        for (const bool relay : {false, true})
            results_[relay] = prepare(db_, QStringLiteral("SELECT 組, 水路, 選手番号, 第1泳者, 第2泳者, 第3泳者, 第4泳者, ゴール, "
                                                          "クラス番号, %1 FROM 記録マスター k WHERE 競技番号 = ? "
                                                          "AND IFNULL(事由入力ステータス, 0) = 0 AND 選手番号 >= 1 "
                                                          "ORDER BY ゴール, 組, 水路")
                                                .arg(relay ? names("チームマスター", "チーム名") : names("選手マスター", "氏名"))
                                                .toUtf8()
                                                .constData());
        again_ = prepare(db_, (QByteArray(kProgrammeColumns) + " WHERE 競技番号 IN (?, ?, ?) ORDER BY 競技番号").constData());
        probe_ = prepare(db_, "SELECT 競技番号 FROM 記録マスター WHERE 競技番号 IN (?, ?) "
                              "AND ((組 = 1 AND 水路 BETWEEN 1 AND ?) OR 水路 >= ?) LIMIT 1");
        seat_ = prepare(db_, "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, エントリータイム, クラス番号, 事由入力ステータス, "
                             "ゴール, 中間記録, 第1泳者, 第2泳者, 第3泳者, 第4泳者, 新記録印刷マーク, 新記録電光マーク, "
                             "棄権印刷マーク, 棄権電光マーク, 中間新記録マーク, 予選タイム, 失格泳者, ラップ1, ラップ2, ラップ3, "
                             "引継タイム1, 引継タイム2, 引継タイム3) VALUES (?, 1, ?" + QByteArray(", ?").repeated(23) + ")");
        free_ = prepare(db_, "SELECT 競技番号 FROM プログラム WHERE 競技番号 BETWEEN 1 AND 999 "
                             "UNION SELECT DISTINCT 競技番号 FROM 記録マスター WHERE 競技番号 BETWEEN 1 AND 999 ORDER BY 1");
        taken_ = prepare(db_, "SELECT 1 FROM プログラム WHERE 競技番号 = ?1 UNION ALL SELECT 1 FROM 記録マスター WHERE 競技番号 = ?1");
        swimOff_ = prepare(db_, "INSERT INTO プログラム (競技番号, 印刷用番号, 組, 種目, 距離, クラス番号, 性別, 予決, 日付, 時間) "
                                "VALUES (?, ?, 1, ?, ?, ?, ?, 'スイムオフ', ?, '     ')");
    }
    ~PlainSeeding()
    {
        for (sqlite3_stmt* s : {results_[0], results_[1], again_, probe_, seat_, free_, taken_, swimOff_})
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    PlainSeeding(const PlainSeeding&) = delete;
    PlainSeeding& operator=(const PlainSeeding&) = delete;

    // Seeds the finals of every preliminary; the ranking lines seated.
    int seedAll()
    {
        std::map<int, ProgrammeRow> programme;
        sqlite3_stmt* read = prepare(db_, (QByteArray(kProgrammeColumns) + " ORDER BY 競技番号").constData());
        while (sqlite3_step(read) == SQLITE_ROW) {
            const ProgrammeRow row = programmeRow(read);
            programme[row.number] = row;
        }
        sqlite3_finalize(read);
        int seated = 0;
        for (const auto& [number, row] : programme)
            if (row.round.trimmed() == QStringLiteral("予選"))
                seated += seed(row, programme);
        return seated;
    }

private:
    std::vector<heats::PreliminaryResult> resultsOf(const ProgrammeRow& event)
    {
        sqlite3_stmt* s = results_[event.stroke.contains(QStringLiteral("リレー"))];
        sqlite3_bind_int(s, 1, event.number);
        std::vector<heats::PreliminaryResult> results;
        while (sqlite3_step(s) == SQLITE_ROW) {
            const QString stored = bench::bytesOf(bench::columnText(s, 7), 9);
            const QString goal = FNC_TimeTextConv(1, stored);
            if (FNC_StrToInt(goal) == 0 || goal.left(8) == QStringLiteral("99:99.99"))
                continue;
            heats::PreliminaryResult r;
            r.event = event.number;
            r.heat = sqlite3_column_int(s, 0);
            r.lane = sqlite3_column_int(s, 1);
            r.number = sqlite3_column_int(s, 2);
            for (int leg = 0; leg < 4; ++leg)
                r.legs[static_cast<size_t>(leg)] = sqlite3_column_int(s, 3 + leg);
            r.goal = goal;
            r.tieKey = FNC_TimeTextConv(6, stored);
            r.classNo = sqlite3_column_type(s, 8) == SQLITE_NULL ? event.classNo : sqlite3_column_int(s, 8);
            r.name = FNC_ByteLeft(bench::columnText(s, 9), 12);
            results.push_back(std::move(r));
        }
        sqlite3_reset(s);
        return results;
    }

    // The programme rows of the run as they stand now are those read before it.
    bool unchanged(const std::map<int, ProgrammeRow>& programme, const std::vector<int>& numbers)
    {
        for (size_t k = 0; k < numbers.size(); ++k)
            sqlite3_bind_int(again_, static_cast<int>(k) + 1, numbers[k]);
        size_t found = 0;
        bool same = true;
        while (sqlite3_step(again_) == SQLITE_ROW) {
            const ProgrammeRow now = programmeRow(again_);
            same = same && programme.at(now.number).all == now.all;
            ++found;
        }
        sqlite3_reset(again_);
        return same && found == numbers.size();
    }

    // The results a ranking was made from are those stored now.
    static bool sameResults(const std::vector<heats::PreliminaryResult>& a, const std::vector<heats::PreliminaryResult>& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
            return x.heat == y.heat && x.lane == y.lane && x.number == y.number && x.legs == y.legs && x.goal == y.goal
                && x.tieKey == y.tieKey && x.classNo == y.classNo;
        });
    }

    int seed(const ProgrammeRow& event, const std::map<int, ProgrammeRow>& programme)
    {
        const std::vector<heats::PreliminaryResult> results = resultsOf(event);
        const std::vector<heats::RankingLine> ranking =
            heats::rankForFinals(results, heats::rankingLinesWanted(kLanes.usableCount(), true), {});
        if (ranking.empty())
            return 0;
        const heats::FinalComposition composition = heats::proposeFinals(ranking, kLanes);
        const int bFinal = event.number + kFinalsOffset;
        const int aFinal = event.number + 2 * kFinalsOffset;
        runPlain(db_, "BEGIN IMMEDIATE");
        if (!unchanged(programme, {event.number, bFinal, aFinal}) || !sameResults(results, resultsOf(event))) {
            std::fprintf(stderr, "the programme of event %d changed\n", event.number);
            std::exit(1);
        }
        int at = 1;
        for (const int v : {aFinal, bFinal, kLanes.lanes, heats::reserveLane(1)})
            sqlite3_bind_int(probe_, at++, v);
        const bool found = sqlite3_step(probe_) == SQLITE_ROW;
        sqlite3_reset(probe_);
        if (found) {
            std::fprintf(stderr, "the finals of event %d hold rows: the plain side seeds a first time only\n", event.number);
            std::exit(1);
        }
        for (const auto& [final, column] :
             {std::pair{aFinal, &composition.aFinal}, std::pair{bFinal, &composition.bFinal}})
            for (int lane = 1; lane <= kLanes.lanes; ++lane) {
                const heats::RankingLine* line = heats::findRanked(ranking, (*column)[static_cast<size_t>(lane)]);
                runBound(db_, seat_, QVariantList{final, lane} + seatValues(line, line ? line->classNo : 0));
            }
        for (int place = 1; place <= heats::kMaxReserves; ++place)
            if (const heats::RankingLine* line = heats::findRanked(ranking, composition.reserves[static_cast<size_t>(place)]))
                runBound(db_, seat_, QVariantList{bFinal, heats::reserveLane(place)} + seatValues(line, event.classNo));
        writeSwimOffs(event, ranking);
        runPlain(db_, "COMMIT");
        return static_cast<int>(ranking.size());
    }

    // The first two event numbers of 1..999 no programme or heat row uses; 0 where none is.
    std::vector<int> freeNumbers()
    {
        std::set<int> used;
        while (sqlite3_step(free_) == SQLITE_ROW)
            used.insert(sqlite3_column_int(free_, 0));
        sqlite3_reset(free_);
        std::vector<int> found;
        for (int number = 1; number <= 999 && found.size() < 2; ++number)
            if (!used.contains(number))
                found.push_back(number);
        found.resize(2, 0);
        return found;
    }

    void writeSwimOffs(const ProgrammeRow& event, const std::vector<heats::RankingLine>& ranking)
    {
        const std::vector<heats::SwimOffTie> ties = heats::swimOffTies(ranking, kLanes.usableCount(), true);
        if (ties.empty())
            return;
        const std::vector<int> numbers = freeNumbers();
        for (const heats::SwimOffTie& tie : ties) {
            const int number = numbers[tie.bFinalBoundary ? 1 : 0];
            sqlite3_bind_int(taken_, 1, number);
            const bool taken = sqlite3_step(taken_) == SQLITE_ROW;
            sqlite3_reset(taken_);
            if (number < 1 || taken) {
                std::fprintf(stderr, "no swim-off for event %d\n", event.number);
                std::exit(1);
            }
            runBound(db_, swimOff_,
                     {number, event.printedNo, event.stroke, event.distance, event.classNo, event.sex, event.date});
            size_t k = 0;
            for (int lane : heats::centreLaneOrder(kPreliminaryLanes.lanes)) {
                const heats::RankingLine* line = k < tie.lines.size() ? &ranking[static_cast<size_t>(tie.lines[k])] : nullptr;
                ++k;
                // The swim-off's class stays empty, as its programme row carries it; no tie mark.
                QVariantList values = seatValues(line, QVariant());
                values[values.size() - 3] = QString(6, QLatin1Char(' '));
                runBound(db_, seat_, QVariantList{number, lane} + values);
            }
        }
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* results_[2] = {};
    sqlite3_stmt* again_ = nullptr;
    sqlite3_stmt* probe_ = nullptr;
    sqlite3_stmt* seat_ = nullptr;
    sqlite3_stmt* free_ = nullptr;
    sqlite3_stmt* taken_ = nullptr;
    sqlite3_stmt* swimOff_ = nullptr;
};

// Every heat-sheet row and every programme row, each field with its type.
QStringList rowsLeft(const QString& path)
{
    return bench::rowsOf(path, {"SELECT * FROM 記録マスター ORDER BY 競技番号, 組, 水路", "SELECT * FROM プログラム ORDER BY 競技番号"});
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/final_seeding_bench-XXXXXX")
                               : QString());
    const QString built = dir.filePath(QStringLiteral("preliminaries.mdb"));
    synthetic::buildMeet(QStringLiteral(ZU_TEMPLATE_DATABASE), built, {});
    {
        dao::Workspace ws;
        makePreliminaries(*ws.openDatabase(built));
    }

    int plainSeated = 0, layerSeated = 0;
    std::vector<double> composing;
    std::vector<QStringList> oursRows, plainRows;
    bench::Turns turns;
    turns.run(
        [&](int round) {
            const QString path = bench::freshCopy(built, "ours", round);
            QElapsedTimer t;
            t.start();
            double compose = 0;
            layerSeated = seedThroughLayer(path, compose);
            const double elapsed = ms(t);
            composing.push_back(compose);
            oursRows.push_back(rowsLeft(path));
            return elapsed;
        },
        [&](int round) {
            const QString path = bench::freshCopy(built, "plain", round);
            QElapsedTimer t;
            t.start();
            plainSeated = PlainSeeding(path).seedAll();
            const double elapsed = ms(t);
            plainRows.push_back(rowsLeft(path));
            return elapsed;
        });
    const int differing = bench::differingRows(oursRows, plainRows);
    std::printf("final seeding of every preliminary of the synthetic meet: ranking lines seated ours %d, plain %d; "
                "rows differing over all rounds: %d\n",
                layerSeated, plainSeated, differing);
    turns.print("final seeding");
    std::printf("  of ours: reading, ranking and composing %.1f ms (median)\n", bench::medianOf(composing));
    return differing == 0 && layerSeated == plainSeated ? 0 : 1;
}
