#include "points/points_screens.h"

#include "shell/screen_table.h"

namespace points {

void registerScreens() {}

} // namespace points
