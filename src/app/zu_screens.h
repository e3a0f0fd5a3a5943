#pragma once
// Gives the screen table every screen of the main program that the menus open.

namespace zu {

void registerAllScreens();

} // namespace zu
