#pragma once
// What a screen that saves a heat's rows compares against: per lane, the row's result fields
// as this screen last read or wrote them, and the lane as the screen held it then. A lane
// stored differently from its baseline was changed by another terminal; a lane the screen
// holds differently was changed here.
#include "platform/dao/recordset.h"
#include "results/lane_model.h"

#include <array>
#include <optional>

namespace results {

// A stored text as the baseline compares it: trailing blanks do not count, so a field
// written as 9 blanks and one left null are the same. The text is kept whole and shared,
// and compared without a copy.
class ComparedText {
public:
    ComparedText() = default;
    ComparedText(QString text) : text_(std::move(text)) {} // NOLINT(google-explicit-constructor)
    QStringView significant() const;
    const QString& text() const { return text_; } // as stored
    // Texts read back as written are alike to the letter: told equal without the walk past
    // their blanks.
    bool operator==(const ComparedText& other) const { return text_ == other.text_ || significant() == other.significant(); }

private:
    QString text_;
};

// The result fields of one lane's row, or no row.
struct StoredLane {
    bool row = false;
    int entrant = 0; // 選手番号 (the relay team's number for relays)
    int status = 0;  // 事由入力ステータス
    int leg = 0;     // 失格泳者 of a relay
    ComparedText goal;
    ComparedText chukan;
    std::array<ComparedText, 3> laps;
    std::array<ComparedText, 2> reasonMarks; // 棄権印刷マーク, 棄権電光マーク
    // 新記録電光マーク, 新記録印刷マーク, 中間新記録マーク: another terminal may store the same
    // times judged against records this screen has not read.
    std::array<ComparedText, 3> recordMarks;
    bool operator==(const StoredLane&) const = default;
};
using StoredHeat = std::array<StoredLane, kLanes + 1>;

struct LaneBaseline {
    StoredLane stored;
    LaneEntries shown;
    int entrant = 0; // the entrant number the lane held
};
using HeatBaseline = std::array<LaneBaseline, kLanes + 1>;

// The compared fields of rs's current row, each found among rs's columns once rather than by
// its name on every row. Keeps a reference to rs.
class StoredLaneReader {
public:
    explicit StoredLaneReader(const dao::Recordset& rs);
    int lane() const; // 水路
    // The row's fields into `lane`, whose texts are replaced; the failed leg is read only for
    // a relay (0 otherwise).
    void read(StoredLane& lane, bool relay) const;

private:
    int number(int field) const;
    QString text(int field) const;
    const QVariant& value(int field) const; // valid while the row is current
    static constexpr size_t kFieldCount = 14;
    const dao::Recordset& rs_;
    std::array<int, kFieldCount> positions_{};
};

// Runs each(lane) on rs's first row of each lane 1 to laneCount, rs standing on that row; the
// rows of other lanes are passed over. A heat without rows has none to run on: every lane of
// it is empty, as a lane without a row is.
template <class Each> void forFirstRowOfEachLane(dao::Recordset& rs, const StoredLaneReader& reader, int laneCount, Each each)
{
    if (rs.recordCount() == 0)
        return;
    std::array<bool, kLanes + 1> seen{};
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int lane = reader.lane();
        if (lane < 1 || lane > laneCount || seen[static_cast<size_t>(lane)])
            continue;
        seen[static_cast<size_t>(lane)] = true;
        each(lane);
    }
}

// The first row of each lane 1 to the model's lane count among rs's rows, and, when asked, the
// bookmark of each of those rows.
using LaneRows = std::array<std::optional<dao::Bookmark>, kLanes + 1>;
StoredHeat readStoredLanes(dao::Recordset& rs, const LaneModel& model, LaneRows* rows = nullptr);

// The names of the mark fields, in the order of StoredLane's marks.
extern const std::array<QString, 2> kReasonMarkFields;
extern const std::array<QString, 3> kRecordMarkFields;

// Lane `lane` of the model as it stands, over `stored`.
LaneBaseline laneBaseline(const LaneModel& model, int lane, const StoredLane& stored);
// The same, made in place: a baseline kept from heat to heat reuses its texts.
void setLaneBaseline(LaneBaseline& base, const LaneModel& model, int lane, StoredLane stored);

// Every lane of the model as it stands, over the rows as the model was read from them
// (readStoredLanes's reading), into the session's baseline (kept from heat to heat, as the
// model is).
void setHeatBaseline(HeatBaseline& baseline, const LaneModel& model, StoredHeat stored);

// The lane's entrant number as the model holds it.
int laneEntrant(const LaneModel& model, int lane);

// True when the operator changed the lane on this screen since its baseline.
bool changedHere(const LaneModel& model, const LaneBaseline& base, int lane);


} // namespace results
