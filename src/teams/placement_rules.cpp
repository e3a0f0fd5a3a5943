/*
 * Works out which number a new row takes and which run of rows must move up, without touching the
 * database. For organisations and teams, bound is the first number past that run and equals number
 * when nothing moves. Their binary searches need ascending input.
 */
#include "teams/placement_rules.h"

#include <algorithm>

namespace teams {

Placement placeAffiliation(const std::vector<int>& lineNumbers, int clicked)
{
    return setup::placeBefore(lineNumbers, clicked, kAffiliationLimits);
}

Placement placeOrganisation(const std::vector<int>& sorted, int target)
{
    Placement result;
    const auto below = std::lower_bound(sorted.begin(), sorted.end(), target);
    // With 1, 2, 5, 6, 8, target 6 gives number 6 and bound 7, so row 6 moves; target 5 gives the
    // free number 3.
    result.number = below == sorted.begin() ? 1 : *std::prev(below) + 1;
    if (result.number > kMaxOrganisation)
        return result;
    int next = result.number;
    for (auto it = below; it != sorted.end() && *it == next; ++it, ++next) {
        if (*it >= kMaxOrganisation)
            return result;
    }
    result.kind = next == result.number ? Placement::Kind::AddFree : Placement::Kind::Renumber;
    result.bound = next;
    return result;
}

int teamFreeNumber(const std::vector<int>& sorted, int n)
{
    auto it = std::upper_bound(sorted.begin(), sorted.end(), n);
    if (it == sorted.begin())
        return 1;
    --it;
    // With 3, 4, 7, n = 3 climbs past 3 and 4 to 5; n = 6 starts at 4 and also gives 5.
    int free = *it;
    for (; it != sorted.end() && *it == free; ++it)
        ++free;
    return free;
}

Placement placeTeam(const std::vector<int>& sorted, int p)
{
    Placement result;
    result.number = p;
    const int free = teamFreeNumber(sorted, p);
    if (free > kMaxTeam || p > kMaxTeam)
        return result;
    result.kind = free > p ? Placement::Kind::Renumber : Placement::Kind::AddFree;
    result.bound = std::max(free, p);
    return result;
}

} // namespace teams
