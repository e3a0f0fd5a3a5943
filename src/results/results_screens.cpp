#include "results/results_screens.h"

#include "results/form71.h"
#include "shell/screen_table.h"

namespace results {

void registerScreens()
{
    shell::setScreenOpener(QStringLiteral("Form71"), [](QWidget* caller) {
        Form71 chooser(caller);
        if (chooser.loadedOk() && chooser.activate())
            chooser.showModal();
    });
}

} // namespace results
