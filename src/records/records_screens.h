#pragma once
// The record and standard-time screens as the menus open them.

namespace records {

// Gives the shell's screen table the openers of the record and standard-time screens.
void registerScreens();

} // namespace records
