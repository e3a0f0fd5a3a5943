#pragma once
// The printing screens as the menus open them.

namespace print {

// Gives the shell's screen table the openers of the printing screens.
void registerScreens();

} // namespace print
