#include "online/online_save.h"

#include "online/placing_list.h"
#include "platform/ui/message_box.h"
#include "results/heat_save.h"

#include <QStringList>

#include <algorithm>

namespace online {

namespace {

QString laneList(const QList<int>& lanes)
{
    QStringList names;
    for (int lane : lanes)
        names << QString::number(lane);
    return names.join(QStringLiteral("、"));
}

} // namespace

QList<int> SUB_OnlineResultSave(OnlineHeat& heat, int fromLane, int toLane, const QString& caption)
{
    const results::LaneModel& m = heat.model();
    results::SaveCheck check;
    const bool saved = results::SUB_KirokuKakuno(heat.session, fromLane, toLane, caption, &check);
    QList<int> unsaved;
    for (int lane = std::max(fromLane, 1); lane <= std::min(toLane, kLanes); ++lane)
        if (!saved && m.inUse(lane) && !check.taken[static_cast<size_t>(lane)])
            unsaved << lane;
    const QList<int> taken = check.takenLanes();
    for (int lane : taken)
        showStoredLane(heat, lane);
    if (!taken.isEmpty()) {
        relistPlacing(heat);
        if (heat.showTakenLanes)
            heat.showTakenLanes();
    }
    if (!unsaved.isEmpty())
        ui::msgBox(QStringLiteral("保存されていない水路があります。（水路 %1）").arg(laneList(unsaved)), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, caption);
    return unsaved;
}

bool saveBeforeClosing(OnlineHeat& heat, const QString& caption)
{
    const QList<int> unsaved = SUB_OnlineResultSave(heat, 1, heat.laneCount(), caption);
    if (unsaved.isEmpty())
        return true;
    return ui::msgBox(QStringLiteral("水路 %1 を保存せずに終了しますか？").arg(laneList(unsaved)), ui::MsgButtons::YesNo,
                      ui::MsgIcon::Question, caption, 2)
           == ui::MsgAnswer::Yes;
}

} // namespace online
