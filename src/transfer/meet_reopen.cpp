/*
 * Closes and releases the old connection before the new one is opened, since the program's own
 * hold on the database could defeat an exclusive open.
 */
#include "transfer/meet_reopen.h"

#include "common/meet_database.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"

namespace transfer {

void reopenMeet(bool exclusive)
{
    if (swgene::gDB)
        swgene::gDB->close();
    swgene::gDB.reset();
    swgene::gDB = common::openMeetDatabase(*swgene::gWs, swgene::gSwimMdbPath, exclusive);
}

} // namespace transfer
