#include "online/online_screens.h"

#include "online/form27.h"
#include "shell/screen_table.h"

namespace online {

void registerScreens()
{
    // The online heat screen opens on the heat of the current-event record, loaded afresh.
    shell::setScreenOpener(QStringLiteral("Form27"), [](QWidget* caller) {
        Form27 screen(caller);
        screen.load();
        screen.showModal();
    });
}

} // namespace online
