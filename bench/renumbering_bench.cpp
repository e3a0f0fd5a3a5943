// Times the affiliation renumbering of the largest register (29,999 swimmers of a synthetic
// meet): reading and planning, which hold no lock, and storing, which holds the meet's write
// lock, against plain SQLite doing the same writes in one transaction.
//   renumbering_bench

#include "common/meet_database.h"
#include "large_meet.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "teams/renumbering.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// Plain SQLite: the register replaced, each planned swimmer's slot and each team written.
double plainStore(const QString& path, const teams::RenumberPlan& plan)
{
    sqlite3* db = bench::openPlain(path);
    QElapsedTimer t;
    t.start();
    bench::runPlain(db, "BEGIN IMMEDIATE; DELETE FROM 所属;");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO 所属 (所属番号, 所属名, ヨミガナ) VALUES (?, ?, ?)", -1, &insert, nullptr);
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
        sqlite3_prepare_v2(db, QStringLiteral("UPDATE 選手マスター SET 所属%1 = ? WHERE 選手番号 = ?").arg(slot).toUtf8().constData(), -1,
                           &slotUpdates[slot - 1], nullptr);
    for (const auto& w : plan.swimmers) {
        sqlite3_stmt* s = slotUpdates[w.slot - 1];
        sqlite3_bind_int(s, 1, w.affiliation);
        sqlite3_bind_int(s, 2, w.swimmer);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    for (sqlite3_stmt* s : slotUpdates)
        sqlite3_finalize(s);
    sqlite3_stmt* team = nullptr;
    sqlite3_prepare_v2(db, "UPDATE チームマスター SET 所属番号 = ? WHERE チーム番号 = ?", -1, &team, nullptr);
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

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Swim.mdb"));
    bench::buildLargeMeet(path);
    dao::Workspace ws;
    auto db = common::openMeetDatabase(ws, path);
    for (const char* run : {"first", "again"}) {
        QElapsedTimer t;
        t.start();
        const std::optional<teams::RenumberPlan> plan = teams::readRenumbering(*db, 1);
        const double read = ms(t);
        if (!plan || plan->tooMany)
            return 1;
        t.restart();
        dao::Transaction storing(ws);
        teams::storeRenumbering(*db, *plan);
        storing.commit();
        const double store = ms(t);
        db->close();
        const double plain = plainStore(path, *plan);
        db = common::openMeetDatabase(ws, path);
        std::printf("%s renumbering: %zu affiliations, %zu swimmers, %zu teams; read and plan %.0f ms (no lock);"
                    " store %.0f ms (write lock held); plain SQLite store %.0f ms; ratio %.2f\n",
                    run, plan->affiliations.size(), plan->swimmers.size(), plan->teams.size(), read, store, plain,
                    store / plain);
    }
    return 0;
}
