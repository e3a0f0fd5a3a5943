#include "heats/heats_screens.h"

#include "heats/yosen_ex.h"
#include "heats/form72.h"
#include "shell/screen_table.h"

namespace heats {

void registerScreens()
{
    shell::setScreenOpener(QStringLiteral("YosenEX"), [](QWidget*) { showYosenEX(); });
    shell::setScreenOpener(QStringLiteral("Form72"), [](QWidget* caller) { showForm72(caller); });
}

} // namespace heats
