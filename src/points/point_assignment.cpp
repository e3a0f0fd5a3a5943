/*
 * Saves the point system and the calculated mark of events in SWPSET. One transaction first reads
 * which events the programme holds, then goes through the assignments, updating or adding rows and
 * collecting the events that are gone. The mark's column depends on the current settings code, so
 * the SQL is put together once before the loop.
 */
#include "points/point_assignment.h"

#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "points/point_text.h"

#include <set>

namespace points {

namespace {

// Read once per save, so the loop needs no programme query for each event.
std::set<int> programmeEvents(dao::Database& db)
{
    std::set<int> events;
    for (dao::RowReader rs = db.readRows(QStringLiteral("SELECT 競技番号 FROM プログラム")); rs.next();)
        events.insert(rs.value(0).toInt());
    return events;
}

bool hasRow(dao::Database& db, int event)
{
    return db.readRows(QStringLiteral("SELECT 1 FROM SWPSET WHERE FLDA = ?"), {event}).next();
}

} // namespace

QString assignmentTitle() { return QStringLiteral("ポイント処理－大会プログラム設定 （ KDW版 ）"); }

bool SUB_PointSetToroku(const std::vector<Assignment>& assignments, std::vector<int>& gone)
{
    DbProcedure proc(assignmentTitle(), DbProcedure::Kind::Editor);
    proc.setDataLine(dberr::dataLine(QStringLiteral("ポイント大会設定データ")));
    return proc.run([&] {
        // The mark is a column name and cannot be bound as a parameter, so it is put into the SQL
        // text. Without one, only FLDB is written.
        const QString mark = markField(swgene::gSysd[42].toString());
        const QString update = mark.isEmpty() ? QStringLiteral("UPDATE SWPSET SET FLDB = ? WHERE FLDA = ?")
                                              : QStringLiteral("UPDATE SWPSET SET FLDB = ?, %1 = ? WHERE FLDA = ?").arg(mark);
        // The columns stand in the order of the update's parameters, so one value list serves both
        // statements.
        const QString insert = mark.isEmpty() ? QStringLiteral("INSERT INTO SWPSET (FLDB, FLDA) VALUES (?, ?)")
                                              : QStringLiteral("INSERT INTO SWPSET (FLDB, %1, FLDA) VALUES (?, ?, ?)").arg(mark);
        dao::Database& db = *swgene::gDB;
        // All events or none: a refusal midway must not leave some events assigned.
        proc.beginTrans();
        // Filled as the loop runs, so after a failed save it may hold only part of the numbers.
        gone.clear();
        const std::set<int> events = programmeEvents(db);
        for (const Assignment& a : assignments) {
            // Numbers outside 1 to 999 are passed over and not reported in `gone`.
            if (a.event < 1 || a.event > 999)
                continue;
            if (!events.contains(a.event)) {
                gone.push_back(a.event);
                continue;
            }
            const QVariantList values = mark.isEmpty() ? QVariantList{a.system, a.event}
                                                       : QVariantList{a.system, a.calculated, a.event};
            proc.step([&] {
                // An existing row is left alone here, because writing the listed values would undo
                // a change made elsewhere since the listing.
                if (!a.changed()) {
                    if (!hasRow(db, a.event))
                        db.execute(insert, values); // as listed, which is as typed
                    return;
                }
                db.execute(update, values);
                if (db.recordsAffected() == 0)
                    db.execute(insert, values);
            });
        }
        proc.commitTrans();
    });
}

} // namespace points
