#pragma once
// The certificate program's run: its options of the shared code, the single-instance lock,
// the way back to meet selection and the end of the program.

#include <QString>

#include <functional>

namespace crs {

// Sets the shared code's options for this program (title "賞状", no other-version case).
void configureProgram();

// The lock every copy of the certificate program on this computer competes for.
QString instanceLockPath();
// Takes the lock for this run (kept until the run ends); false when another copy holds it.
bool acquireInstance();
// Forgets the lock and the ended mark (a new run inside one test process).
void startProgramRun();

// Ends the program: quits the event loop (a mark only while no loop runs).
void endProgram();
bool programEnded();

// Shows a new meet-selection window and runs its load; false when the program ended.
bool showMeetSelection();

// Closes the meet database, the workspace and every window of the meet, then shows a new
// meet-selection window.
void backToMeetSelection();

// The folder chooser of the meet-selection window: the chosen folder, empty when cancelled.
// Tests replace it.
extern std::function<QString()> chooseFolder;

} // namespace crs
