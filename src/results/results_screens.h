#pragma once
// The manual result entry screens as the menus open them.
namespace results {
// Gives the shell's screen table the openers of Form71 (the in-competition menu's F4) and of
// the entry screen Form28 that the chooser opens.
void registerScreens();
} // namespace results
