#include "shell/meet_session.h"

#include "common/settings_cache.h"
#include "common/settings_getters.h"
#include "common/swgene.h"

#include "platform/dao/database.h"

namespace shell {

QString meetNameForHeading()
{
    // No meet open (a window shown before a meet was chosen): no name and no error box.
    return swgene::gDB ? 大会名取得() : QString();
}

void loadMeetSettings(short mode)
{
    if (swgene::gDB)
        Ｓｙｓｄ取得(mode);
}

void closeMeetDatabase()
{
    if (swgene::gDB)
        swgene::gDB->close();
    swgene::gDB.reset();
}

} // namespace shell
