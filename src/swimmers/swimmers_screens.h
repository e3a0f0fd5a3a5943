#pragma once
// The swimmer register's screens in the menus' screen table.

namespace swimmers {

// Gives the openers of Form50 (register) and Form52 (search) to the screen table.
void registerScreens();

} // namespace swimmers
