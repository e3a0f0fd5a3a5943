#include "live/live_screens.h"

#include "live/form11.h"
#include "shell/screen_table.h"

namespace live {

void registerScreens()
{
    // No menu opens the online chooser; it opens by name, afresh each time.
    shell::setScreenOpener(QStringLiteral("Form11"), [](QWidget* caller) {
        Form11 chooser(caller);
        if (chooser.loadedOk() && chooser.activate())
            chooser.showModal();
    });
}

} // namespace live
