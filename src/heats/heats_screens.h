#pragma once
// The seeding screens as the menus open them.

namespace heats {

// Gives the shell's screen table the opener of YosenEX.
void registerScreens();

} // namespace heats
