/*
 * Moves pool-condition readings between the プールコンディション table and the StoredReading and PoolRow
 * structs. Readers copy a snapshot into values, so what they return does not depend on an open
 * recordset. Day and time together are the key by which a reading is found, overwritten or
 * deleted. Values are written as given; the rules of checkPoolInput are not tested again here.
 */
#include "setup/pool_store.h"

#include "common/rows_read.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "setup/shared_text.h"

namespace setup {

namespace {

StoredReading readingFrom(const dao::Recordset& rs)
{
    const auto f = [&](const char* name) { return rs.field(QString::fromUtf8(name)); };
    // The order has to follow the members of StoredReading, as the braces fill them by position.
    return {f("日付"), f("時刻"), f("天気"), f("室温"), f("水温"), f("湿度")};
}

} // namespace

std::vector<StoredReading> readReadings(dao::Database& db)
{
    dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM プールコンディション ORDER BY 日付, 時刻"),
                                         dao::RecordsetType::Snapshot);
    std::vector<StoredReading> readings;
    for (; !rs.eof(); rs.moveNext())
        readings.push_back(readingFrom(rs));
    return readings;
}

std::optional<StoredReading> readReading(dao::Database& db, const QString& date, const QString& time)
{
    dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM プールコンディション WHERE 日付 = ? AND 時刻 = ?"),
                                         dao::RecordsetType::Snapshot, 0, {date, time});
    if (rs.eof())
        return std::nullopt;
    return readingFrom(rs);
}

void saveReading(dao::Workspace& ws, dao::Database& db, const PoolRow& row, common::UnreadOverwrite& guard)
{
    dao::Transaction transaction(ws);
    dao::Recordset rs = db.openRecordset(QStringLiteral("プールコンディション"), dao::RecordsetType::Table);
    rs.setIndex(QStringLiteral("日付"));
    rs.seek(QStringLiteral("="), QVariantList{row.date, row.time});
    if (rs.noMatch()) {
        rs.addNew();
    } else {
        // The guard runs before the edit and inside the transaction, so if it throws, neither
        // update nor commit is reached.
        guard.beforeOverwrite();
        rs.edit();
    }
    const auto set = [&](const char* name, const QVariant& value) { rs.setField(QString::fromUtf8(name), value); };
    set("日付", row.date);
    set("時刻", row.time);
    set("天気", row.weather);
    set("室温", row.air);
    set("水温", row.water);
    set("湿度", row.humidity);
    rs.update();
    transaction.commit();
}

bool deleteReading(dao::Database& db, const QString& date, const QString& time)
{
    db.execute(QStringLiteral("DELETE FROM プールコンディション WHERE 日付 = ? AND 時刻 = ?"), {date, time});
    // Tells a deletion from a reading that was not there; the count belongs to the statement just
    // run, so no other may come in between.
    return db.recordsAffected() > 0;
}

std::pair<QString, QString> readPeriod(dao::Database& db)
{
    dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT 始期間, 終期間 FROM 大会設定"),
                                         dao::RecordsetType::Snapshot, dao::RecordsetOption::ReadOnly);
    // Without a settings row both ends are ten blanks, which checkPoolInput takes as no period and
    // so accepts any valid date.
    if (rs.eof())
        return {QString(10, QLatin1Char(' ')), QString(10, QLatin1Char(' '))};
    return {FNC_FieldConv(rs.field(0), 2, 10).toString(), FNC_FieldConv(rs.field(1), 2, 10).toString()};
}

} // namespace setup
