/*
 * Reads the compared fields of a heat's rows into one StoredLane per lane and pairs each with a
 * copy of what the model shows, so that a later save can tell rows changed elsewhere from lanes
 * changed here. readStoredLanes finds the columns once through StoredLaneReader and keeps the
 * first row of each lane. The baseline setters put that reading beside the lane's entries and
 * entrant number, taken from the model as it stands at the call, so the model has to be filled
 * first. changedHere then compares the model with that copy.
 */
#include "results/lane_baseline.h"

#include "common/conversion.h"
#include "platform/dao/recordset.h"
#include "results/entrant_records.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace results {

namespace {

// The fields a read compares, in the order of kComparedFields.
enum Compared {
    // Counted from 0, Lap1 is 6, ReasonMark1 9, RecordMark1 11 and Count 14. The jumps leave room
    // for the fields reached only by offset, as Lap1 + 2 for the third lap field.
    Lane,
    Entrant,
    Status,
    Leg,
    Goal,
    Chukan,
    Lap1,
    ReasonMark1 = Lap1 + 3,
    RecordMark1 = ReasonMark1 + 2,
    Count = RecordMark1 + 3
};

// A name out of step with the enum would load another column's value into a field, and the check
// on Count would not notice.
const std::array<QString, Count> kComparedFields = {QStringLiteral("水路"),
                                                    QStringLiteral("選手番号"),
                                                    QStringLiteral("事由入力ステータス"),
                                                    QStringLiteral("失格泳者"),
                                                    QStringLiteral("ゴール"),
                                                    QStringLiteral("中間記録"),
                                                    QStringLiteral("ラップ1"),
                                                    QStringLiteral("ラップ2"),
                                                    QStringLiteral("ラップ3"),
                                                    QStringLiteral("棄権印刷マーク"),
                                                    QStringLiteral("棄権電光マーク"),
                                                    QStringLiteral("新記録電光マーク"),
                                                    QStringLiteral("新記録印刷マーク"),
                                                    QStringLiteral("中間新記録マーク")};

} // namespace

const std::array<QString, 2> kReasonMarkFields = {kComparedFields[ReasonMark1],
                                                  kComparedFields[ReasonMark1 + 1]};
const std::array<QString, 3> kRecordMarkFields = {
    kComparedFields[RecordMark1], kComparedFields[RecordMark1 + 1], kComparedFields[RecordMark1 + 2]};

QStringView ComparedText::significant() const
{
    // "ABC" and six blanks: end goes from 9 to 5 in one step of four, the group "BC  " stops that
    // loop, and the single steps bring end to 3.
    qsizetype end = text_.size();
    // The split fields are mostly blanks: passed over four characters at a time.
    constexpr std::uint64_t fourBlanks = 0x0020002000200020u;
    // Four 16-bit characters fill the 64-bit value, and all four are alike, so byte order does not
    // matter. memcpy reads them without asking for 8-byte alignment.
    const QChar* chars = text_.constData();
    for (std::uint64_t four = 0; end >= 4; end -= 4) {
        std::memcpy(&four, chars + end - 4, sizeof four);
        if (four != fourBlanks)
            break;
    }
    while (end > 0 && chars[end - 1] == QLatin1Char(' '))
        --end;
    // A view into text_, valid only while that text stays unchanged. A null text and one of blanks
    // alone both give length 0 and so compare equal.
    return QStringView(text_).first(end);
}

StoredLaneReader::StoredLaneReader(const dao::Recordset& rs) : rs_(rs)
{
    // The header sizes positions_ without seeing the enum; this keeps the two equal when a field
    // is added.
    static_assert(Count == kFieldCount);
    for (size_t k = 0; k < positions_.size(); ++k)
        positions_[k] = rs.fieldIndex(kComparedFields[k]);
}

const QVariant& StoredLaneReader::value(int field) const
{
    const int at = positions_[static_cast<size_t>(field)];
    // A column whose position came back negative is asked for by name on each read.
    return at >= 0 ? rs_.fieldRef(at) : rs_.fieldRef(kComparedFields[static_cast<size_t>(field)]);
}

int StoredLaneReader::number(int field) const
{
    return fieldInteger(value(field));
}

QString StoredLaneReader::text(int field) const
{
    // Most fields hold text: taken out of the value as it is, without a conversion.
    const QVariant& v = value(field);
    // The type check is what makes the cast valid. The returned QString shares its characters with
    // the stored value.
    if (v.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(v.constData());
    return v.isValid() ? v.toString() : QString();
}

int StoredLaneReader::lane() const
{
    return number(Lane);
}

void StoredLaneReader::read(StoredLane& s, bool relay) const
{
    // Tells a stored row with empty fields from a lane without a row, which otherwise compare
    // equal.
    s.row = true;
    s.entrant = number(Entrant);
    s.status = number(Status);
    s.leg = relay ? number(Leg) : 0;
    s.goal = text(Goal);
    s.chukan = text(Chukan);
    for (int f = 0; f < 3; ++f)
        s.laps[static_cast<size_t>(f)] = text(Lap1 + f);
    for (int f = 0; f < 2; ++f)
        s.reasonMarks[static_cast<size_t>(f)] = text(ReasonMark1 + f);
    for (int f = 0; f < 3; ++f)
        s.recordMarks[static_cast<size_t>(f)] = text(RecordMark1 + f);
}

StoredHeat readStoredLanes(dao::Recordset& rs, const LaneModel& m, LaneRows* rows)
{
    StoredHeat heat;
    const StoredLaneReader reader(rs);
    forFirstRowOfEachLane(rs, reader, m.mLaneCount, [&](int lane) {
        // Taken while rs stands on the row. Entries of lanes without a row keep what the caller
        // had in them.
        if (rows != nullptr)
            (*rows)[static_cast<size_t>(lane)] = rs.bookmark();
        reader.read(heat[static_cast<size_t>(lane)], m.ev.relay());
    });
    return heat;
}

int laneEntrant(const LaneModel& m, int lane)
{
    return m.mEntrant[lane].number();
}

bool changedHere(const LaneModel& m, const LaneBaseline& base, int lane)
{
    // LaneEntries carries no entrant number, so a swapped entrant has to be checked apart from the
    // times and reason.
    return laneEntrant(m, lane) != base.entrant || !holdsEntries(m, lane, base.shown);
}

LaneBaseline laneBaseline(const LaneModel& m, int lane, const StoredLane& stored)
{
    LaneBaseline base;
    setLaneBaseline(base, m, lane, stored);
    return base;
}

void setLaneBaseline(LaneBaseline& base, const LaneModel& m, int lane, StoredLane stored)
{
    base.stored = std::move(stored);
    setLaneEntries(base.shown, m, lane);
    base.entrant = laneEntrant(m, lane);
}

void setHeatBaseline(HeatBaseline& baseline, const LaneModel& m, StoredHeat stored)
{
    // Runs over all ten lanes, not just the heat's own count, so that no lane keeps the baseline
    // of an earlier, wider heat.
    for (int lane = 1; lane <= kLanes; ++lane)
        setLaneBaseline(baseline[static_cast<size_t>(lane)], m, lane, std::move(stored[static_cast<size_t>(lane)]));
}

} // namespace results
