#pragma once
// Texts of blanks, shared: fixed-width fields are blank more often than not, as read from the
// meet and as made for it.

#include <QString>

namespace dao {

// n blanks (none for n below 1). Texts of the common widths are made once a thread and
// shared.
QString blankText(int n);

} // namespace dao
