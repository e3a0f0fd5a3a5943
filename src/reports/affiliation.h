#pragma once
// Which of a swimmer's three affiliations a list prints: 主所属 1 to 3 names it, 4 means the
// meet's choice (選手使用所属); anything else names none.

namespace reports {

// 1, 2 or 3; 0 when none is chosen.
inline int chosenAffiliation(int mainAffiliation, int meetChoice)
{
    const int slot = mainAffiliation == 4 ? meetChoice : mainAffiliation;
    return slot >= 1 && slot <= 3 ? slot : 0;
}

} // namespace reports
