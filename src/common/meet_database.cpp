/*
 * Opens the meet and sets its transaction rule before handing it out, so no caller holds it
 * without that rule.
 */
#include "common/meet_database.h"

#include "platform/dao/database.h"
#include "platform/dao/workspace.h"

namespace common {

std::shared_ptr<dao::Database> openMeetDatabase(dao::Workspace& workspace, const QString& path, bool exclusive)
{
    std::shared_ptr<dao::Database> meet = workspace.openDatabase(path, exclusive);
    meet->requireTransactionsForWrites();
    return meet;
}

} // namespace common
