/*
 * Converts lane models into the board's own heat structure and connects the online screen's
 * scoreboard call to the board output. The online conversion builds on the general one, and the
 * connected call repeats it at each send, so the page shows the heat as it stands then.
 */
#include "board/online_pages.h"

#include "board/board_output.h"
#include "online/form27.h"
#include "online/live_calls.h"
#include "online/online_heat.h"

#include <QApplication>

namespace board {

namespace {

// The online heat screen in front: the visible one, else any that is open.
const online::Form27* openOnlineScreen()
{
    const online::Form27* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (const auto* form = qobject_cast<const online::Form27*>(widget)) {
            if (form->isVisible())
                return form;
            // A hidden screen is only remembered, since a visible one may still follow.
            found = form;
        }
    }
    return found;
}

} // namespace

BoardHeat boardHeatOf(const results::LaneModel& m)
{
    BoardHeat board;
    board.laneCount = std::min<short>(m.mLaneCount, kBoardLanes);
    for (int lane = 1; lane <= board.laneCount; ++lane) {
        BoardLane& l = board.lanes[lane];
        // Only a leading 0 in the first lap cell marks the lane as having no entry.
        l.hasEntry = !m.mLapCell[lane][0].startsWith(QLatin1Char('0'));
        l.status = m.mJiyu[lane];
        l.goal = m.mGoal[lane];
        l.mark = m.mBoardMark[lane];
        l.info = m.mEntrant[lane].text();
    }
    board.recordTime = m.mRecord[0];
    return board;
}

BoardHeat boardHeatOf(const online::OnlineHeat& heat)
{
    BoardHeat board = boardHeatOf(heat.model());
    for (int lane = 1; lane <= board.laneCount; ++lane)
        board.lanes[lane].reasonIndex = heat.view[lane].comboIndex;
    return board;
}

void joinOnlineScreen()
{
    // The screen is looked up at call time, not captured, so it may close or reopen after joining;
    // with none open nothing is sent.
    online::liveCalls().scoreboard = [](short boardMode, short pageType) {
        if (const online::Form27* form = openOnlineScreen())
            sendBoardPage(boardHeatOf(form->heat()), boardMode, pageType, BoardScreenOptions{true});
    };
}

} // namespace board
