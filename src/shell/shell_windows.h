#pragma once
// How the shell's windows hand over to each other: the single instances of the main menu, the
// meet selection and the in-competition menu, and the unloading of every window. Screens of
// other subsystems use these to come back to the menu (for example with Tag "6").

#include <QString>

#include <functional>

class QWidget;

namespace shell {

class menu1;

// Shows the main menu through its single instance; `tag` names the tab it selects when it
// is activated ("" = no change).
void showMainMenu(const QString& tag);
menu1* mainMenu(); // nullptr when not loaded
void unloadMainMenu();

// Loads the meet selection window afresh and shows it.
void showMeetSelection();

// Closes the main menu and shows the in-competition menu modally.
void openCompetitionMenu();

// Shows initial data creation (its first step) modally.
void showInitialDataCreation();

// Unloads every window of the program (SUB_AllFormUnload).
void SUB_AllFormUnload();

// Runs `step` from the event loop once the current handler has returned, so a window may
// unload itself before the next one opens.
void afterCurrentEvent(std::function<void()> step);

} // namespace shell

namespace shell {

// Gives the screen table the shell's own screens that the menus open.
void registerShellScreens();

} // namespace shell
