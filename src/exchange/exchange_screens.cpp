/*
 * Connects screen names to the code that opens them. Registering only stores the openers; a screen
 * is looked up or built when its opener runs. Most screens come from the form registry and are
 * shown modeless, while JPNOutput is built anew for each call and shown modal.
 */
#include "exchange/exchange_screens.h"

#include "exchange/csv_inp.h"
#include "exchange/csv_team_screen.h"
#include "exchange/form200.h"
#include "exchange/jpn_output.h"
#include "exchange/jpn_set.h"
#include "exchange/kdw_team_screen.h"
#include "platform/ui/form_registry.h"
#include "shell/screen_table.h"

namespace exchange {

void registerScreens()
{
    shell::setScreenOpener(QStringLiteral("JPNSet"), [](QWidget*) { ui::forms::instance<JPNSet>().showModeless(); });
    // JPNSet's 競技ﾃﾞｰﾀ出力 opens the output over itself once the meet information is registered.
    shell::setScreenOpener(QStringLiteral("JPNOutput"), [](QWidget* caller) {
        auto* output = new JPNOutput(caller); // deletes itself on close
        // An output that did not load is never shown, so it would not reach the close that deletes
        // it and has to be deleted here.
        if (output->loadedOk())
            output->showModal();
        else
            delete output;
    });
    // Takes the caller along, unlike the other modeless screens, because the caller stays disabled
    // until the import window gives it back.
    shell::setScreenOpener(QStringLiteral("Form200"), [](QWidget* caller) { SUB_KdwImportFormOpen(caller); });
    shell::setScreenOpener(QStringLiteral("CSVInp"), [](QWidget*) { ui::forms::instance<CSVInp>().showModeless(); });
    shell::setScreenOpener(QStringLiteral("CSVTeam"), [](QWidget*) { ui::forms::instance<CSVTeam>().showModeless(); });
    shell::setScreenOpener(QStringLiteral("KDWTeam"), [](QWidget*) { ui::forms::instance<KDWTeam>().showModeless(); });
}

} // namespace exchange
