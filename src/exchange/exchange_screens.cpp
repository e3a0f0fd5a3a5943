#include "exchange/exchange_screens.h"

#include "exchange/form200.h"
#include "shell/screen_table.h"

namespace exchange {

void registerScreens()
{
    shell::setScreenOpener(QStringLiteral("Form200"), [](QWidget* caller) { SUB_KdwImportFormOpen(caller); });
}

} // namespace exchange
