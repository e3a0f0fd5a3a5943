#pragma once
// The results a heat sheet's save may carry along or clear: whether a lane row holds one,
// and the result as the questions name it.

#include <QString>

namespace dao {
class Recordset;
}

namespace heats {

// The current row holds a goal, a reason or a split.
bool holdsResult(const dao::Recordset& rows);

// The current row's result as the operator reads it: the goal time, else the reason, else
// the split.
QString resultShown(const dao::Recordset& rows);

} // namespace heats
