#pragma once
// Where a row placed before a list line goes in the three registers, and which rows then
// move up by one. Pure functions over the registered numbers, ascending.

#include "setup/numbering.h"

#include <vector>

namespace teams {

using setup::Placement;

// Affiliations 1 to 9999: a move never produces 9999, a free number may be 9999.
inline constexpr setup::NumberLimits kAffiliationLimits{9999, 9999};
inline constexpr int kMaxOrganisation = 999;
inline constexpr int kMaxTeam = 9999;

// lineNumbers: the list lines (the empty placement line read as 0); clicked: 0-based line.
Placement placeAffiliation(const std::vector<int>& lineNumbers, int clicked);

// An organisation placed before the target number (the clicked line's number; for the
// empty last line, the line above plus 1): it takes the number after the highest below it;
// the run of consecutive numbers from there moves up. Refused above 999 or when a row of
// the run holds 999.
Placement placeOrganisation(const std::vector<int>& sorted, int target);

// The first number above the highest team numbered n or lower that no team holds (the
// first free number at or above n when n is taken); 1 when no team is numbered n or lower.
int teamFreeNumber(const std::vector<int>& sorted, int n);

// A team placed at p: teams p .. f-1 (f = teamFreeNumber(p)) move up; refused when f
// passes 9999.
Placement placeTeam(const std::vector<int>& sorted, int p);

} // namespace teams
