#include "results/lane_baseline.h"

#include "common/conversion.h"
#include "results/entrant_records.h"
#include "platform/dao/recordset.h"

namespace results {

namespace {

int intField(const dao::Recordset& rs, const QString& name)
{
    return FNC_FieldConv(rs.field(name), kFieldInteger, 0).toInt();
}

QString textField(const dao::Recordset& rs, const QString& name)
{
    return comparedText(rs.field(name).toString());
}

} // namespace

const std::array<QString, 2> kReasonMarkFields = {QStringLiteral("棄権印刷マーク"), QStringLiteral("棄権電光マーク")};
const std::array<QString, 3> kRecordMarkFields = {QStringLiteral("新記録電光マーク"), QStringLiteral("新記録印刷マーク"),
                                                  QStringLiteral("中間新記録マーク")};

QString comparedText(QString text)
{
    // A field written as 9 blanks and one left null compare equal.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

StoredHeat readStoredLanes(dao::Recordset& rs, const LaneModel& m, LaneRows* rows)
{
    StoredHeat heat;
    if (rs.recordCount() == 0)
        return heat;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int lane = intField(rs, QStringLiteral("水路"));
        if (lane < 1 || lane > m.mLaneCount || heat[static_cast<size_t>(lane)].row)
            continue;
        StoredLane& s = heat[static_cast<size_t>(lane)];
        s.row = true;
        if (rows != nullptr)
            (*rows)[static_cast<size_t>(lane)] = rs.bookmark();
        s.entrant = intField(rs, QStringLiteral("選手番号"));
        s.status = intField(rs, QStringLiteral("事由入力ステータス"));
        s.leg = m.ev.relay() ? intField(rs, QStringLiteral("失格泳者")) : 0;
        s.goal = textField(rs, QStringLiteral("ゴール"));
        s.chukan = textField(rs, QStringLiteral("中間記録"));
        for (int f = 0; f < 3; ++f)
            s.laps[static_cast<size_t>(f)] = textField(rs, QStringLiteral("ラップ%1").arg(f + 1));
        for (size_t f = 0; f < kReasonMarkFields.size(); ++f)
            s.reasonMarks[f] = textField(rs, kReasonMarkFields[f]);
        for (size_t f = 0; f < kRecordMarkFields.size(); ++f)
            s.recordMarks[f] = textField(rs, kRecordMarkFields[f]);
    }
    return heat;
}

int laneEntrant(const LaneModel& m, int lane)
{
    return entrantNumber(m.mEntrant[lane], m.ev.relay());
}

bool changedHere(const LaneModel& m, const LaneBaseline& base, int lane)
{
    return laneEntrant(m, lane) != base.entrant || laneEntries(m, lane) != base.shown;
}

LaneBaseline laneBaseline(const LaneModel& m, int lane, const StoredLane& stored)
{
    return LaneBaseline{stored, laneEntries(m, lane), laneEntrant(m, lane)};
}

HeatBaseline heatBaseline(const LaneModel& m, dao::Recordset& rs)
{
    const StoredHeat stored = readStoredLanes(rs, m);
    HeatBaseline baseline;
    for (int lane = 1; lane <= kLanes; ++lane)
        baseline[static_cast<size_t>(lane)] = laneBaseline(m, lane, stored[static_cast<size_t>(lane)]);
    return baseline;
}

} // namespace results
