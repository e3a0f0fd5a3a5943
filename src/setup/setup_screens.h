#pragma once
// The set-up screens as the menus and the new-meet chain open them.

namespace setup {

// Gives the shell's screen table the openers of Form3, Form4, Form5 and Form9, each showing
// the single instance modeless; every screen opens them through the table. The meet names
// (Form4) follow up with the meet settings unless the opener set gForm4MenuFlg first.
void registerScreens();

} // namespace setup
