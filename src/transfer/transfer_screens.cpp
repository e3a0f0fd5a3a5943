#include "transfer/transfer_screens.h"

#include "shell/screen_table.h"

namespace transfer {

void registerScreens()
{
}

} // namespace transfer
