#pragma once
// The team-point screens, registered by name; no menu item opens them in this edition.

namespace points {

// Gives the shell's screen table the openers of the team-point screens.
void registerScreens();

} // namespace points
