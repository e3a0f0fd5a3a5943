#include "print/booklet_data.h"

#include "common/conversion.h"
#include "common/register_batches.h"
#include "common/settings_getters.h"
#include "common/settings_values.h"
#include "common/value_text.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/dao/row_reader.h"

#include <limits>

namespace print::booklet {

namespace {

int integer(const QVariant& value) { return FNC_FieldConv(value, kFieldInteger, 0).toInt(); }

QString trimmedFixed(const QVariant& value, int width)
{
    return trimBlanks(FNC_FieldConv(value, kFieldFixedText, width).toString());
}

dao::Recordset settingsRow(dao::Database& db)
{
    return db.openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Table, dao::RecordsetOption::ReadOnly);
}

} // namespace

BookletData::BookletData(std::shared_ptr<dao::Database> database) : db_(std::move(database)) {}

void BookletData::loadProgramme()
{
    dao::Recordset rs = db_->openRecordset(
        QStringLiteral("SELECT 競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号 FROM プログラム"),
        dao::RecordsetType::Snapshot);
    events_.clear();
    for (; !rs.eof(); rs.moveNext()) {
        EventRow row;
        row.event = integer(rs.field(0));
        row.printNo = rs.field(1);
        row.sex = rs.field(2);
        row.stroke = rs.field(3);
        row.distance = rs.field(4);
        row.round = rs.field(5);
        row.heats = rs.field(6);
        row.classNo = rs.field(7);
        events_[row.event] = row;
    }
    const dao::Recordset settings = settingsRow(*db_);
    const auto value = [&](const char* name) { return settings.eof() ? QVariant() : settings.field(QString::fromUtf8(name)); };
    settings_.printNoUse = integer(value("印刷用競技番号")) == 1;
    settings_.school = static_cast<short>(integer(value("学校")));
    settings_.recordLines = {integer(value("新記録上段")), integer(value("新記録下段"))};
    settings_.preliminaryLanes = static_cast<short>(integer(value("使用水路予選")));
    settings_.timedFinalLanes = static_cast<short>(integer(value("使用水路タイム決勝")));
    settings_.finalLanes = static_cast<short>(integer(value("使用水路決勝")));
    seats_.clear();
}

const EventRow* BookletData::event(int number) const
{
    const auto found = events_.find(number);
    return found == events_.end() ? nullptr : &found->second;
}

int BookletData::eventLanes(int number) const
{
    const EventRow* row = event(number);
    if (!row)
        return 0;
    return settings::lanesInUse(1, trimmedFixed(row->round, 10), settings_.preliminaryLanes, settings_.timedFinalLanes,
                                settings_.finalLanes);
}

int BookletData::largestLanes() const
{
    return settings::lanesInUse(3, QString(), settings_.preliminaryLanes, settings_.timedFinalLanes, settings_.finalLanes);
}

void BookletData::loadSwimmers()
{
    swimmers_ = std::make_unique<std::unordered_map<int, SwimmerRow>>();
    QVariant meetChoice;
    {
        const dao::Recordset settings = settingsRow(*db_);
        if (!settings.eof())
            meetChoice = settings.field(QStringLiteral("選手使用所属"));
    }
    // A batch at a time: another terminal's save waits for one batch, not for the register.
    readSwimmersInBatches(*db_, QStringLiteral("選手番号, 氏名, 主所属, 所属名称1, 所属名称2, 所属名称3, 学校, 学年"),
                          std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), [&](const dao::RowReader& row) {
                              const QString affiliation = swimmerAffiliationName(
                                  row.value(2), [&] { return meetChoice; }, [&](int number) { return row.value(2 + number); });
                              swimmers_->emplace(static_cast<int>(row.int64(0)),
                                                 SwimmerRow{row.value(1), affiliation, row.value(6), row.value(7)});
                          });
}

void BookletData::loadTeams()
{
    teams_ = std::make_unique<std::unordered_map<int, TeamRow>>();
    dao::Recordset rs = db_->openRecordset(QStringLiteral("SELECT チーム番号, チーム名, 学校 FROM チームマスター"),
                                           dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        teams_->emplace(integer(rs.field(0)), TeamRow{rs.field(1), rs.field(2)});
}

const SwimmerRow* BookletData::swimmer(int number)
{
    if (!swimmers_)
        loadSwimmers();
    const auto found = swimmers_->find(number);
    return found == swimmers_->end() ? nullptr : &found->second;
}

const QVariant* BookletData::teamName(int number)
{
    const TeamRow* row = team(number);
    return row ? &row->name : nullptr;
}

const TeamRow* BookletData::team(int number)
{
    if (!teams_)
        loadTeams();
    const auto found = teams_->find(number);
    return found == teams_->end() ? nullptr : &found->second;
}

const std::vector<Seat>& BookletData::seats(int event, int heat)
{
    auto byEvent = seats_.find(event);
    if (byEvent == seats_.end()) {
        std::map<int, std::vector<Seat>> heats;
        dao::Recordset rs = db_->openRecordset(
            QStringLiteral("SELECT 組, 水路, 選手番号, 第1泳者, 第2泳者, 第3泳者, 第4泳者, 事由入力ステータス, ゴール,"
                           " 中間記録, 失格泳者, 新記録印刷マーク, 中間新記録マーク, 棄権印刷マーク FROM 記録マスター"
                           " WHERE 競技番号 = ? ORDER BY 組, 事由入力ステータス, ゴール, 水路"),
            dao::RecordsetType::Snapshot, 0, {event});
        for (; !rs.eof(); rs.moveNext())
            heats[integer(rs.field(0))].push_back(
                Seat{integer(rs.field(1)), integer(rs.field(2)),
                     {integer(rs.field(3)), integer(rs.field(4)), integer(rs.field(5)), integer(rs.field(6))},
                     SeatResult{rs.field(7), rs.field(8), rs.field(9), rs.field(10), rs.field(11), rs.field(12),
                                rs.field(13)}});
        byEvent = seats_.emplace(event, std::move(heats)).first;
    }
    static const std::vector<Seat> none;
    const auto found = byEvent->second.find(heat);
    return found == byEvent->second.end() ? none : found->second;
}

std::array<QString, 2> BookletData::recordLines(const Edition& edition, const EventRow& event)
{
    std::array<QString, 2> lines;
    const int sex = integer(event.sex);
    const QString stroke = trimmedFixed(event.stroke, 14);
    const QString distance = trimmedFixed(event.distance, 5);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int setting = settings_.recordLines[i];
        const int nameNo = std::abs(setting);
        const int category = setting >= 1 ? integer(event.classNo) : 0;
        // The patterns only narrow the rows; the exact comparison below decides.
        dao::Recordset rs = db_->openRecordset(
            QStringLiteral("SELECT 新記録.*, 新記録名称.記録名称 FROM 新記録 LEFT JOIN 新記録名称"
                           " ON (新記録.記録区分番号 = 新記録名称.記録区分番号) AND (新記録.記録名称番号 = 新記録名称.記録名称番号)"
                           " WHERE 新記録.性別 = ? AND 新記録.種目 Like ? AND 新記録.距離 Like ?"
                           " AND 新記録.記録区分番号 = ? AND 新記録.記録名称番号 = ?"),
            dao::RecordsetType::Snapshot, 0,
            {sex, stroke + QLatin1Char('*'), QLatin1Char('*') + distance + QLatin1Char('*'), category, nameNo});
        for (; !rs.eof(); rs.moveNext()) {
            if (integer(rs.field(QStringLiteral("記録名称番号"))) != nameNo
                || integer(rs.field(QStringLiteral("記録区分番号"))) != category
                || integer(rs.field(QStringLiteral("性別"))) != sex
                || trimBlanks(rs.field(QStringLiteral("種目")).toString()) != stroke
                || trimBlanks(rs.field(QStringLiteral("距離")).toString()) != distance)
                continue;
            lines[i] = recordLine(edition, RecordRow{rs.field(QStringLiteral("記録名称")), rs.field(QStringLiteral("記録")),
                                                     rs.field(QStringLiteral("日付")), rs.field(QStringLiteral("記録保持者")),
                                                     rs.field(QStringLiteral("所属")), rs.field(QStringLiteral("会場"))});
            break;
        }
    }
    return lines;
}

} // namespace print::booklet
