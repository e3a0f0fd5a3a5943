/*
 * Loads what a booklet needs from the meet database and answers questions about events, lanes,
 * swimmers, teams, seats and record lines. BookletData runs no query itself: it asks a
 * BookletReads object, which hands over rows as lists of fields picked out by position, so the
 * column order of each SELECT must match the code that unpacks it. loadProgramme comes first, as
 * the event, lane and record answers rest on what it stores. Swimmers and teams are read whole at
 * the first question, seats one event at a time.
 */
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

// Drops the padding of a fixed-width field, so that values can be compared with each other.
QString trimmedFixed(const QVariant& value, int width)
{
    return trimBlanks(FNC_FieldConv(value, kFieldFixedText, width).toString());
}

QVariantList rowOf(const dao::Recordset& rs)
{
    QVariantList row;
    row.reserve(rs.fieldCount());
    for (int c = 0; c < rs.fieldCount(); ++c)
        row.append(rs.field(c));
    return row;
}

// Takes the recordset by value, so it lives until the last row has been handed on.
void eachRow(dao::Recordset rs, const BookletReads::Row& row)
{
    for (; !rs.eof(); rs.moveNext())
        row(rowOf(rs));
}

// The meet through the database layer: each read a recordset (or a batch of swimmers) of its own.
class MeetReads : public BookletReads {
public:
    explicit MeetReads(std::shared_ptr<dao::Database> db) : db_(std::move(db)) {}

    void programme(const Row& row) override
    {
        eachRow(db_->openRecordset(
                    QStringLiteral("SELECT 競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号 FROM プログラム"),
                    dao::RecordsetType::Snapshot),
                row);
    }

    // Gives eight fields in the order named here, or an empty list when there is no settings row.
    // loadProgramme reads positions 0 to 6 and loadSwimmers position 7, so a new name belongs at
    // the end.
    QVariantList settings() override
    {
        const dao::Recordset rs =
            db_->openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Table, dao::RecordsetOption::ReadOnly);
        QVariantList fields;
        if (!rs.eof())
            for (const char* name : {"印刷用競技番号", "学校", "新記録上段", "新記録下段", "使用水路予選",
                                     "使用水路タイム決勝", "使用水路決勝", "選手使用所属"})
                fields.append(rs.field(QString::fromUtf8(name)));
        return fields;
    }

    void swimmers(const Row& row) override
    {
        // A batch at a time: another terminal's save waits for one batch, not for the register.
        readSwimmersInBatches(*db_, QStringLiteral("選手番号, 氏名, 主所属, 所属名称1, 所属名称2, 所属名称3, 学校, 学年"),
                              std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                              [&](const dao::RowReader& rows) {
                                  QVariantList fields;
                                  // Must equal the number of columns asked for above.
                                  for (int c = 0; c < 8; ++c)
                                      fields.append(rows.value(c));
                                  row(fields);
                              });
    }

    void teams(const Row& row) override
    {
        eachRow(db_->openRecordset(QStringLiteral("SELECT チーム番号, チーム名, 学校 FROM チームマスター"),
                                   dao::RecordsetType::Snapshot),
                row);
    }

    // BookletData::seats keeps the row order within each heat, so the ORDER BY decides the order
    // in which seats are listed.
    void seats(int event, const Row& row) override
    {
        eachRow(db_->openRecordset(
                    QStringLiteral("SELECT 組, 水路, 選手番号, 第1泳者, 第2泳者, 第3泳者, 第4泳者, 事由入力ステータス, ゴール,"
                                   " 中間記録, 失格泳者, 新記録印刷マーク, 中間新記録マーク, 棄権印刷マーク FROM 記録マスター"
                                   " WHERE 競技番号 = ? ORDER BY 組, 事由入力ステータス, ゴール, 水路"),
                    dao::RecordsetType::Snapshot, 0, {event}),
                row);
    }

    // The left join keeps a record whose name row is missing, with a null name. The first five
    // columns are there for recordLines to compare, the other six go into the printed line.
    void records(int sex, const QString& strokePattern, const QString& distancePattern, int category, int nameNo,
                 const Row& row) override
    {
        eachRow(db_->openRecordset(
                    QStringLiteral("SELECT 新記録.記録名称番号, 新記録.記録区分番号, 新記録.性別, 新記録.種目, 新記録.距離,"
                                   " 新記録名称.記録名称, 新記録.記録, 新記録.日付, 新記録.記録保持者, 新記録.所属, 新記録.会場"
                                   " FROM 新記録 LEFT JOIN 新記録名称"
                                   " ON (新記録.記録区分番号 = 新記録名称.記録区分番号) AND (新記録.記録名称番号 = 新記録名称.記録名称番号)"
                                   " WHERE 新記録.性別 = ? AND 新記録.種目 Like ? AND 新記録.距離 Like ?"
                                   " AND 新記録.記録区分番号 = ? AND 新記録.記録名称番号 = ?"),
                    dao::RecordsetType::Snapshot, 0, {sex, strokePattern, distancePattern, category, nameNo}),
                row);
    }

private:
    std::shared_ptr<dao::Database> db_;
};

} // namespace

std::shared_ptr<BookletReads> meetReads(std::shared_ptr<dao::Database> database)
{
    return std::make_shared<MeetReads>(std::move(database));
}

BookletData::BookletData(std::shared_ptr<dao::Database> database) : reads_(meetReads(std::move(database))) {}

BookletData::BookletData(std::shared_ptr<BookletReads> reads) : reads_(std::move(reads)) {}

// Clearing the events makes the pointers event() gave out earlier invalid, so they must not be
// kept across a reload.
void BookletData::loadProgramme()
{
    events_.clear();
    reads_->programme([&](const QVariantList& fields) {
        EventRow row;
        row.event = integer(fields.at(0));
        row.printNo = fields.at(1);
        row.sex = fields.at(2);
        row.stroke = fields.at(3);
        row.distance = fields.at(4);
        row.round = fields.at(5);
        row.heats = fields.at(6);
        row.classNo = fields.at(7);
        // If an event number comes twice, the later row replaces the earlier. Swimmers and teams
        // are put in with emplace and keep the first.
        events_[row.event] = row;
    });
    const QVariantList settings = reads_->settings();
    // Without a settings row each value is null, which integer() turns into 0.
    const auto value = [&](int at) { return settings.isEmpty() ? QVariant() : settings.at(at); };
    settings_.printNoUse = integer(value(0)) == 1;
    settings_.school = static_cast<short>(integer(value(1)));
    settings_.recordLines = {integer(value(2)), integer(value(3))};
    settings_.preliminaryLanes = static_cast<short>(integer(value(4)));
    settings_.timedFinalLanes = static_cast<short>(integer(value(5)));
    settings_.finalLanes = static_cast<short>(integer(value(6)));
    // Seats read earlier belong to the programme just replaced, so they are dropped and read again
    // when asked for. References returned by seats() end here too.
    seats_.clear();
}

const EventRow* BookletData::event(int number) const
{
    const auto found = events_.find(number);
    return found == events_.end() ? nullptr : &found->second;
}

// Gives 0 for an event that is not in the programme; otherwise its round is passed on with the
// three lane settings.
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
    const QVariantList settings = reads_->settings();
    const QVariant meetChoice = settings.isEmpty() ? QVariant() : settings.at(7);
    reads_->swimmers([&](const QVariantList& row) {
        // Fields 3 to 5 hold the three affiliation names, so number 1 is field 2 + 1 = 3. The
        // meet's choice is read once, ahead of the rows, and not again for each swimmer.
        const QString affiliation = swimmerAffiliationName(
            row.at(2), [&] { return meetChoice; }, [&](int number) { return row.at(2 + number); });
        swimmers_->emplace(row.at(0).toInt(), SwimmerRow{row.at(1), affiliation, row.at(6), row.at(7)});
    });
}

void BookletData::loadTeams()
{
    teams_ = std::make_unique<std::unordered_map<int, TeamRow>>();
    reads_->teams([&](const QVariantList& row) { teams_->emplace(integer(row.at(0)), TeamRow{row.at(1), row.at(2)}); });
}

// The register is read on the first call and kept; an unknown number gives null without a new
// read. The pointer is good until loadSwimmers replaces the map.
const SwimmerRow* BookletData::swimmer(int number)
{
    if (!swimmers_)
        loadSwimmers();
    const auto found = swimmers_->find(number);
    return found == swimmers_->end() ? nullptr : &found->second;
}

// The pointer leads into the cached team row: null means there is no such team, while a team with
// a blank name still gives a pointer to that value.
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
    // One read brings all heats of the event. The rows are gathered in a local map and cached only
    // when complete, so a read that throws leaves nothing behind. An event without seats is cached
    // as empty and not read again.
    if (byEvent == seats_.end()) {
        std::map<int, std::vector<Seat>> heats;
        reads_->seats(event, [&](const QVariantList& row) {
            heats[integer(row.at(0))].push_back(
                Seat{integer(row.at(1)), integer(row.at(2)),
                     {integer(row.at(3)), integer(row.at(4)), integer(row.at(5)), integer(row.at(6))},
                     SeatResult{row.at(7), row.at(8), row.at(9), row.at(10), row.at(11), row.at(12), row.at(13)}});
        });
        byEvent = seats_.emplace(event, std::move(heats)).first;
    }
    // Static, so the reference returned for a heat without seats stays valid.
    static const std::vector<Seat> none;
    const auto found = byEvent->second.find(heat);
    return found == byEvent->second.end() ? none : found->second;
}

// Each of the two settings gives one line; a line with no matching record stays empty.
std::array<QString, 2> BookletData::recordLines(const Edition& edition, const EventRow& event)
{
    std::array<QString, 2> lines;
    const int sex = integer(event.sex);
    const QString stroke = trimmedFixed(event.stroke, 14);
    const QString distance = trimmedFixed(event.distance, 5);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int setting = settings_.recordLines[i];
        const int nameNo = std::abs(setting);
        // The sign of the setting chooses the category. For an event of class 5, setting 3 looks
        // up name 3 in category 5, and setting -3 looks up name 3 in category 0.
        const int category = setting >= 1 ? integer(event.classNo) : 0;
        // The patterns only narrow the rows; the exact comparison below decides, the first row
        // it takes standing.
        bool found = false;
        reads_->records(sex, stroke + QLatin1Char('*'), QLatin1Char('*') + distance + QLatin1Char('*'), category, nameNo,
                        [&](const QVariantList& row) {
                            // The pattern for distance 50 is *50*, which also lets 150 through, so
                            // the trimmed texts have to be equal. Once found is set, later matches
                            // fall away.
                            if (found || integer(row.at(0)) != nameNo || integer(row.at(1)) != category
                                || integer(row.at(2)) != sex || trimBlanks(row.at(3).toString()) != stroke
                                || trimBlanks(row.at(4).toString()) != distance)
                                return;
                            found = true;
                            lines[i] = recordLine(edition, RecordRow{row.at(5), row.at(6), row.at(7), row.at(8),
                                                                     row.at(9), row.at(10)});
                        });
    }
    return lines;
}

} // namespace print::booklet
