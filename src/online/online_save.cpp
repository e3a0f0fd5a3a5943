#include "online/online_save.h"

#include "common/db_procedure.h"
#include "online/placing_list.h"
#include "platform/ui/message_box.h"
#include "results/heat_save.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>

namespace online {

namespace {

QString laneList(const QList<int>& lanes)
{
    QStringList names;
    for (int lane : lanes)
        names << QString::number(lane);
    return names.join(QStringLiteral("、"));
}

// A lane as this screen holds it, to tell after a save whether what it held went in.
struct HeldLane {
    results::LaneEntries entries;
    int entrant = 0;
    bool operator==(const HeldLane&) const = default;
};

HeldLane heldLane(const results::LaneModel& m, int lane)
{
    return {results::laneEntries(m, lane), results::laneEntrant(m, lane)};
}

// Whether the lane holds something this screen changed since it last read or wrote it.
bool changedHere(const results::HeatSession& session, int lane)
{
    return results::changedHere(session.model, session.baseline[static_cast<size_t>(lane)], lane);
}

} // namespace

QList<int> SUB_OnlineResultSave(OnlineHeat& heat, int fromLane, int toLane, const QString& caption)
{
    if (heat.removedElsewhere)
        return {};
    const results::LaneModel& m = heat.model();
    const int first = std::max(fromLane, 1);
    const int last = std::min(toLane, kLanes);
    // What the screen held of each lane it had changed: after a save that did not go through,
    // such a lane is unsaved while it still differs from what it last read or wrote, and also
    // when the save replaced it with what another terminal stored (No to the overwrite).
    std::array<std::optional<HeldLane>, kLanes + 1> held;
    for (int lane = first; lane <= last; ++lane)
        if (m.inUse(lane) && changedHere(heat.session, lane))
            held[static_cast<size_t>(lane)] = heldLane(m, lane);
    results::SaveCheck check;
    const bool saved = results::SUB_KirokuKakuno(heat.session, fromLane, toLane, caption, &check);
    if (check.heatGone) {
        heat.removedElsewhere = true;
        if (heat.leave)
            heat.leave();
        return {};
    }
    QList<int> unsaved;
    for (int lane = first; lane <= last && !saved; ++lane) {
        const auto& before = held[static_cast<size_t>(lane)];
        if (before && (changedHere(heat.session, lane) || *before != heldLane(m, lane)))
            unsaved << lane;
    }
    const QList<int> taken = check.takenLanes();
    for (int lane : taken)
        showStoredLane(heat, lane);
    if (!taken.isEmpty()) {
        relistPlacing(heat);
        if (heat.showTakenLanes)
            heat.showTakenLanes();
    }
    // Like the save's own report, kept while another window's commit waits with its transaction
    // open: a box now would hold every other terminal out until answered.
    if (!unsaved.isEmpty())
        DbProcedure::showReport({QStringLiteral("保存されていない水路があります。（水路 %1）").arg(laneList(unsaved)), caption,
                                 ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, 1, QString()});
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
