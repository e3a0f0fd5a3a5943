#include "online/online_heat.h"

#include "common/conversion.h"
#include "common/swgene.h"
#include "online/frame_take.h"

#include <algorithm>

namespace online {

void prepareOnlineHeat(OnlineHeat& heat)
{
    const results::HeatEvent ev = results::currentHeatEvent();
    heat.session.model = results::emptyLaneModel(ev);
    heat.lengthCount = std::max<short>(ev.lapCount, 1);
    heat.splitCount = static_cast<short>(heat.lengthCount - 1);
    heat.lapLength = results::lapLengthOf(ev.touchPad);
    heat.view.fill(LaneView{});
    heat.laneOrderIndex = currentLaneOrderIndex();
    heat.frameState = 1;
    heat.lastFrame.clear();
    heat.placing.clear();
}

QString metresText(int metres)
{
    return (QStringLiteral("    ") + QString::number(metres)).right(4);
}

namespace {

// A relay stored as an open swim reads as the OPEN reason only after loading, so it is not
// shown as finished.
bool goalCounts(const results::LaneModel& m, int lane)
{
    const short j = m.mJiyu[lane];
    const bool goalShown = j == 0 || (!m.ev.relay() && j == m.ev.openCode());
    return m.inUse(lane) && goalShown && results::holdsTime(m.mGoal[lane]);
}

} // namespace

void loadOnlineHeat(OnlineHeat& heat, const std::shared_ptr<dao::Database>& db)
{
    results::loadHeat(heat.session, db, heat.model().ev, results::EntrantScreen::Online);
    for (int lane = 1; lane <= heat.laneCount(); ++lane)
        if (goalCounts(heat.model(), lane))
            heat.view[lane].distance = QStringLiteral("Goal");
}

void showStoredLane(OnlineHeat& heat, int lane)
{
    LaneView& v = heat.view[lane];
    const bool atGoal = goalCounts(heat.model(), lane);
    v.distance = atGoal ? QStringLiteral("Goal") : QString();
    v.comboIndex = std::max<short>(heat.model().mJiyu[lane], 0);
    // The placing list shows the stored goal, not the touch this screen had.
    v.goalBox = atGoal ? heat.model().mGoal[lane].left(8) : QString(8, QLatin1Char(' '));
}

} // namespace online
