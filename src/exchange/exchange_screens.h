#pragma once
// The import and federation-file screens as the menus open them.

namespace exchange {

// Gives the shell's screen table the openers of the import and federation-file screens.
void registerScreens();

} // namespace exchange
