/*
 * Gathers what one heat's scoreboard shows: a loaded session supplies the lanes and record lines,
 * and a separate query then supplies the result lines.
 */
#include "board/heat_board.h"

#include "board/heat_result_list.h"
#include "board/online_pages.h"
#include "common/swgene.h"
#include "results/heat_load.h"
#include "results/record_tables.h"

#include <algorithm>

namespace board {

short boardLaneCount(short roundLanes)
{
    // A count of 0 gives 3, 8 stays 8 and 12 becomes 10.
    return roundLanes < 1 ? short(3) : std::min<short>(roundLanes, kBoardLanes);
}

HeatBoard loadHeatBoard(const std::shared_ptr<dao::Database>& db, const results::HeatEvent& ev)
{
    results::HeatSession session;
    results::loadHeat(session, db, ev, results::EntrantScreen::Board);
    HeatBoard loaded;
    loaded.heat = boardHeatOf(session.model);
    // The loader reads at least 3 lanes; the board shows the round's own count.
    loaded.heat.laneCount = std::min(loaded.heat.laneCount, boardLaneCount(ev.laneCount));
    loaded.recordLines = results::recordListLines(session.model.mRecord, ev.classNo);
    // Set before the query, so that an error while reading the result rows names their table.
    swgene::gTaishoNo = 1;
    loaded.resultLines = heatResultLines(*db, ev.event, ev.heat);
    return loaded;
}

} // namespace board
