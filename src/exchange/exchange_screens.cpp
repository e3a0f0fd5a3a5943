#include "exchange/exchange_screens.h"

#include "shell/screen_table.h"
#include "exchange/jpn_set.h"
#include "platform/ui/form_registry.h"

namespace exchange {

void registerScreens()
{
    shell::setScreenOpener(QStringLiteral("JPNSet"), [](QWidget*) { ui::forms::instance<JPNSet>().showModeless(); });
}

} // namespace exchange
