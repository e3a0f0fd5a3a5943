/*
 * Fills the work table of a start list whose lanes are grouped by class, and sets that list's
 * heading formulas. The seats of the requested heats are read at once; then, heat by heat, the
 * classes in lane order become block numbers, the block numbers become markers, and one row per
 * lane is added, empty lanes included. Block numbers start again at 1 in the next heat.
 */
#include "reports/start_class.h"

#include "common/conversion.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "common/value_text.h"
#include "platform/report/report_control.h"
#include "reports/print_heading.h"
#include "reports/start_individual.h"
#include "reports/start_list.h"
#include "reports/work_table.h"

namespace reports {

std::array<int, 11> classBlocks(const std::vector<std::pair<int, int>>& lanesAndClasses)
{
    std::array<int, 11> blocks{};
    int block = 0;
    // No class is expected to be -1, so the first entry opens block 1. Lanes 2, 3, 4 and 6 with
    // classes 5, 5, 7 and 5 get blocks 1, 1, 2 and 3: a class that returns later starts a new
    // block.
    int previous = -1;
    for (const auto& [lane, cls] : lanesAndClasses) {
        if (cls != previous) {
            ++block;
            previous = cls;
        }
        if (lane >= 1 && lane <= 10)
            blocks[static_cast<size_t>(lane)] = block;
    }
    return blocks;
}

std::array<QVariant, 11> classMarkers(const std::array<int, 11>& blocks, int lanes, int roundLanes)
{
    std::array<QVariant, 11> markers;
    int current = 0;
    for (int lane = 1; lane <= roundLanes && lane <= 10; ++lane) {
        if (lane > lanes)
            continue;
        if (lane == 1)
            current = blocks[1];
        // The last lane compares with itself and so gets no "A". Blocks 0, 1, 1, 2, 0, 3 on six
        // lanes put "A" on lanes 1, 3 and 5: an empty lane can carry the marker, and the step from
        // block 2 to the empty lane 5 gives none.
        const int next = lane < roundLanes && lane < 10 ? blocks[static_cast<size_t>(lane + 1)] : current;
        if (lane < roundLanes && next != current) {
            markers[static_cast<size_t>(lane)] = next != 0 ? QStringLiteral("A") : QString();
            current = next;
        } else {
            markers[static_cast<size_t>(lane)] = QString();
        }
    }
    return markers;
}

} // namespace reports

using namespace reports;

void SUB_StartClassFormulaSet(report::ReportControl& control)
{
    // Slots 9 to 11 are not set for this list, so they stay empty after this call.
    clearStartFormulas(control);
    const TPrtHead& h = gPrtHead;
    setHeadingFormulas(control);
    setFormula(control, 8, QStringLiteral("団体"),
               h.DantaiMei == 1   ? QStringLiteral("加  盟")
               : h.DantaiMei == 2 ? QStringLiteral("区分")
                                  : QStringLiteral(" "));
    setTimeFormula(control);
}

bool FNC_StartClassFill(const QVariant& vEvent, const QVariant& vHeat, short nLanes, const QString& sRound)
{
    return runStartFill(
        QStringLiteral("選手データおよび記録データ"), vEvent, vHeat, nLanes,
        [&](const StartRequest& request, WorkTable& work) {
            const int roundLanes = 使用水路数取得(1, sRound);
            const SeatRows seats = groupSeats(individualSeats(request));
            // Set after the seats are read, since from here on the work table is the data being
            // handled.
            swgene::gTaishoNo = 2;
            MemberBodyNames bodies;
            for (int heat = request.firstHeat; heat <= request.lastHeat; ++heat) {
                std::vector<std::pair<int, int>> classes;
                // The map is ordered by heat, then lane, which gives classBlocks the lane order it
                // depends on.
                for (auto it = seats.lower_bound({heat, 1}); it != seats.end() && it->first.first == heat;
                     ++it)
                    for (const MapRow& seat : it->second)
                        classes.emplace_back(it->first.second, seat.integer(QStringLiteral("クラス番号")));
                const std::array<int, 11> blocks = classBlocks(classes);
                const std::array<QVariant, 11> markers = classMarkers(blocks, request.lanes, roundLanes);
                for (int lane = 1; lane <= roundLanes && lane <= 10; ++lane) {
                    WorkRow row;
                    if (lane <= request.lanes) {
                        if (const MapRow* seat = onlyRow(seats, heat, lane)) {
                            // This replaces the whole row, so the block, heat, lane and marker
                            // columns have to be set after it.
                            row = individualColumns(*seat, request, bodies, RowStyle::ClassGrouped);
                            row[1] = blocks[static_cast<size_t>(lane)];
                        }
                        row[3] = laneText(lane);
                        row[20] = markers[static_cast<size_t>(lane)];
                    }
                    // Gives block 0 to rows without a seat and leaves a block number already set
                    // alone.
                    row.try_emplace(1, 0);
                    row[2] = heat;
                    work.add(row);
                }
            }
        });
}
