#pragma once
// The open meet as the shell's windows see it: its heading name, its settings cache and
// closing its database.

#include <QString>

namespace shell {

// The meet name shown at the top of the menus and of the shell's screens.
QString meetNameForHeading();

// Loads the meet-settings cache; mode 1 also loads the point options.
void loadMeetSettings(short mode);

// Closes the open meet database, if any.
void closeMeetDatabase();

} // namespace shell

namespace shell {

// Takes the workspace and opens PRINT.MDB of the program folder as gPrintDB. On failure the
// load error has been shown and false comes back.
bool openWorkspaceAndPrintDatabase(const QString& programFolder);

// Closes every database of the workspace.
void closeWorkspace();

} // namespace shell
