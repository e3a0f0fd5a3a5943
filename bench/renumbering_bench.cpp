// Times the affiliation renumbering of the largest register (29,999 swimmers of a synthetic
// meet): reading and planning, which hold no lock, and storing, which holds the meet's write
// lock, against plain SQLite doing the same writes in one transaction (the register replaced,
// each planned swimmer's slot and each team written, statements prepared once). Each round
// gives each side a fresh copy of the meet, renumbered once and then again; the sides take
// turns, and the rows both leave (所属, the swimmers' affiliation slots, the teams'
// affiliations) are compared.
//   renumbering_bench

#include "common/meet_database.h"
#include "large_meet.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "teams/renumbering.h"
#include "turns.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

using bench::prepare;

double ms(const QElapsedTimer& t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// The plan as stored now on the meet at path (read with the program, outside any timing of
// the plain side, which plans nothing).
teams::RenumberPlan planOf(const QString& path, double* readMs = nullptr)
{
    dao::Workspace ws;
    auto db = common::openMeetDatabase(ws, path);
    QElapsedTimer t;
    t.start();
    const std::optional<teams::RenumberPlan> plan = teams::readRenumbering(*db, 1);
    if (readMs != nullptr)
        *readMs = ms(t);
    if (!plan || plan->tooMany) {
        std::fprintf(stderr, "no plan to store\n");
        std::exit(1);
    }
    return *plan;
}

// Our store of a plan, under the write lock.
double oursStore(const QString& path, const teams::RenumberPlan& plan)
{
    dao::Workspace ws;
    auto db = common::openMeetDatabase(ws, path);
    QElapsedTimer t;
    t.start();
    dao::Transaction storing(ws);
    teams::storeRenumbering(*db, plan);
    storing.commit();
    return ms(t);
}

// Plain SQLite: the register replaced, each planned swimmer's slot and each team written.
double plainStore(const QString& path, const teams::RenumberPlan& plan)
{
    sqlite3* db = bench::openPlain(path);
    QElapsedTimer t;
    t.start();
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
            prepare(db, QStringLiteral("UPDATE 選手マスター SET 所属%1 = ? WHERE 選手番号 = ?")
                            .arg(slot)
                            .toUtf8()
                            .constData());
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
    const double elapsed = ms(t);
    sqlite3_close(db);
    return elapsed;
}

// Every row the renumbering writes, each field with its type.
QStringList rowsLeft(const QString& path)
{
    sqlite3* db = bench::openPlain(path);
    QStringList rows;
    for (const char* sql : {"SELECT 所属番号, 所属名, ヨミガナ FROM 所属 ORDER BY 所属番号",
                            "SELECT 選手番号, 所属1, 所属2, 所属3 FROM 選手マスター ORDER BY 選手番号",
                            "SELECT チーム番号, 所属番号 FROM チームマスター ORDER BY チーム番号"}) {
        sqlite3_stmt* read = prepare(db, sql);
        while (sqlite3_step(read) == SQLITE_ROW) {
            QString row;
            for (int c = 0; c < sqlite3_column_count(read); ++c)
                row += QString::number(sqlite3_column_type(read, c)) + QLatin1Char(':') +
                       QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, c))) +
                       QLatin1Char('|');
            rows << row;
        }
        sqlite3_finalize(read);
    }
    sqlite3_close(db);
    return rows;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString built = dir.filePath(QStringLiteral("Swim.mdb"));
    bench::buildLargeMeet(built);
    const auto fresh = [&](const char* side, int round) {
        const QString path = dir.filePath(QStringLiteral("%1%2.mdb").arg(QString::fromUtf8(side)).arg(round));
        QFile::copy(built, path);
        return path;
    };

    // Each round, each side: the first renumbering of a fresh copy, then the renumbering
    // again (the register as the first left it); the first is timed in turns, the second
    // kept beside it.
    std::vector<QStringList> oursRows, plainRows;
    std::vector<double> reads, oursAgain, plainAgain;
    teams::RenumberPlan firstPlan;
    bench::Turns first;
    first.run(
        [&](int round) {
            const QString path = fresh("ours", round);
            double read = 0;
            const teams::RenumberPlan plan = planOf(path, &read);
            reads.push_back(read);
            firstPlan = plan;
            const double store = oursStore(path, plan);
            oursAgain.push_back(oursStore(path, planOf(path)));
            oursRows.push_back(rowsLeft(path));
            return store;
        },
        [&](int round) {
            const QString path = fresh("plain", round);
            const double store = plainStore(path, planOf(path));
            plainAgain.push_back(plainStore(path, planOf(path)));
            plainRows.push_back(rowsLeft(path));
            return store;
        });

    int differing = 0;
    for (size_t round = 0; round < oursRows.size(); ++round)
        for (qsizetype k = 0; k < std::max(oursRows[round].size(), plainRows[round].size()); ++k)
            if (oursRows[round].value(k) != plainRows[round].value(k) && differing++ == 0)
                std::fprintf(stderr, "round %zu, row %lld differs:\n  ours  %s\n  plain %s\n", round + 1,
                             static_cast<long long>(k), oursRows[round].value(k).toUtf8().constData(),
                             plainRows[round].value(k).toUtf8().constData());
    std::printf(
        "renumbering: %zu affiliations, %zu swimmers, %zu teams; read and plan %.0f ms (no lock, median);"
        " rows left: %lld a side, %d differing\n",
        firstPlan.affiliations.size(), firstPlan.swimmers.size(), firstPlan.teams.size(),
        bench::medianOf(reads), static_cast<long long>(oursRows.front().size()), differing);
    first.print("first renumbering: the store (write lock held)");
    std::printf("renumbering again, the store, median   ours %9.1f ms   plain %9.1f ms   ratio %5.2f\n",
                bench::medianOf(oursAgain), bench::medianOf(plainAgain),
                bench::medianOf(oursAgain) / bench::medianOf(plainAgain));
    return differing == 0 ? 0 : 1;
}
