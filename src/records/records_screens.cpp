#include "records/records_screens.h"

#include "shell/screen_table.h"

namespace records {

void registerScreens()
{
}

} // namespace records
