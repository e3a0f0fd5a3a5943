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

// The compared fields of the current row, each found among the columns once a read rather
// than by its name on every row.
class ComparedRow {
public:
    explicit ComparedRow(const dao::Recordset& rs) : rs_(rs)
    {
        for (size_t k = 0; k < positions_.size(); ++k)
            positions_[k] = rs.fieldIndex(kComparedFields[k]);
    }
    int number(int field) const { return FNC_FieldConv(value(field), kFieldInteger, 0).toInt(); }
    ComparedText text(int field) const { return value(field).toString(); }

private:
    QVariant value(int field) const
    {
        const int at = positions_[static_cast<size_t>(field)];
        return at >= 0 ? rs_.field(at) : rs_.field(kComparedFields[static_cast<size_t>(field)]);
    }
    const dao::Recordset& rs_;
    std::array<int, Count> positions_{};
};

} // namespace

const std::array<QString, 2> kReasonMarkFields = {kComparedFields[ReasonMark1],
                                                  kComparedFields[ReasonMark1 + 1]};
const std::array<QString, 3> kRecordMarkFields = {
    kComparedFields[RecordMark1], kComparedFields[RecordMark1 + 1], kComparedFields[RecordMark1 + 2]};

QStringView ComparedText::significant() const
{
    qsizetype end = text_.size();
    // The split fields are mostly blanks: passed over four characters at a time.
    constexpr std::uint64_t fourBlanks = 0x0020002000200020u;
    const QChar* chars = text_.constData();
    for (std::uint64_t four = 0; end >= 4; end -= 4) {
        std::memcpy(&four, chars + end - 4, sizeof four);
        if (four != fourBlanks)
            break;
    }
    while (end > 0 && chars[end - 1] == QLatin1Char(' '))
        --end;
    return QStringView(text_).first(end);
}

StoredHeat readStoredLanes(dao::Recordset& rs, const LaneModel& m, LaneRows* rows)
{
    StoredHeat heat;
    if (rs.recordCount() == 0)
        return heat;
    const ComparedRow row(rs);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int lane = row.number(Lane);
        if (lane < 1 || lane > m.mLaneCount || heat[static_cast<size_t>(lane)].row)
            continue;
        StoredLane& s = heat[static_cast<size_t>(lane)];
        s.row = true;
        if (rows != nullptr)
            (*rows)[static_cast<size_t>(lane)] = rs.bookmark();
        s.entrant = row.number(Entrant);
        s.status = row.number(Status);
        s.leg = m.ev.relay() ? row.number(Leg) : 0;
        s.goal = row.text(Goal);
        s.chukan = row.text(Chukan);
        for (int f = 0; f < 3; ++f)
            s.laps[static_cast<size_t>(f)] = row.text(Lap1 + f);
        for (int f = 0; f < 2; ++f)
            s.reasonMarks[static_cast<size_t>(f)] = row.text(ReasonMark1 + f);
        for (int f = 0; f < 3; ++f)
            s.recordMarks[static_cast<size_t>(f)] = row.text(RecordMark1 + f);
    }
    return heat;
}

int laneEntrant(const LaneModel& m, int lane)
{
    return m.mEntrant[lane].number();
}

bool changedHere(const LaneModel& m, const LaneBaseline& base, int lane)
{
    return laneEntrant(m, lane) != base.entrant || laneEntries(m, lane) != base.shown;
}

LaneBaseline laneBaseline(const LaneModel& m, int lane, const StoredLane& stored)
{
    return LaneBaseline{stored, laneEntries(m, lane), laneEntrant(m, lane)};
}

void setHeatBaseline(HeatBaseline& baseline, const LaneModel& m, dao::Recordset& rs)
{
    const StoredHeat stored = readStoredLanes(rs, m);
    for (int lane = 1; lane <= kLanes; ++lane)
        baseline[static_cast<size_t>(lane)] = laneBaseline(m, lane, stored[static_cast<size_t>(lane)]);
}

} // namespace results
