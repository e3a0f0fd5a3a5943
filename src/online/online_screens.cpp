#include "online/online_screens.h"

#include "shell/screen_table.h"

namespace online {

void registerScreens()
{
}

} // namespace online
