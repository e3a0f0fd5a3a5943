#include "online/lane_reason.h"

#include "online/online_save.h"
#include "online/placing_list.h"
#include "results/reasons.h"

namespace online {

void SUB_LaneJiyuSet(OnlineHeat& heat, int lane, short code, const QString& caption)
{
    results::LaneModel& m = heat.model();
    const short highest = m.ev.highestReason();
    m.mJiyu[lane] = code > highest ? 0 : code;
    if (code == 0)
        m.mGoalMark[lane] = QString(8, QLatin1Char(' '));
    if (code >= 1 && code <= highest) {
        m.setInUse(lane, true);
        m.mBoardMark[lane] = results::reasonBoardCode(code);
    }
    LaneView& v = heat.view[lane];
    v.comboIndex = code;
    v.goalBox = v.lapTime = QString(8, QLatin1Char(' '));
    SUB_OnlineResultSave(heat, lane, lane, caption);
    SUB_RankingClear(heat);
}

} // namespace online
