/*
 * Reads a meet out of its database into plain structures, querying table by table without joins;
 * where rows belong together they are matched in memory by number. Queries run through Rows, which
 * steps forward once and finds fields by name. readMeetSource lets one helper after another fill a
 * single MeetSource, while readResultRows gathers the result rows on their own, by event and then
 * by 組 and 水路.
 */
#include "transfer/meet_source.h"

#include "common/value_text.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/row_reader.h"

#include <array>
#include <utility>
#include <vector>

namespace transfer {

namespace {

// The rows of a query, read one at a time as the statement steps (none of them kept, as a
// snapshot would keep every row of a table), their fields found by name.
class Rows {
public:
    // The first row is fetched at once, so eof() can be asked before any moveNext(); an empty
    // result is at its end from the start.
    Rows(dao::Database& meet, const QString& sql) : reader_(meet.readRows(sql)) { atEnd_ = !reader_.next(); }
    bool eof() const { return atEnd_; }
    void moveNext() { atEnd_ = !reader_.next(); }
    // Needs a current row, so callers test eof() first. A column the query lacks throws, so a
    // wrong name cannot pass for an empty value.
    QVariant field(const QString& name) const
    {
        const int column = columnOf(name);
        if (column < 0)
            throw dao::DaoError(dao::err::ItemNotFound, name);
        return reader_.value(column);
    }

private:
    // The names asked for are the same, in the same order, row after row: each is looked for
    // where the last one was found, by its text's address (the name kept here holds that text,
    // so no other name can be at the address while it is kept), before it is looked up.
    int columnOf(const QString& name) const
    {
        for (std::size_t tried = 0; tried < known_.size(); ++tried) {
            // next_ still marks the last hit, so the search begins one place after it and wraps to
            // 0. When a row asks for A, B and C, the next row's A is found after C at the first
            // try.
            next_ = next_ + 1 < known_.size() ? next_ + 1 : 0;
            const auto& [knownName, column] = known_[next_];
            // Equal text at another address is a miss and gets an entry of its own below. Names
            // must therefore come from literals or from the arrays made once: a string built for
            // each row would add an entry per row and slow the search.
            if (knownName.constData() == name.constData() && knownName.size() == name.size())
                return column;
        }
        int column = -1;
        const QStringList& names = reader_.columnNames();
        // Stops at the first column that matches, upper and lower case being equal. A failed
        // search is remembered too, as -1, which field() turns into the exception.
        for (int c = 0; c < names.size() && column < 0; ++c)
            if (names[c].compare(name, Qt::CaseInsensitive) == 0)
                column = c;
        known_.emplace_back(name, column);
        next_ = known_.size() - 1;
        return column;
    }

    dao::RowReader reader_;
    bool atEnd_ = true;
    // Mutable because looking up a field, const to the caller, still records where the name was
    // found.
    mutable std::vector<std::pair<QString, int>> known_;
    mutable std::size_t next_ = 0;
};

Rows rows(dao::Database& meet, const QString& sql) { return Rows(meet, sql); }

// Field names that end in a number, made once: a name made again for each row costs more than
// reading the field.
const std::array<QString, 3> kAffiliations{QStringLiteral("所属1"), QStringLiteral("所属2"), QStringLiteral("所属3")};
const std::array<QString, 3> kAffiliationNames{QStringLiteral("所属名称1"), QStringLiteral("所属名称2"),
                                               QStringLiteral("所属名称3")};
const std::array<QString, 3> kAffiliationNameReadings{QStringLiteral("所属名称1カナ"), QStringLiteral("所属名称2カナ"),
                                                      QStringLiteral("所属名称3カナ")};
const std::array<QString, 4> kLegs{QStringLiteral("第1泳者"), QStringLiteral("第2泳者"), QStringLiteral("第3泳者"),
                                   QStringLiteral("第4泳者")};
const std::array<QString, 3> kLaps{QStringLiteral("ラップ1"), QStringLiteral("ラップ2"), QStringLiteral("ラップ3")};

QString text(const Rows& rs, const QString& name) { return valueText(rs.field(name)); }
// A null or a text that is no number gives 0, so the two look alike here; reading() is for fields
// where a missing value has to stay distinct from 0.
int number(const Rows& rs, const QString& name) { return rs.field(name).toInt(); }

std::optional<double> reading(const Rows& rs, const QString& name)
{
    const QVariant value = rs.field(name);
    return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

void readSettings(dao::Database& meet, MeetSource& source)
{
    auto rs = rows(meet, QStringLiteral("SELECT * FROM 大会設定"));
    // An empty table leaves the defaults of settings and label as they are; of several rows the
    // first is used.
    if (rs.eof())
        return;
    MeetSettings& s = source.settings;
    s.name1 = text(rs, QStringLiteral("大会名1"));
    s.name2 = text(rs, QStringLiteral("大会名2"));
    s.venue = text(rs, QStringLiteral("開催地"));
    s.firstDay = text(rs, QStringLiteral("始期間"));
    s.lastDay = text(rs, QStringLiteral("終期間"));
    s.pool = number(rs, QStringLiteral("プール"));
    s.touchPads = number(rs, QStringLiteral("タッチ板"));
    s.lanesPrelim = number(rs, QStringLiteral("使用水路予選"));
    s.lanesTimedFinal = number(rs, QStringLiteral("使用水路タイム決勝"));
    s.lanesFinal = number(rs, QStringLiteral("使用水路決勝"));
    Taikai1Label& label = source.label;
    // Tested against 0 and not against 1, so a true value stored as -1 counts as well.
    label.classes = number(rs, QStringLiteral("クラス分け")) != 0;
    label.printedAffiliation = text(rs, QStringLiteral("選手使用所属"));
    label.organisationName = number(rs, QStringLiteral("団体名"));
    label.minPerHeat = number(rs, QStringLiteral("組内最少人数"));
}

// Lane digits and seeding use of boxes 1 to 10; a missing box keeps its own digit and is usable.
void readLaneBoxes(dao::Database& meet, Taikai1Label& label)
{
    // Gathered by number first, because the table may lack boxes or give them in another order,
    // while the label needs exactly ten characters in box order.
    std::map<int, std::pair<QString, bool>> boxes;
    // Only the last character is kept, so "10" becomes "0". A number that occurs twice keeps its
    // later row.
    for (auto rs = rows(meet, QStringLiteral("SELECT * FROM レーンボックス")); !rs.eof(); rs.moveNext())
        boxes[number(rs, QStringLiteral("番号"))] = {text(rs, QStringLiteral("レーンボックス")).right(1),
                                                     rs.field(QStringLiteral("班組使用水路")).toInt() != 0};
    // Emptied first, or the ten characters would follow whatever the label already holds.
    label.laneDigits.clear();
    label.seedingUse.clear();
    for (int box = 1; box <= 10; ++box) {
        const auto it = boxes.find(box);
        // A box whose text is empty falls back to its own digit like a missing one, but its
        // seeding use is still taken from the row.
        const bool found = it != boxes.end() && !it->second.first.isEmpty();
        // The remainder makes box 10 a "0", which keeps each box to one character.
        label.laneDigits += found ? it->second.first : QString::number(box % 10);
        label.seedingUse += it == boxes.end() || it->second.second ? QLatin1Char('1') : QLatin1Char('2');
    }
}

void readRecordNames(dao::Database& meet, Taikai1Label& label)
{
    // The 記録名称番号 is not stored with the name, so the sort of the query is what fixes each name's
    // place in the list; gaps in the numbering close up.
    for (auto rs = rows(meet, QStringLiteral("SELECT * FROM 新記録名称 WHERE 記録区分番号 = 0 ORDER BY 記録名称番号"));
         !rs.eof(); rs.moveNext())
        label.names.push_back({text(rs, QStringLiteral("記録名称")), text(rs, QStringLiteral("カナ")),
                               text(rs, QStringLiteral("対象"))});
}

void readPool(dao::Database& meet, MeetSource& source)
{
    // The temperatures go through reading(), so one that was not entered stays empty and is not
    // taken for a measured 0.
    for (auto rs = rows(meet, QStringLiteral("SELECT * FROM プールコンディション ORDER BY 日付, 時刻")); !rs.eof();
         rs.moveNext())
        source.pool.push_back({text(rs, QStringLiteral("日付")), text(rs, QStringLiteral("時刻")),
                               text(rs, QStringLiteral("天気")), reading(rs, QStringLiteral("室温")),
                               reading(rs, QStringLiteral("水温"))});
}

void readProgramme(dao::Database& meet, MeetSource& source)
{
    // Kept by number and not as a list, so a class is found directly by its 番号 even when the
    // numbers have gaps.
    for (auto rs = rows(meet, QStringLiteral("SELECT * FROM クラス ORDER BY 番号")); !rs.eof(); rs.moveNext())
        source.classNames[number(rs, QStringLiteral("番号"))] = text(rs, QStringLiteral("クラス名称"));
    // The braces fill the members by position, so these reads must keep the order in which the
    // structure declares them; two numbers exchanged would still compile.
    for (auto rs = rows(meet, QStringLiteral("SELECT * FROM プログラム ORDER BY 競技番号")); !rs.eof(); rs.moveNext())
        source.events.push_back({number(rs, QStringLiteral("競技番号")), number(rs, QStringLiteral("性別")),
                                 text(rs, QStringLiteral("種目")), text(rs, QStringLiteral("距離")),
                                 text(rs, QStringLiteral("予決")), number(rs, QStringLiteral("組")),
                                 text(rs, QStringLiteral("日付")), number(rs, QStringLiteral("クラス番号"))});
}

// Swimmers and their entries in two queries; the entries keep the order they were added in.
void readSwimmers(dao::Database& meet, MeetSource& source)
{
    // Grouped by swimmer number before the swimmers are read, so that each finds the entries by a
    // lookup and not by a query of its own.
    std::map<int, std::vector<SwimmerEntry>> entries;
    for (auto rs = rows(meet, QStringLiteral("SELECT * FROM エントリー ORDER BY 選手番号, rowid")); !rs.eof();
         rs.moveNext())
        entries[number(rs, QStringLiteral("選手番号"))].push_back(
            {text(rs, QStringLiteral("種目")), text(rs, QStringLiteral("距離")), number(rs, QStringLiteral("クラス番号")),
             text(rs, QStringLiteral("エントリータイム"))});
    source.swimmers.reserve(entries.size()); // most swimmers have entries: few moves as the list grows
    for (auto rs = rows(meet, QStringLiteral("SELECT * FROM 選手マスター ORDER BY 選手番号")); !rs.eof(); rs.moveNext()) {
        Swimmer s;
        s.number = number(rs, QStringLiteral("選手番号"));
        s.sex = number(rs, QStringLiteral("性別"));
        s.name = text(rs, QStringLiteral("氏名"));
        s.kana = text(rs, QStringLiteral("カナ"));
        // Index 0 stands for the fields ending in 1. The number, name and reading at one index
        // belong together, so the three arrays must keep the same order.
        for (std::size_t i = 0; i < 3; ++i) {
            s.affiliations[i] = number(rs, kAffiliations[i]);
            s.affiliationNames[i] = text(rs, kAffiliationNames[i]);
            s.affiliationNameReadings[i] = text(rs, kAffiliationNameReadings[i]);
        }
        s.mainAffiliation = number(rs, QStringLiteral("主所属"));
        s.school = text(rs, QStringLiteral("学校"));
        s.schoolYear = number(rs, QStringLiteral("学年"));
        s.birthDate = text(rs, QStringLiteral("生年月日"));
        s.federationCode = text(rs, QStringLiteral("日水連コード"));
        s.newFederationCode = text(rs, QStringLiteral("新日水連コード"));
        // The list is moved out and can be taken once, which suits one row per swimmer number. A
        // swimmer without entries keeps an empty list, and entries whose number matches no swimmer
        // are dropped with the map.
        if (auto it = entries.find(s.number); it != entries.end())
            s.entries = std::move(it->second);
        source.swimmers.push_back(std::move(s));
    }
}

void readTeamsAndRecords(dao::Database& meet, MeetSource& source)
{
    for (auto rs = rows(meet, QStringLiteral("SELECT * FROM チームマスター ORDER BY チーム番号")); !rs.eof(); rs.moveNext())
        source.teams.push_back({number(rs, QStringLiteral("チーム番号")), text(rs, QStringLiteral("チーム名")),
                                text(rs, QStringLiteral("ヨミガナ")), text(rs, QStringLiteral("学校"))});
    // Stored by number for direct lookup; a number that occurs twice keeps the later row.
    for (auto rs = rows(meet, QStringLiteral("SELECT * FROM 所属 ORDER BY 所属番号")); !rs.eof(); rs.moveNext())
        source.affiliations[number(rs, QStringLiteral("所属番号"))] = {text(rs, QStringLiteral("所属名")),
                                                                     text(rs, QStringLiteral("ヨミガナ"))};
    // A row whose 記録区分番号 is null fails the comparison and is left out too. Rows with the same
    // 記録名称番号 come in no promised order, as the sort has no second key.
    for (auto rs = rows(meet, QStringLiteral("SELECT * FROM 新記録 WHERE 記録区分番号 <= 99 ORDER BY 記録名称番号"));
         !rs.eof(); rs.moveNext())
        source.tableRecords.push_back({number(rs, QStringLiteral("記録区分番号")), number(rs, QStringLiteral("記録名称番号")),
                                       number(rs, QStringLiteral("性別")), text(rs, QStringLiteral("種目")),
                                       text(rs, QStringLiteral("距離")), text(rs, QStringLiteral("記録"))});
}

} // namespace

MeetSource readMeetSource(dao::Database& meet)
{
    MeetSource source;
    // Each helper fills its own part of source and uses nothing another has read, so their order
    // can change freely.
    readSettings(meet, source);
    readLaneBoxes(meet, source.label);
    readRecordNames(meet, source.label);
    readPool(meet, source);
    readProgramme(meet, source);
    readSwimmers(meet, source);
    readTeamsAndRecords(meet, source);
    return source;
}

std::map<int, EventSeats> readResultRows(dao::Database& meet)
{
    // The outer map sorts the events by number, so the query needs no order for them.
    std::map<int, EventSeats> events;
    for (auto rs = rows(meet, QStringLiteral("SELECT * FROM 記録マスター")); !rs.eof(); rs.moveNext()) {
        ResultRow row;
        row.status = number(rs, QStringLiteral("事由入力ステータス"));
        row.competitor = number(rs, QStringLiteral("選手番号"));
        // A leg left null becomes 0 through number().
        for (std::size_t leg = 0; leg < 4; ++leg)
            row.legs[leg] = number(rs, kLegs[leg]);
        row.disqualifiedLeg = number(rs, QStringLiteral("失格泳者"));
        for (std::size_t i = 0; i < 3; ++i)
            row.laps[i] = text(rs, kLaps[i]);
        row.entryTime = text(rs, QStringLiteral("エントリータイム"));
        row.prelimTime = text(rs, QStringLiteral("予選タイム"));
        // The event and the seat are made when first met: a row of event 12 with 組 2 and 水路 5
        // lands in events[12][{2, 5}]. A later row with the same three numbers replaces the
        // earlier one.
        events[number(rs, QStringLiteral("競技番号"))][{number(rs, QStringLiteral("組")), number(rs, QStringLiteral("水路"))}] =
            std::move(row);
    }
    return events;
}

} // namespace transfer
