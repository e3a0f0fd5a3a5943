#pragma once
// The set-up screens as the menus and the new-meet chain open them.

namespace setup {

// Gives the shell's screen table the openers of Form3, Form4, Form5 and Form9.
void registerScreens();

// Each shows the single instance modeless.
void showMeetNames();    // Form4; the caller sets gForm4MenuFlg first when no follow-up is wanted
void showMeetSettings(); // Form3, through SUB_FormShow
void showProgramme();    // Form5, through SUB_FormShow
void showPoolConditions(); // Form9

} // namespace setup
