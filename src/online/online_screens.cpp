#include "online/online_screens.h"

#include "online/form27.h"
#include "shell/screen_table.h"

#include <QVariant>

namespace online {

void registerScreens()
{
    // The online heat screen opens on the heat of the current-event record, loaded afresh.
    shell::setScreenOpener(QStringLiteral("Form27"), [](QWidget* caller) {
        Form27 screen(caller);
        // The chooser that opens the screen names its heat in the caption.
        if (const QVariant caption = caller ? caller->property("onlineCaption") : QVariant(); caption.isValid())
            screen.setWindowTitle(caption.toString());
        screen.load();
        screen.showModal();
    });
}

} // namespace online
