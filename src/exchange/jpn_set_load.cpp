/*
 * Reads the settings row, the classes and the pool readings of the open meet into one
 * GamesSystemData. The settings come first because the pool readings are numbered from the first
 * day found there. Each part runs inside passOver, so a database error in one does not stop the
 * next.
 */
#include "exchange/jpn_set_load.h"

#include "platform/dao/database.h"
#include "platform/platform_error.h"

#include <QDate>

namespace exchange {

namespace {

QDate dateOf(const QVariant& text)
{
    return QDate::fromString(text.toString().trimmed(), QStringLiteral("yyyy/MM/dd"));
}

// Pools 1 to 4 combine course and facility: 1 and 2 are long course, 3 and 4 short; odd numbers
// are indoor, even ones outdoor. Pool 3 thus gives course 2 and facility 1. Any other number
// leaves both at -1, no selection.
void setPoolSides(TGamesRecord& r, int pool, int touchPad)
{
    r.course = -1;
    r.facility = -1;
    if (pool >= 1 && pool <= 4) {
        r.course = pool <= 2 ? 1 : 2;
        r.facility = pool % 2 == 1 ? 1 : 2;
    }
    r.timingSide = (touchPad == 1 || touchPad == 3) ? 1 : 2;
}

// Only platform::Error is absorbed; other exceptions go through. Values assigned before the error
// stay in the record.
template <class Step> void passOver(Step step)
{
    try {
        step();
    } catch (const platform::Error&) {
        // A part that cannot be read stays empty; the rest is still loaded.
    }
}

} // namespace

std::optional<GamesSystemData> loadGamesSystemData(dao::Database& db, bool classDivision)
{
    GamesSystemData data;
    TGamesRecord& r = data.record;
    r.timingSystem = -1;
    // This query stands outside passOver, so its error reaches the caller, which has to catch it.
    auto settings = db.openRecordset(QStringLiteral("SELECT * FROM 大会設定"), dao::RecordsetType::Snapshot);
    if (settings.recordCount() != 1)
        return std::nullopt;
    passOver([&] {
        r.name1 = settings.field(QStringLiteral("大会名1")).toString();
        r.name2 = settings.field(QStringLiteral("大会名2")).toString();
        r.venue = settings.field(QStringLiteral("開催地")).toString();
        const QVariant first = settings.field(QStringLiteral("始期間"));
        r.year = first.toString().left(4);
        r.firstDay = first.toString();
        const QDate from = dateOf(first), to = dateOf(settings.field(QStringLiteral("終期間")));
        // Both end days count: from the 20th to the 22nd is a distance of 2 and a meet of 3 days.
        // An unreadable date leaves the number of days empty.
        if (from.isValid() && to.isValid())
            r.days = QString::number(from.daysTo(to) + 1);
        setPoolSides(r, settings.field(QStringLiteral("プール")).toInt(), settings.field(QStringLiteral("タッチ板")).toInt());
    });
    if (classDivision) {
        passOver([&] {
            auto rs = db.openRecordset(QStringLiteral("SELECT * FROM クラス ORDER BY 番号"), dao::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext())
                data.classes.emplace_back(rs.field(QStringLiteral("番号")).toInt(),
                                          rs.field(QStringLiteral("クラス名称")).toString());
        });
    }
    passOver([&] {
        auto rs = db.openRecordset(QStringLiteral("SELECT * FROM プールコンディション ORDER BY 日付, 時刻"),
                                   dao::RecordsetType::Snapshot);
        const QDate first = QDate::fromString(r.firstDay, QStringLiteral("yyyy/MM/dd"));
        // The record has room for 20 readings; with the query's order the earliest ones are kept.
        for (int i = 0; i < 20 && !rs.eof(); ++i, rs.moveNext()) {
            GamesPoolRow& row = r.pool[i];
            const QDate day = dateOf(rs.field(QStringLiteral("日付")));
            // Without a usable first day or reading date the index is -1, which becomes day 0
            // below. A reading two days after the first gets index 2 and day 3.
            const qint64 index = first.isValid() && day.isValid() ? first.daysTo(day) : -1;
            // A reading outside the ten days of the list keeps no day.
            row.day = index >= 0 && index <= 9 ? short(index + 1) : 0;
            row.time = rs.field(QStringLiteral("時刻")).toString();
            const QVariant water = rs.field(QStringLiteral("水温")), air = rs.field(QStringLiteral("室温"));
            // A null temperature stays "no value", so it cannot be mistaken for a measured 0
            // degrees.
            row.water = water.isNull() ? std::nullopt : std::optional<double>(water.toDouble());
            row.air = air.isNull() ? std::nullopt : std::optional<double>(air.toDouble());
        }
    });
    return data;
}

} // namespace exchange
