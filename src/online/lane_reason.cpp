/*
 * Applies what the operator enters for one lane: a reason, a goal time or a corrected split. Each
 * entry passes its check first, then changes the lane model and its view, then saves that lane
 * alone and empties the placing list. A refused entry returns before the save, so neither the
 * stored heat nor the list is touched.
 */
#include "online/lane_reason.h"

#include "common/conversion.h"
#include "common/time_text.h"
#include "online/frame_take.h"
#include "online/online_save.h"
#include "online/placing_list.h"
#include "platform/ui/message_box.h"
#include "results/reasons.h"
#include "results/result_entry.h"

namespace online {

void SUB_LaneJiyuSet(OnlineHeat& heat, int lane, short code, const QString& caption)
{
    if (!results::applyReason(heat.model(), lane, code))
        return;
    LaneView& v = heat.view[lane];
    // The view is filled before the save because the save may find that another terminal stored
    // this lane; showStoredLane then overwrites the combo and goal box with the stored values.
    v.comboIndex = code;
    v.goalBox = v.lapTime = QString(8, QLatin1Char(' '));
    SUB_OnlineResultSave(heat, lane, lane, caption);
    SUB_RankingClear(heat);
}

bool typeGoal(OnlineHeat& heat, int lane, const QString& boxText, const QString& caption)
{
    results::LaneModel& m = heat.model();
    const results::TimeEntry entry = results::confirmGoal(m, lane, boxText);
    if (entry.outcome == results::TimeEntry::Outcome::Refused)
        return false;
    if (entry.outcome == results::TimeEntry::Outcome::Invalid) {
        ui::msgBox(entry.message, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("入力エラー"));
        return false;
    }
    LaneView& v = heat.view[lane];
    v.goalBox = entry.shown;
    if (results::holdsTime(m.mGoal[lane]) && !m.isOpenLane(lane)) {
        showMarkItem(heat, lane);
    } else {
        // A refilled reason list no longer holds the record-mark item, so its text goes before the
        // combo is set back to the lane's reason.
        if (entry.reasonListRefilled)
            v.comboMark.clear();
        v.comboIndex = m.mJiyu[lane];
    }
    SUB_OnlineResultSave(heat, lane, lane, caption);
    SUB_RankingClear(heat);
    return true;
}

std::optional<QString> correctSplit(OnlineHeat& heat, int lane, int cell, const QString& boxText, const QString& caption)
{
    const TimeInputResult entry = checkTimeInput(boxText);
    if (!entry.ok) {
        ui::msgBox(entry.message, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("入力エラー"));
        return std::nullopt;
    }
    // Lanes and cells count from 1. The text is checked first, so a bad time shows its message
    // even when the box is aimed at no lane.
    if (lane < 1 || lane > heat.laneCount() || cell < 1 || cell > results::kCells)
        return std::nullopt;
    const QString shown = FNC_StrToInt(entry.time) < 1 ? results::kEmptyBoxText : entry.time;
    // The cell keeps a trailing space that the returned box text lacks.
    heat.model().mLapCell[lane][cell] = shown + QLatin1Char(' ');
    SUB_OnlineResultSave(heat, lane, lane, caption);
    SUB_RankingClear(heat);
    return shown;
}

} // namespace online
