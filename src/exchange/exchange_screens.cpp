#include "exchange/exchange_screens.h"

#include "shell/screen_table.h"

namespace exchange {

void registerScreens()
{
}

} // namespace exchange
