#include "transfer/meet_reopen.h"

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"

namespace transfer {

void reopenMeet(bool exclusive)
{
    if (swgene::gDB)
        swgene::gDB->close();
    swgene::gDB.reset();
    swgene::gDB = swgene::gWs->openDatabase(swgene::gSwimMdbPath, exclusive);
}

} // namespace transfer
