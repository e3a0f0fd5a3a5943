#include "shell/meet_session.h"

#include "common/swgene.h"

#include "platform/dao/database.h"

namespace shell {

QString meetNameForHeading()
{
    return swgene::gSysd[20].toString().trimmed();
}

void loadMeetSettings(short)
{
}

void closeMeetDatabase()
{
    if (swgene::gDB)
        swgene::gDB->close();
    swgene::gDB.reset();
}

} // namespace shell
