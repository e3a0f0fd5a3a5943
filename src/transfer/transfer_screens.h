#pragma once
// The transfer screens as the menus open them.

namespace transfer {

// Gives the shell's screen table the openers of the transfer screens.
void registerScreens();

} // namespace transfer
