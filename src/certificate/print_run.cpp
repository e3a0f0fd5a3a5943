/*
 * Gathers certificates in memory in two stages: the decided layout is read from the print database
 * into LayoutSettings, then one query per event runs against the meet database and the kept rows
 * become Certificate values. Individual and relay events differ in their statement and in how the
 * name and affiliation are built, while keptRows does the ranking and filtering for both. The rank
 * limits come from the settings, so these must be read first.
 */
#include "certificate/print_run.h"

#include "certificate/certificate_rules.h"
#include "common/conversion.h"
#include "platform/dao/database.h"

namespace crs {

namespace {

// Certificate text index and settings column.
constexpr std::array<std::pair<int, const char*>, 8> kTextColumns = {{
    {6, "FLDF"}, {11, "FLDG"}, {12, "FLDH"}, {1, "FLDI"}, {8, "FLDJ"}, {7, "FLDK"}, {9, "FLDL"}, {10, "FLDM"},
}};
// The order matches LayoutSettings::limits: rankLimit finds a column here and uses its index
// there, so FLDD at index 2 yields limits[2].
constexpr std::array<const char*, 4> kLimitColumns = {"FLDB", "FLDC", "FLDD", "FLDE"};

QString text(const dao::Recordset& rs, const QString& name)
{
    return FNC_FieldConv(rs.field(name), kFieldValueOrEmpty, 0).toString();
}

int whole(const dao::Recordset& rs, const QString& name)
{
    return FNC_FieldConv(rs.field(name), kFieldInteger, 0).toInt();
}

// Shared tail of both statements; its one placeholder takes the event number. Rows whose ゴール is
// empty or null are left out, as a comparison with null is not true.
const QString kResultFilter = QStringLiteral(" WHERE 記録マスター.競技番号 = ? AND (事由入力ステータス = 0 OR 事由入力ステータス = 4)"
                                             " AND ゴール <> '' ORDER BY ゴール ASC");

QString individualStatement()
{
    return QStringLiteral("SELECT 記録マスター.事由入力ステータス, 記録マスター.ゴール, 記録マスター.新記録印刷マーク,"
                          " 選手マスター.主所属, 選手マスター.氏名, 選手マスター.所属名称1, 選手マスター.所属名称2,"
                          " 選手マスター.所属名称3"
                          " FROM 記録マスター INNER JOIN 選手マスター ON 記録マスター.選手番号 = 選手マスター.選手番号")
           + kResultFilter;
}

QString relayStatement()
{
    QString sql = QStringLiteral("SELECT 記録マスター.事由入力ステータス, 記録マスター.ゴール, 記録マスター.新記録印刷マーク,"
                                 " チームマスター.チーム名");
    QString joins = QStringLiteral(" FROM 記録マスター INNER JOIN チームマスター"
                                   " ON 記録マスター.選手番号 = チームマスター.チーム番号");
    // The swimmer table is joined once per leg under its own alias: leg 2 matches 第2泳者 against
    // 選手マスター_2 and returns the name as 泳者2. The LEFT JOIN keeps the team's row when a leg has no
    // matching swimmer.
    for (int leg = 1; leg <= 4; ++leg) {
        const QString alias = QStringLiteral("選手マスター_") + QString::number(leg);
        sql += QStringLiteral(", ") + alias + QStringLiteral(".氏名 AS 泳者") + QString::number(leg);
        joins += QStringLiteral(" LEFT JOIN 選手マスター AS ") + alias + QStringLiteral(" ON 記録マスター.第")
                 + QString::number(leg) + QStringLiteral("泳者 = ") + alias + QStringLiteral(".選手番号");
    }
    return sql + joins + kResultFilter;
}

// The name and affiliation lines of one result row.
std::pair<QString, QString> whoOf(const dao::Recordset& rs, bool relay, int meetAffiliation)
{
    if (relay) {
        QStringList legs;
        // These field names are the aliases relayStatement gives the legs; the two must change
        // together.
        for (int leg = 1; leg <= 4; ++leg)
            legs << text(rs, QStringLiteral("泳者") + QString::number(leg));
        return {text(rs, QStringLiteral("チーム名")), relayLegsText(legs)};
    }
    const std::array<QString, 3> names = {text(rs, QStringLiteral("所属名称1")), text(rs, QStringLiteral("所属名称2")),
                                          text(rs, QStringLiteral("所属名称3"))};
    return {text(rs, QStringLiteral("氏名")),
            FNC_ShozokumeiKettei(whole(rs, QStringLiteral("主所属")), meetAffiliation, names)};
}

} // namespace

std::optional<LayoutSettings> decidedLayoutSettings(dao::Database& printDb)
{
    LayoutSettings settings;
    {
        const dao::Recordset decided = printDb.openRecordset(QStringLiteral("SELECT 決定 FROM 全体フォント"),
                                                             dao::RecordsetType::Snapshot);
        if (decided.eof())
            return std::nullopt;
        settings.layoutNo = short(whole(decided, QStringLiteral("決定")));
    }
    // The number just read selects the settings row; a number without a row gives nullopt, like a
    // missing decision.
    const dao::Recordset rs = printDb.openRecordset(QStringLiteral("SELECT * FROM CRS210 WHERE SaveNumber = ?"),
                                                    dao::RecordsetType::Snapshot, 0, {settings.layoutNo});
    if (rs.eof())
        return std::nullopt;
    settings.paperSize = short(whole(rs, QStringLiteral("FLDN")));
    for (size_t i = 0; i < kLimitColumns.size(); ++i)
        settings.limits[i] = whole(rs, QString::fromUtf8(kLimitColumns[i]));
    // Only the indexes listed in kTextColumns are filled; the other texts keep their defaults.
    for (const auto& [index, column] : kTextColumns)
        settings.texts[size_t(index)] = text(rs, QString::fromUtf8(column));
    return settings;
}

int rankLimit(const LayoutSettings& settings, const QString& round)
{
    const std::optional<QString> column = rankLimitColumn(round);
    // A round without a column never enters the loop and gets 0, which makes collectCertificates
    // skip the event before any query.
    for (size_t i = 0; column && i < kLimitColumns.size(); ++i)
        if (*column == QString::fromUtf8(kLimitColumns[i]))
            return settings.limits[i];
    return 0;
}

Collection collectCertificates(dao::Database& meetDb, const LayoutSettings& settings,
                               const std::vector<EventRow>& events, const CollectOptions& options,
                               const std::function<bool()>& stopRequested)
{
    Collection out;
    for (const EventRow& event : events) {
        const int limit = rankLimit(settings, event.round);
        if (limit < 1)
            continue;
        const bool relay = isRelay(event.stroke);
        // The three vectors grow together, one entry per record, so the row number in a KeptRow
        // reads the matching entry of each.
        std::vector<ResultRow> rows;
        std::vector<std::pair<QString, QString>> who;
        std::vector<QString> marks;
        // The recordset lives only as long as this loop, so it is released before the ranking and
        // before stopRequested can run.
        for (dao::Recordset rs = meetDb.openRecordset(relay ? relayStatement() : individualStatement(),
                                                      dao::RecordsetType::Snapshot, 0, {event.number});
             !rs.eof(); rs.moveNext()) {
            rows.push_back({whole(rs, QStringLiteral("事由入力ステータス")), text(rs, QStringLiteral("ゴール"))});
            who.push_back(whoOf(rs, relay, options.meetAffiliation));
            marks.push_back(text(rs, QStringLiteral("新記録印刷マーク")));
        }
        for (const KeptRow& k : keptRows(rows, {limit, options.exact, options.excludeUpTo})) {
            // Tested before adding, so a run that exactly fills the capacity is not marked: with a
            // capacity of 100, the 101st kept row sets overCapacity and the 100 certificates
            // already gathered are returned.
            if (options.capacity && out.certs.size() >= *options.capacity) {
                out.overCapacity = true;
                return out;
            }
            const auto r = size_t(k.row);
            out.certs.push_back({rankText(k.rank), who[r].first, who[r].second,
                                 eventText(event.sex, event.distance, event.stroke), event.klass,
                                 recordText(rows[r].goal, marks[r])});
            // Asked after the certificate is added, so a stopped collection still contains it.
            // With an empty function nothing is asked.
            if (stopRequested && stopRequested()) {
                out.stopped = true;
                return out;
            }
        }
    }
    return out;
}

} // namespace crs
