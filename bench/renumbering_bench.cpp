// Times the affiliation renumbering of the largest register (29,999 swimmers of a synthetic
// meet) as the screen runs it (the swimmers and teams read and planned, then the register,
// the swimmers' slots and the teams' affiliations written in one transaction), against plain
// SQLite doing the same work: the same two reads, each row handed to the program's own planner
// (pure, keeping no row) as it is stepped to, and the same writes in one transaction,
// statements prepared once. Beside the times it prints what another terminal meets: the
// longest hold of the read lock (its commit waits) and of the write lock (its write waits),
// measured under SQLite whatever takes them. Each round gives each side a fresh copy of the
// meet, renumbered once and then again; the sides take turns, and the rows both leave
// (所属, the swimmers' affiliation slots, the teams' affiliations) are compared after each
// renumbering of every round.
//   renumbering_bench

#include "common/meet_database.h"
#include "large_meet.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "rows_compared.h"
#include "teams/renumbering.h"
#include "turns.h"
#include "write_lock_meter.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <tuple>

namespace {

using bench::prepare;

double ms(const QElapsedTimer& t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// The meet's own default slot for a swimmer whose main slot says "the meet's".
constexpr int kMeetDefaultSlot = 1;

// One side's renumbering of the meet at `path`: its milliseconds, and the longest holds of
// the read and write locks it took.
struct Run {
    double ms = 0;
    double readLockMs = 0;
    double writeLockMs = 0;
};

Run measured(const QString& path, const std::function<void()>& renumber)
{
    bench::WriteLockMeter::reset();
    QElapsedTimer t;
    t.start();
    renumber();
    const double elapsed = ms(t);
    return {elapsed, bench::WriteLockMeter::readOf(path).longestMs, bench::WriteLockMeter::of(path).longestMs};
}

// Ours: the screen's run, on a connection of its own.
Run ours(const QString& path)
{
    dao::Workspace ws;
    auto db = common::openMeetDatabase(ws, path);
    return measured(path, [&] {
        if (teams::renumberAffiliations(ws, *db, kMeetDefaultSlot) != teams::RenumberOutcome::Done) {
            std::fprintf(stderr, "the renumbering was not done\n");
            std::exit(1);
        }
    });
}

QVariant valueOf(sqlite3_stmt* s, int c)
{
    switch (sqlite3_column_type(s, c)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return sqlite3_column_int(s, c);
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
    }
}

// Plain SQLite: the swimmers and the teams read, each in one statement, every row handed to
// the planner as it is stepped to and only the used slot's texts decoded, as ours does.
teams::RenumberPlan plainPlan(sqlite3* db)
{
    teams::RenumberPlanner planner(kMeetDefaultSlot);
    sqlite3_stmt* read = prepare(db, "SELECT 選手番号, 主所属, 所属名称1, 所属名称2, 所属名称3, 所属名称1カナ, 所属名称2カナ, "
                                     "所属名称3カナ FROM 選手マスター ORDER BY 選手番号");
    while (!planner.tooMany() && sqlite3_step(read) == SQLITE_ROW) {
        const int slot = planner.usedSlot(valueOf(read, 1));
        if (slot != 0)
            planner.addSwimmer(sqlite3_column_int(read, 0), slot, valueOf(read, 1 + slot), [&] { return valueOf(read, 4 + slot); });
    }
    sqlite3_finalize(read);
    read = prepare(db, "SELECT チーム番号, チーム名 FROM チームマスター ORDER BY チーム番号");
    while (sqlite3_step(read) == SQLITE_ROW)
        planner.addTeam(sqlite3_column_int(read, 0), valueOf(read, 1));
    sqlite3_finalize(read);
    return planner.take();
}

// Plain SQLite: the register replaced, each planned swimmer's slot and each team written.
void plainStore(sqlite3* db, const teams::RenumberPlan& plan)
{
    bench::runPlain(db, "BEGIN IMMEDIATE; DELETE FROM 所属;");
    sqlite3_stmt* insert = prepare(db, "INSERT INTO 所属 (所属番号, 所属名, ヨミガナ) VALUES (?, ?, ?)");
    for (const auto& a : plan.affiliations) {
        const QByteArray name = a.name.toUtf8();
        const QByteArray kana = a.kana.toUtf8();
        sqlite3_bind_int(insert, 1, a.number);
        sqlite3_bind_text(insert, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, kana.constData(), int(kana.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_stmt* slotUpdates[3] = {};
    for (int slot = 1; slot <= 3; ++slot)
        slotUpdates[slot - 1] =
            prepare(db, QStringLiteral("UPDATE 選手マスター SET 所属%1 = ? WHERE 選手番号 = ?").arg(slot).toUtf8().constData());
    for (const auto& w : plan.swimmers) {
        sqlite3_stmt* s = slotUpdates[w.slot - 1];
        sqlite3_bind_int(s, 1, w.affiliation);
        sqlite3_bind_int(s, 2, w.swimmer);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    for (sqlite3_stmt* s : slotUpdates)
        sqlite3_finalize(s);
    sqlite3_stmt* team = prepare(db, "UPDATE チームマスター SET 所属番号 = ? WHERE チーム番号 = ?");
    for (const auto& w : plan.teams) {
        sqlite3_bind_int(team, 1, w.affiliation);
        sqlite3_bind_int(team, 2, w.team);
        sqlite3_step(team);
        sqlite3_reset(team);
    }
    sqlite3_finalize(team);
    bench::runPlain(db, "COMMIT");
}

Run plain(const QString& path)
{
    sqlite3* db = bench::openPlain(path);
    const Run run = measured(path, [&] { plainStore(db, plainPlan(db)); });
    sqlite3_close(db);
    return run;
}

// Every row the renumbering writes, each field with its type.
QStringList rowsLeft(const QString& path)
{
    return bench::rowsOf(path, {"SELECT 所属番号, 所属名, ヨミガナ FROM 所属 ORDER BY 所属番号",
                                "SELECT 選手番号, 所属1, 所属2, 所属3 FROM 選手マスター ORDER BY 選手番号",
                                "SELECT チーム番号, 所属番号 FROM チームマスター ORDER BY チーム番号"});
}

// The lock holds of one side over the rounds, as medians.
struct LockHolds {
    std::vector<double> read, write;
    void add(const Run& run)
    {
        read.push_back(run.readLockMs);
        write.push_back(run.writeLockMs);
    }
};

} // namespace

int main()
{
    bench::WriteLockMeter::install();
    QTemporaryDir dir;
    const QString built = dir.filePath(QStringLiteral("Swim.mdb"));
    bench::buildLargeMeet(built);

    // Each round, each side: the first renumbering of a fresh copy, then the renumbering
    // again (the register as the first left it); both timed in turns.
    std::vector<QStringList> oursRows, plainRows;
    LockHolds oursLocks, plainLocks, oursLocksAgain, plainLocksAgain;
    bench::Turns first, again;
    for (int round = 0; round < bench::Turns::kRounds; ++round) {
        const auto side = [&](const char* name, auto renumber, LockHolds& firstLocks, LockHolds& againLocks,
                              std::vector<QStringList>& rows) {
            const QString path = bench::freshCopy(built, name, round);
            const Run once = renumber(path);
            rows.push_back(rowsLeft(path));
            const Run twice = renumber(path);
            rows.push_back(rowsLeft(path));
            firstLocks.add(once);
            againLocks.add(twice);
            return std::pair{once.ms, twice.ms};
        };
        std::pair<double, double> o, p;
        if (round % 2 == 0) {
            o = side("ours", ours, oursLocks, oursLocksAgain, oursRows);
            p = side("plain", plain, plainLocks, plainLocksAgain, plainRows);
        } else {
            p = side("plain", plain, plainLocks, plainLocksAgain, plainRows);
            o = side("ours", ours, oursLocks, oursLocksAgain, oursRows);
        }
        first.add(o.first, p.first);
        again.add(o.second, p.second);
    }

    const int differing = bench::differingRows(oursRows, plainRows);
    std::printf("renumbering of %lld rows a side; rows differing over all rounds, after each renumbering: %d\n",
                static_cast<long long>(oursRows.front().size()), differing);
    for (const auto& [what, turns, o, p] :
         {std::tuple{"first renumbering: read, plan and store", &first, &oursLocks, &plainLocks},
          std::tuple{"renumbering again: read, plan and store", &again, &oursLocksAgain, &plainLocksAgain}}) {
        turns->print(what);
        std::printf("  read lock (another terminal's commit waits), longest hold, median   ours %9.1f ms   plain %9.1f ms\n",
                    bench::medianOf(o->read), bench::medianOf(p->read));
        std::printf("  write lock (another terminal's write waits), longest hold, median   ours %9.1f ms   plain %9.1f ms\n",
                    bench::medianOf(o->write), bench::medianOf(p->write));
    }
    return differing == 0 ? 0 : 1;
}
