// Times the heat sheet's save of every heat of one event (a synthetic meet of 29,999
// swimmers, 40 heats of 8 lanes with two reserves each): each heat loaded, lanes 1 and 8
// swapped, lane 4 given a swimmer from outside the heat, the reserves reversed, and saved.
// The plain side does the plainest safe save a heat: the load reads the heat's rows and its
// place in the programme; one transaction reads both again with lane 4's newcomer in the
// register, updates the 8 lanes (lanes 1 and 8, whose swimmers moved, with the blank result
// of a new seat), deletes the reserve rows with one statement and inserts the 2 reserves in
// their new order. Every lane's time is written in its stored form (" 1:05.0# ", seeded as
// " 1:05.00 ") so that each write changes its bytes. Each side works on its own copy of the
// meet and the two take turns heat by heat, so that both meet the disk as it is at that
// moment, ours first in odd rounds and the plain side first in even ones. Each round is a
// pass over every heat on fresh copies of the seeded meet; the median round counts, and the
// rows both sides leave are compared, each field with its type, after every round.
// Usage: heat_sheet_bench [folder]; the meet is built in a temporary folder, or under the
// folder given (/dev/shm: in memory, where no commit waits on the disk and the CPU shows).

#include "heats/heat_sheet_store.h"
#include "heats/seat_fill.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "large_meet.h"
#include "rows_compared.h"
#include "turns.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <initializer_list>
#include <vector>

namespace {

constexpr int kEvent = 900;
constexpr int kHeats = 40;
constexpr int kLanes = 8;
constexpr int kOutside = 20000; // swimmers from here on are in no heat

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

int swimmer(int heat, int lane) { return (heat - 1) * (kLanes + 2) + lane; }

void seedHeats(dao::Database& db)
{
    db.execute(QStringLiteral("INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) "
                              "VALUES (?, 1, '自由形', ' 100m', '予選', ?, 0)"),
               {kEvent, kHeats});
    for (int heat = 1; heat <= kHeats; ++heat) {
        for (int lane = 1; lane <= kLanes; ++lane)
            db.execute(QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, エントリータイム, クラス番号) "
                                      "VALUES (?, ?, ?, ?, ' 1:05.00 ', 0)"),
                       {kEvent, heat, lane, swimmer(heat, lane)});
        for (int k = 0; k < 2; ++k)
            db.execute(QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, エントリータイム, クラス番号) "
                                      "VALUES (?, ?, ?, ?, ' 1:10.00 ', 0)"),
                       {kEvent, heat, heats::kFirstReserveLane + k, swimmer(heat, kLanes + 1 + k)});
    }
}

// The seats after the operator's changes: lanes 1 and 8 swapped, lane 4 from outside.
int seatedNumber(int heat, int lane)
{
    if (lane == 1 || lane == kLanes)
        return swimmer(heat, kLanes + 1 - lane);
    return lane == 4 ? kOutside + heat : swimmer(heat, lane);
}

// One heat on our heat sheet: loaded, changed and saved.
double oursHeat(dao::Workspace& ws, dao::Database& db, int heat)
{
    const heats::OverwriteQuestion never = [](const std::vector<int>&) { return false; };
    QElapsedTimer t;
    t.start();
    heats::HeatSheetStore store(ws, db, kEvent, heat, kLanes, true);
    store.load();
    std::vector<heats::SeatEdit> lanes;
    for (int lane = 1; lane <= kLanes; ++lane)
        lanes.push_back({QString::number(seatedNumber(heat, lane)).rightJustified(5), QStringLiteral(" 1:05.00 "), 0});
    const std::vector<heats::SeatEdit> reserves{
        {QString::number(swimmer(heat, kLanes + 2)), QStringLiteral(" 1:10.00 "), 0},
        {QString::number(swimmer(heat, kLanes + 1)), QStringLiteral(" 1:10.00 "), 0}};
    if (store.save(lanes, reserves, never) != heats::HeatSave::Saved) {
        std::fprintf(stderr, "heat %d not saved\n", heat);
        std::exit(1);
    }
    return ms(t);
}

using bench::prepare;

// The same heat on plain SQLite, its statements prepared once: the load reads the heat's
// rows and its place in the programme; one transaction reads both again with lane 4's
// newcomer in the register, updates the 8 lanes, deletes the reserve rows and inserts the
// reserves in their new order.
class Plain {
public:
    explicit Plain(sqlite3* db)
        : db_(db),
          heatRows_(prepare(db, "SELECT * FROM 記録マスター WHERE 競技番号 = ? AND 組 = ? ORDER BY 水路")),
          heatCount_(prepare(db, "SELECT 組 FROM プログラム WHERE 競技番号 = ?")),
          registered_(prepare(db, "SELECT 選手番号 FROM 選手マスター WHERE 選手番号 IN (?)")),
          seat_(prepare(db, "UPDATE 記録マスター SET 選手番号 = ?, エントリータイム = ' 1:05.0# ', クラス番号 = 0 "
                            "WHERE 競技番号 = ? AND 組 = ? AND 水路 = ?")),
          drop_(prepare(db, "DELETE FROM 記録マスター WHERE 競技番号 = ? AND 組 = ? AND 水路 >= ?")),
          reserve_(prepare(db, "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, エントリータイム, クラス番号) "
                               "VALUES (?, ?, ?, ?, ' 1:10.0# ', 0)"))
    {
        // A lane whose swimmer moved within the heat gets the blank result; his own goes with him.
        QStringList blanked;
        for (const heats::FillField& f : heats::resultFill())
            blanked << QString::fromUtf8(f.name) + QStringLiteral(" = ?");
        moved_ = prepare(db, QStringLiteral("UPDATE 記録マスター SET %1, 選手番号 = ?, エントリータイム = ' 1:05.0# ', "
                                            "クラス番号 = 0 WHERE 競技番号 = ? AND 組 = ? AND 水路 = ?")
                                 .arg(blanked.join(QStringLiteral(", ")))
                                 .toUtf8()
                                 .constData());
        for (const QVariant& value : heats::fillValues()) {
            ++movedFirst_;
            if (value.typeId() == QMetaType::QString)
                sqlite3_bind_text(moved_, movedFirst_, value.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_int(moved_, movedFirst_, value.toInt());
        }
    }
    ~Plain()
    {
        for (sqlite3_stmt* statement : {heatRows_, heatCount_, registered_, seat_, moved_, drop_, reserve_})
            sqlite3_finalize(statement);
    }
    Plain(const Plain&) = delete;
    Plain& operator=(const Plain&) = delete;

    double heat(int heat)
    {
        QElapsedTimer t;
        t.start();
        readHeat(heat);
        bench::runPlain(db_, "BEGIN");
        readHeat(heat);
        run(registered_, {seatedNumber(heat, 4)});
        for (int lane = 1; lane <= kLanes; ++lane) {
            if (lane == 1 || lane == kLanes) {
                int bound = movedFirst_;
                for (int value : {seatedNumber(heat, lane), kEvent, heat, lane})
                    sqlite3_bind_int(moved_, ++bound, value);
                run(moved_, {});
            } else {
                run(seat_, {seatedNumber(heat, lane), kEvent, heat, lane});
            }
        }
        run(drop_, {kEvent, heat, heats::kFirstReserveLane});
        for (int k = 0; k < 2; ++k)
            run(reserve_, {kEvent, heat, heats::kFirstReserveLane + k, swimmer(heat, kLanes + 2 - k)});
        bench::runPlain(db_, "COMMIT");
        return ms(t);
    }

private:
    void run(sqlite3_stmt* statement, std::initializer_list<int> values)
    {
        int at = 0;
        for (int value : values)
            sqlite3_bind_int(statement, ++at, value);
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                sink_ = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
        sqlite3_reset(statement);
    }
    // The heat's rows and its place in the programme.
    void readHeat(int heat)
    {
        run(heatRows_, {kEvent, heat});
        run(heatCount_, {kEvent});
    }

    sqlite3* db_;
    sqlite3_stmt* heatRows_;
    sqlite3_stmt* heatCount_;
    sqlite3_stmt* registered_;
    sqlite3_stmt* seat_;
    sqlite3_stmt* drop_;
    sqlite3_stmt* reserve_;
    sqlite3_stmt* moved_ = nullptr;
    int movedFirst_ = 0; // the parameters after the blank result
    QString sink_;
};

// Every field of the event's rows with its type, read through a plain connection, to show
// that both sides leave the same.
QStringList eventRows(const QString& path)
{
    static const QByteArray sql =
        QStringLiteral("SELECT * FROM 記録マスター WHERE 競技番号 = %1").arg(kEvent).toUtf8();
    return bench::rowsOf(path, {sql.constData()});
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/heat_sheet_bench-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/heat_sheet_bench-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("Swim.mdb"));
    bench::buildLargeMeet(path);
    {
        dao::Workspace seeding;
        seedHeats(*seeding.openDatabase(path));
    }
    bench::Turns turns;
    std::vector<QStringList> oursRows, plainRows;
    for (int round = 0; round < bench::Turns::kRounds; ++round) {
        const QString oursPath = bench::freshCopy(path, "ours", round);
        const QString plainPath = bench::freshCopy(path, "plain", round);
        dao::Workspace ws;
        auto db = ws.openDatabase(oursPath);
        sqlite3* base = bench::openPlain(plainPath);
        double oursMs = 0, plainMs = 0;
        {
            // The plain statements are prepared in the time, as ours are at their first use.
            QElapsedTimer preparing;
            preparing.start();
            Plain plain(base);
            plainMs += ms(preparing);
            for (int heat = 1; heat <= kHeats; ++heat) {
                if (round % 2 == 0) {
                    oursMs += oursHeat(ws, *db, heat);
                    plainMs += plain.heat(heat);
                } else {
                    plainMs += plain.heat(heat);
                    oursMs += oursHeat(ws, *db, heat);
                }
            }
        }
        sqlite3_close(base);
        db->close();
        oursRows.push_back(eventRows(oursPath));
        plainRows.push_back(eventRows(plainPath));
        turns.add(oursMs, plainMs);
    }
    const int differing = bench::differingRows(oursRows, plainRows);
    std::printf("%d heats of %d lanes and 2 reserves (29,999 swimmers); rows differing over all rounds: %d\n", kHeats,
                kLanes, differing);
    turns.print("load, change and save every heat");
    std::printf("  per heat, median   ours %.2f ms   plain %.2f ms\n", turns.ours() / kHeats, turns.plain() / kHeats);
    return differing == 0 ? 0 : 1;
}
