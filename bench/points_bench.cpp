// Team points of every event of the synthetic meet (150 events, 3,000 swimmers, 6,000
// entries, 300 relay teams, seated in heats of eight lanes, each seat given its entry time as
// its result, one in 25 disqualified), by affiliation with totals overall and by sex and
// class division on: the time to calculate every event on a meet never calculated, and to
// calculate them all again (earlier points taken back), against plain SQLite doing the same
// work in the same transactions. Per event the plain side, in one transaction that takes the
// write lock first as ours does, reads the event's earlier subtotals and its results, ranks
// them (with the program's ranking rule, a pure function), looks up the placed swimmers' or
// teams' affiliations in one query and which are registered in another, reads the totals of
// all the event's targets in one query, works the totals out, replaces the subtotals (one
// delete, one insert of all the rows), updates each changed total by its row id, adds the new
// totals in one insert and marks the event: as few statements as the same reads and writes
// allow. The
// point system is read once a run on both sides. Each round gives each side a fresh copy of
// the meet; the sides take turns; the rows both leave (SWRSTN, SWPTOT, SWPSET) are compared
// after each calculation, and the median of the rounds' ratios counts for both calculations.
// The longest write-lock hold is measured under SQLite: another terminal's write waits at
// most that long. TMPDIR=/dev/shm shows the work without the disk's syncs.
//   points_bench [EVENTS SWIMMERS ENTRIES RELAY_TEAMS]

#include "plain_text.h"
#include "rows_compared.h"
#include "seated_meet.h"
#include "turns.h"
#include "write_lock_meter.h"

#include "common/settings_cache.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/dao/workspace.h"
#include "points/calculation_run.h"
#include "points/event_calculation.h"
#include "points/point_ranking.h"
#include "points/point_text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

namespace {

using bench::prepare;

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
        QStringLiteral("SELECT 競技番号, 性別, 種目, クラス番号 FROM プログラム ORDER BY 競技番号"),
        dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const QString stroke = rs.field(2).toString();
        const short code = stroke.contains(QStringLiteral("メドレーリレー")) ? 7
                           : stroke.contains(QStringLiteral("リレー"))       ? 6
                                                                             : 1;
        list.push_back({static_cast<short>(rs.field(0).toInt()), static_cast<short>(rs.field(1).toInt()),
                        code, static_cast<short>(rs.field(3).toInt())});
    }
    return list;
}

// Every row the calculation writes, each field with its type, after the calculation (first or
// again) that left it.
QStringList rowsLeft(const QString& path, const QString& after)
{
    QStringList rows = bench::rowsOf(path, {"SELECT * FROM SWRSTN", "SELECT * FROM SWPTOT", "SELECT * FROM SWPSET"});
    for (QString& row : rows)
        row.prepend(after);
    return rows;
}

// Our side: every event through the calculation as its screen runs it.
double calculateAll(const std::vector<Event>& list)
{
    QElapsedTimer timer;
    timer.start();
    points::CalculationRun run;
    for (const Event& e : list)
        if (!SUB_PointAutoCalc(e.number, 1, e.sex, e.stroke, e.classNo)) {
            std::fprintf(stderr, "event %d was not calculated\n", e.number);
            std::exit(1);
        }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The point options the calculation works under (those of the meet-settings cache).
struct Options {
    QByteArray code;  // settings code
    int grouping = 0; // 1 overall, 2 by sex, 3 both
    short tie = 0;    // tie option
    bool division = false;
    int meetSlot = 0; // the meet's choice of affiliation for 主所属 4
};

// Plain SQLite, statements prepared once. Only the calculation unit of this meet, the
// affiliation, is worked out.
class Plain {
public:
    Plain(const QString& path, const Options& options) : db_(bench::openPlain(path)), o_(options)
    {
        system_ = prepare(db_, "SELECT FLDB, FLDC, FLDD, FLDE, FLDF, FLDG, FLDH, FLDI, FLDJ, FLDK, FLDL, "
                               "FLDM, FLDN, FLDO, FLDP, "
                               "FLDQ, FLDR, FLDS, FLDT, FLDU FROM SWPNT WHERE FLDA = 1");
        earlier_ = prepare(db_, "SELECT FLDC, FLDE FROM SWRSTN WHERE FLDA = ? AND FLDB = ?");
        results_ = prepare(
            db_,
            "SELECT 組, 水路, 事由入力ステータス, ゴール, 選手番号 FROM 記録マスター WHERE 競技番号 = ?");
        remove_ = prepare(db_, "DELETE FROM SWRSTN WHERE FLDA = ? AND FLDB = ?");
        update_ = prepare(db_, "UPDATE SWPTOT SET FLDE = ?, FLDF = 0 WHERE rowid = ?");
        const QByteArray field = points::markField(QString::fromUtf8(o_.code)).toUtf8();
        mark_ = prepare(db_, "UPDATE SWPSET SET " + field + " = -1 WHERE FLDA = ?");
        markNew_ = prepare(db_, "INSERT INTO SWPSET (FLDA, " + field + ") VALUES (?, -1)");
    }
    ~Plain()
    {
        for (sqlite3_stmt* s :
             {system_, earlier_, results_, remove_, update_, mark_, markNew_})
            sqlite3_finalize(s);
        for (const auto* cache : {&swimmers_, &teams_, &registered_, &totals_, &subtotals_, &inserts_})
            for (const auto& [n, s] : *cache)
                sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    Plain(const Plain&) = delete;
    Plain& operator=(const Plain&) = delete;

    double calculateAll(const std::vector<Event>& list)
    {
        QElapsedTimer timer;
        timer.start();
        sqlite3_step(system_);
        for (int place = 0; place < 20; ++place)
            table_[static_cast<size_t>(place)] =
                points::pointTenths(bench::columnText(system_, place).left(4));
        sqlite3_reset(system_);
        for (const Event& e : list)
            calculate(e);
        return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }

private:
    struct Total {
        sqlite3_int64 rowId = 0; // 0: a new row
        int tenths = 0;
        bool touched = false;
    };
    using Key = std::tuple<QByteArray, char, int>; // target, sex row, class

    // A statement over `n` values (SQL ending in "IN (", then `after`), prepared once for each count.
    sqlite3_stmt* inList(std::map<size_t, sqlite3_stmt*>& cache, const char* sql, size_t n, const char* after = "")
    {
        sqlite3_stmt*& s = cache[n];
        if (s == nullptr)
            s = prepare(db_, QByteArray(sql) + QByteArray("?,").repeated(qsizetype(n) - 1) + "?)" + after);
        return s;
    }
    // An insert of `n` rows (SQL ending in "VALUES ", each row `row`), prepared once for each count.
    sqlite3_stmt* rowsInserted(std::map<size_t, sqlite3_stmt*>& cache, const char* sql, const char* row, size_t n)
    {
        sqlite3_stmt*& s = cache[n];
        if (s == nullptr)
            s = prepare(db_, QByteArray(sql) + (QByteArray(row) + ',').repeated(qsizetype(n) - 1) + row);
        return s;
    }

    void bindText(sqlite3_stmt* s, int at, const QByteArray& text)
    {
        sqlite3_bind_text(s, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    void run(sqlite3_stmt* s)
    {
        if (sqlite3_step(s) != SQLITE_DONE) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db_));
            std::exit(1);
        }
        sqlite3_reset(s);
    }

    std::vector<char> rowsOf(short sex) const
    {
        const bool overall = o_.grouping == 1 || o_.grouping == 3;
        const bool bySex = o_.grouping == 2 || o_.grouping == 3;
        const char own = static_cast<char>('0' + sex % 10);
        std::vector<char> rows;
        if (overall)
            rows.push_back('3');
        if (bySex && !(overall && own == '3'))
            rows.push_back(own);
        return rows;
    }

    // The affiliation target of each placed number that has one, in one query and one more
    // for the affiliations registered.
    std::map<int, QByteArray> targets(const std::vector<points::PlacedResult>& placed, bool team)
    {
        std::vector<int> numbers;
        for (const points::PlacedResult& p : placed)
            if (p.number >= 1 && p.number <= (team ? 9999 : 29999) &&
                std::find(numbers.begin(), numbers.end(), p.number) == numbers.end())
                numbers.push_back(p.number);
        std::map<int, int> affiliation;
        if (numbers.empty())
            return {};
        sqlite3_stmt* read =
            team
                ? inList(teams_, "SELECT チーム番号, 所属番号 FROM チームマスター WHERE チーム番号 IN (",
                         numbers.size())
                : inList(swimmers_,
                         "SELECT 選手番号, 主所属, 所属1, 所属2, 所属3 FROM 選手マスター WHERE 選手番号 IN (",
                         numbers.size());
        for (size_t k = 0; k < numbers.size(); ++k)
            sqlite3_bind_int(read, int(k) + 1, numbers[k]);
        while (sqlite3_step(read) == SQLITE_ROW) {
            int chosen = 0;
            if (team) {
                chosen = sqlite3_column_int(read, 1);
            } else {
                int slot = sqlite3_column_type(read, 1) == SQLITE_NULL ? 4 : sqlite3_column_int(read, 1);
                if (slot == 4)
                    slot = o_.meetSlot;
                chosen = slot >= 1 && slot <= 3 ? sqlite3_column_int(read, 1 + slot) : 0;
            }
            affiliation[sqlite3_column_int(read, 0)] = chosen;
        }
        sqlite3_reset(read);
        std::vector<int> asked;
        for (const auto& [number, a] : affiliation)
            if (std::find(asked.begin(), asked.end(), a) == asked.end())
                asked.push_back(a);
        if (asked.empty())
            return {};
        std::set<int> registered;
        sqlite3_stmt* check =
            inList(registered_, "SELECT 所属番号 FROM 所属 WHERE 所属番号 IN (", asked.size());
        for (size_t k = 0; k < asked.size(); ++k)
            sqlite3_bind_int(check, int(k) + 1, asked[k]);
        while (sqlite3_step(check) == SQLITE_ROW)
            registered.insert(sqlite3_column_int(check, 0));
        sqlite3_reset(check);
        std::map<int, QByteArray> codes;
        for (const auto& [number, a] : affiliation)
            if (registered.contains(a))
                codes[number] = QByteArray::number(a).rightJustified(4, ' ').right(4).leftJustified(20, ' ');
        return codes;
    }

    void calculate(const Event& e)
    {
        bench::runPlain(db_, "BEGIN IMMEDIATE");
        std::vector<std::pair<QByteArray, int>> earlier;
        sqlite3_bind_int(earlier_, 1, e.number);
        bindText(earlier_, 2, o_.code);
        while (sqlite3_step(earlier_) == SQLITE_ROW)
            earlier.emplace_back(bench::columnText(earlier_, 0).toUtf8().leftJustified(20, ' '),
                                 points::pointTenths(bench::columnText(earlier_, 1)));
        sqlite3_reset(earlier_);
        std::vector<points::ResultSeat> seats;
        sqlite3_bind_int(results_, 1, e.number);
        while (sqlite3_step(results_) == SQLITE_ROW)
            seats.push_back({sqlite3_column_int(results_, 0), sqlite3_column_int(results_, 1),
                             sqlite3_column_type(results_, 2) == SQLITE_NULL
                                 ? QVariant()
                                 : QVariant(sqlite3_column_int(results_, 2)),
                             bench::columnText(results_, 3), sqlite3_column_int(results_, 4)});
        sqlite3_reset(results_);
        const std::vector<points::PlacedResult> placed = points::placeResults(seats, table_, o_.tie);
        const std::map<int, QByteArray> codes = targets(placed, e.stroke >= 6);
        std::vector<std::pair<QByteArray, int>> booked;
        for (const points::PlacedResult& p : placed) {
            const auto code = codes.find(p.number);
            if (code == codes.end())
                continue;
            auto it = std::find_if(booked.begin(), booked.end(),
                                   [&](const auto& b) { return b.first == code->second; });
            if (it == booked.end())
                it = booked.insert(it, {code->second, 0});
            it->second += p.tenths;
        }
        // The totals of every target in one query, each row once, the first of a sex row kept.
        std::map<Key, Total> totals;
        const int classKey = o_.division && e.classNo != 0 ? e.classNo : 0;
        std::vector<QByteArray> targets;
        for (const auto* list : {&earlier, &booked})
            for (const auto& [target, tenths] : *list)
                if (std::find(targets.begin(), targets.end(), target) == targets.end())
                    targets.push_back(target);
        if (!targets.empty()) {
            sqlite3_stmt* read = inList(totals_,
                                        "SELECT FLDB, FLDC, FLDD, rowid, FLDE FROM SWPTOT WHERE FLDA = ? AND "
                                        "FLDD IN (0, ?) AND FLDB IN (",
                                        targets.size(), " ORDER BY rowid");
            bindText(read, 1, o_.code);
            sqlite3_bind_int(read, 2, classKey);
            for (size_t k = 0; k < targets.size(); ++k)
                bindText(read, int(k) + 3, targets[k]);
            while (sqlite3_step(read) == SQLITE_ROW) {
                const QString row = bench::columnText(read, 1).trimmed();
                if (row.size() != 1)
                    continue;
                Total t;
                t.rowId = sqlite3_column_int64(read, 3);
                t.tenths = points::pointTenths(bench::columnText(read, 4));
                totals.try_emplace(Key{bench::columnText(read, 0).toUtf8(), row.front().toLatin1(),
                                       sqlite3_column_int(read, 2)},
                                   t);
            }
            sqlite3_reset(read);
        }
        std::vector<int> classes{0};
        if (classKey != 0)
            classes.push_back(classKey);
        const auto change = [&](const QByteArray& target, int tenths, bool create) {
            for (int k : classes)
                for (char row : rowsOf(e.sex)) {
                    auto it = totals.find(Key{target, row, k});
                    if (it == totals.end()) {
                        if (!create)
                            continue;
                        it = totals.emplace(Key{target, row, k}, Total{}).first;
                    }
                    it->second.tenths = std::max(0, it->second.tenths + tenths);
                    it->second.touched = true;
                }
        };
        for (const auto& [target, tenths] : earlier)
            change(target, -tenths, false);
        for (const auto& [target, tenths] : booked)
            change(target, tenths, true);
        sqlite3_bind_int(remove_, 1, e.number);
        bindText(remove_, 2, o_.code);
        run(remove_);
        // The subtotals in one insert, the new totals in another; each total changed by its row id.
        if (!booked.empty()) {
            sqlite3_stmt* add = rowsInserted(subtotals_, "INSERT INTO SWRSTN (FLDA, FLDB, FLDC, FLDD, FLDE) VALUES ",
                                             "(?,?,?,?,?)", booked.size());
            int at = 0;
            for (const auto& [target, tenths] : booked) {
                sqlite3_bind_int(add, ++at, e.number);
                bindText(add, ++at, o_.code);
                bindText(add, ++at, target);
                sqlite3_bind_int(add, ++at, o_.division ? e.classNo : 0);
                bindText(add, ++at, points::pointText(tenths).toUtf8());
            }
            run(add);
        }
        std::vector<std::pair<const Key*, QByteArray>> added;
        for (const auto& [key, total] : totals) {
            if (!total.touched)
                continue;
            QByteArray text = points::pointText(total.tenths).toUtf8();
            if (total.rowId == 0) {
                added.emplace_back(&key, std::move(text));
                continue;
            }
            bindText(update_, 1, text);
            sqlite3_bind_int64(update_, 2, total.rowId);
            run(update_);
        }
        if (!added.empty()) {
            sqlite3_stmt* add = rowsInserted(
                inserts_, "INSERT INTO SWPTOT (FLDA, FLDB, FLDC, FLDD, FLDE, FLDF) VALUES ", "(?,?,?,?,?,0)", added.size());
            int at = 0;
            for (const auto& [key, text] : added) {
                bindText(add, ++at, o_.code);
                bindText(add, ++at, std::get<0>(*key));
                bindText(add, ++at, QByteArray(1, std::get<1>(*key)));
                sqlite3_bind_int(add, ++at, std::get<2>(*key));
                bindText(add, ++at, text);
            }
            run(add);
        }
        sqlite3_bind_int(mark_, 1, e.number);
        run(mark_);
        if (sqlite3_changes(db_) == 0) {
            sqlite3_bind_int(markNew_, 1, e.number);
            run(markNew_);
        }
        bench::runPlain(db_, "COMMIT");
    }

    sqlite3* db_;
    Options o_;
    points::PlaceTable table_{};
    sqlite3_stmt* system_ = nullptr;
    sqlite3_stmt* earlier_ = nullptr;
    sqlite3_stmt* results_ = nullptr;
    std::map<size_t, sqlite3_stmt*> swimmers_, teams_, registered_, totals_, subtotals_, inserts_;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* update_ = nullptr;
    sqlite3_stmt* mark_ = nullptr;
    sqlite3_stmt* markNew_ = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::WriteLockMeter::install();
    QTemporaryDir dir;
    const QString prepared = dir.filePath(QStringLiteral("00/Swim.mdb"));
    const auto counts = bench::buildSeatedMeet(argc, argv, prepared);
    addResultsAndPoints(prepared);
    swgene::gWs = std::make_shared<dao::Workspace>();
    swgene::gDB = swgene::gWs->openDatabase(prepared);
    Ｓｙｓｄ取得(1);
    const std::vector<Event> list = events();
    Options options;
    options.code = swgene::gSysd[42].toString().toUtf8();
    options.grouping = swgene::gSysd[44].toInt();
    options.tie = static_cast<short>(swgene::gSysd[46].toInt());
    options.division = swgene::gSysd[1].toBool();
    options.meetSlot = swgene::gSysd[2].toInt();
    swgene::gDB->close();
    if (swgene::gSysd[43].toInt() != 2) {
        std::fprintf(stderr, "the plain side works out the affiliation unit alone\n");
        return 1;
    }

    const auto fresh = [&](const char* side, int round) { return bench::freshCopy(prepared, side, round); };
    // Each side's rows after the first calculation and after the second, by round.
    std::vector<QStringList> oursRows, plainRows;
    std::vector<double> oursAgain, plainAgain, oursHold, plainHold;
    bench::Turns first;
    first.run(
        [&](int round) {
            const QString path = fresh("ours", round);
            swgene::gDB = swgene::gWs->openDatabase(path);
            bench::WriteLockMeter::reset();
            const double ms = calculateAll(list);
            oursRows.push_back(rowsLeft(path, QStringLiteral("first ")));
            oursAgain.push_back(calculateAll(list));
            oursRows.back() += rowsLeft(path, QStringLiteral("again "));
            oursHold.push_back(bench::WriteLockMeter::of(path).longestMs);
            swgene::gDB->close();
            return ms;
        },
        [&](int round) {
            const QString path = fresh("plain", round);
            Plain plain(path, options);
            bench::WriteLockMeter::reset();
            const double ms = plain.calculateAll(list);
            plainRows.push_back(rowsLeft(path, QStringLiteral("first ")));
            plainAgain.push_back(plain.calculateAll(list));
            plainRows.back() += rowsLeft(path, QStringLiteral("again "));
            plainHold.push_back(bench::WriteLockMeter::of(path).longestMs);
            return ms;
        });

    const int differing = bench::differingRows(oursRows, plainRows);
    std::printf("%zu events, %d swimmers' entries, %d relay teams; rows after both calculations: %lld a "
                "side, %d differing\n",
                list.size(), counts.entries, counts.relayTeams,
                static_cast<long long>(oursRows.front().size()), differing);
    first.print("first calculation of every event (each side on a fresh copy)");
    // The second calculation of a round follows its first on the same side, so its rounds
    // alternate as the first ones do.
    bench::Turns again;
    for (size_t round = 0; round < oursAgain.size(); ++round)
        again.add(oursAgain[round], plainAgain[round]);
    again.print("calculation again (earlier points taken back)");
    std::printf("longest write-lock hold (one event's transaction), median   ours %.2f ms   plain %.2f ms\n",
                bench::medianOf(oursHold), bench::medianOf(plainHold));
    return differing == 0 ? 0 : 1;
}
