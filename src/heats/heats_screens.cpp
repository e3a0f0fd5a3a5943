#include "heats/heats_screens.h"

#include "heats/yosen_ex.h"
#include "shell/screen_table.h"

namespace heats {

void registerScreens()
{
    shell::setScreenOpener(QStringLiteral("YosenEX"), [](QWidget*) { showYosenEX(); });
}

} // namespace heats
