#include "results/results_screens.h"

#include "results/form28.h"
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
    // The entry screen opens, in its design state when the heat could not be loaded.
    shell::setScreenOpener(QStringLiteral("Form28"), [](QWidget* caller) {
        Form28 entry(caller);
        entry.load();
        if (auto* chooser = qobject_cast<Form71*>(caller))
            entry.setWindowTitle(chooser->entryCaption());
        entry.showModal();
    });
}

} // namespace results
