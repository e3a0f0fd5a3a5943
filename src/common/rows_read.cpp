#include "common/rows_read.h"

#include "platform/dao/dao_error.h"

namespace common {

void UnreadOverwrite::beforeOverwrite()
{
    if (!ask_)
        return;
    ask_ = false; // Yes runs the step again, which then writes
    throw dao::DaoError(dao::err::WriteConflict);
}

} // namespace common
