#include "shell/meet_session.h"

#include "common/swgene.h"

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
    swgene::gDB.reset();
}

} // namespace shell
