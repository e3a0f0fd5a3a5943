/*
 * Reads and ranks a preliminary, keeps the arguments beside the answer so that the same reading
 * can be repeated, and works out who changed between two readings. readAgain feeds the kept query,
 * line count and withdrawals back into readRanking, so two such readings differ only through the
 * stored rows. changedResults compares them, and seatingLines merges their lines for seats already
 * given out.
 */
#include "heats/ranking_read.h"

#include <algorithm>
#include <tuple>

namespace heats {

namespace {

// What makes a result the same to the finals; the name is not a result.
auto resultOf(const PreliminaryResult& r)
{
    // Ties references, not copies, so `r` must outlive the comparison. A field left out here could
    // change without changedResults telling.
    return std::tie(r.number, r.heat, r.lane, r.legs, r.goal, r.tieKey, r.classNo);
}

auto lineOf(const RankingLine& line)
{
    return std::tuple_cat(resultOf(line), std::tie(line.tieMark));
}

const PreliminaryResult* resultFor(const std::vector<PreliminaryResult>& results, int number)
{
    const auto found =
        std::find_if(results.begin(), results.end(), [number](const auto& r) { return r.number == number; });
    return found == results.end() ? nullptr : &*found;
}

bool sameRanking(const std::vector<RankingLine>& a, const std::vector<RankingLine>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const RankingLine& x, const RankingLine& y) { return lineOf(x) == lineOf(y); });
}

} // namespace

RankingRead readRanking(dao::Database& db, const PreliminaryQuery& query, int linesWanted,
                        const std::vector<int>& withdrawn)
{
    RankingRead read{query, linesWanted, withdrawn, readPreliminaryResults(db, query), {}};
    read.lines = rankForFinals(read.results, linesWanted, withdrawn);
    return read;
}

RankingRead readAgain(dao::Database& db, const RankingRead& before)
{
    return readRanking(db, before.query, before.linesWanted, before.withdrawn);
}

std::vector<PreliminaryResult> changedResults(const RankingRead& before, const RankingRead& now)
{
    std::vector<PreliminaryResult> changed;
    if (sameRanking(before.lines, now.lines))
        return changed;
    // The first note of a number wins and `before` is walked first, so an entrant ranked in both
    // readings is returned with his old result.
    const auto note = [&](const PreliminaryResult& r) {
        if (!resultFor(changed, r.number))
            changed.push_back(r);
    };
    for (const auto* lines : {&before.lines, &now.lines}) {
        for (const RankingLine& line : *lines) {
            const PreliminaryResult* was = resultFor(before.results, line.number);
            const PreliminaryResult* is = resultFor(now.results, line.number);
            if (!was || !is || resultOf(*was) != resultOf(*is))
                note(line);
        }
    }
    // Reached when the lines differ though each ranked entrant has the same result in both
    // readings, as when the two were cut to different line counts.
    if (changed.empty()) {
        for (const auto* lines : {&before.lines, &now.lines}) {
            for (const RankingLine& line : *lines) {
                const RankingLine* there =
                    findRanked(lines == &before.lines ? now.lines : before.lines, line.number);
                if (!there || lineOf(*there) != lineOf(line))
                    note(line);
            }
        }
    }
    std::sort(changed.begin(), changed.end(),
              [](const auto& a, const auto& b) { return a.number < b.number; });
    return changed;
}

std::vector<RankingLine> seatingLines(const std::vector<RankingLine>& now,
                                      const std::vector<RankingLine>& before,
                                      const FinalComposition& composition)
{
    // Lines of `now` win. Those added from `before` go to the end, outside the ranking order, and
    // keep their old tie mark.
    std::vector<RankingLine> lines = now;
    const auto keep = [&](int number) {
        // Also stops a second copy of a line already added. A number in neither ranking, such as
        // 0, adds nothing.
        if (!findRanked(lines, number))
            if (const RankingLine* was = findRanked(before, number))
                lines.push_back(*was);
    };
    for (int box = 1; box <= kMaxLanes; ++box) {
        keep(composition.aFinal[static_cast<size_t>(box)]);
        keep(composition.bFinal[static_cast<size_t>(box)]);
    }
    for (int place = 1; place <= kMaxReserves; ++place)
        keep(composition.reserves[static_cast<size_t>(place)]);
    return lines;
}

} // namespace heats
