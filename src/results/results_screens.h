#pragma once
// The manual result entry screens as the menus open them.
namespace results {
// Gives the shell's screen table the opener of Form71 (the in-competition menu's F4).
void registerScreens();
} // namespace results
