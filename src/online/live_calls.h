#pragma once
// The live outputs the online screen drives: the LED board, the display terminals'
// command files, the scoreboard and the timing link. The live library joins them; until it
// does, every call does nothing, so the screen runs without any output device.
#include <QString>

#include <functional>

namespace online {

struct LiveCalls {
    std::function<void(short mode)> ledBoard0;                 // type 0 board: 0 clear, 1 title
    std::function<void(short mode)> ledBoard1;                 // type 1 board
    std::function<void(const QString& command)> orcaCommand;   // TV terminals
    std::function<void(const QString& command)> remoteCommand; // external displays
    // The scoreboard page of the heat on the screen: the board mode of SWIM.INI and the page
    // type (0 clear, 1 introduction, 2 results, 3 in-race).
    std::function<void(short boardMode, short pageType)> scoreboard;
    // Starts or restarts the link to the timing console; true when its line is open.
    std::function<bool()> timingLinkStart;
};

// The calls in use, program-wide.
LiveCalls& liveCalls();

// The LED board of gLedType with the mode, when gLedUse.
void ledBoard(short mode);
void orcaCommand(const QString& command);
void remoteCommand(const QString& command);
void scoreboard(short boardMode, short pageType);
// True when the link is up, or no link is joined.
bool timingLinkStart();

} // namespace online
