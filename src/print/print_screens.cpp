#include "print/print_screens.h"

#include "shell/screen_table.h"

namespace print {

void registerScreens()
{
}

} // namespace print
