#pragma once
// The lines of the timing console, the scoreboard and the LED board on the computer's
// serial ports, as SWIM.INI sets them. Each line is read from its settings when it opens
// (so a screen opened after a change uses the change) and opened only when a screen needs
// it. Only the programs install them, at start-up: libraries and tests keep the null line
// unless they install another.
//
// Keys, each with its default when blank:
//   [Timing] TimingPort (1), PortSettings ("9600,N,8,1"), ReplyWait (1000)  timing console
//   [Denko]  DenkoPort (2), PortSettings ("9600,N,8,1"), ReplyWait (1000)   scoreboard
//   [LED]    PortSettings ("9600,N,8,1"), ReplyWait (1000)                  LED board; port 3
//            for type 0, 2 for type 1
// ReplyWait is in milliseconds, 1 to 10000: how long a reply is awaited, and how long the
// console may stay quiet within a frame.
#include "platform/line/serial_transport.h"

namespace live {

// The line a device's settings describe, or nothing after a message naming the key that
// cannot be read.
std::optional<SerialLine> describeSerialLine(LineDevice device);

class SerialLines {
public:
    SerialLines();
    SerialLines(const SerialLines&) = delete;
    SerialLines& operator=(const SerialLines&) = delete;

private:
    SerialTransport console_;
    SerialTransport scoreboard_;
    SerialTransport ledBoard_;
    ScopedLineTransport useConsole_;
    ScopedLineTransport useScoreboard_;
    ScopedLineTransport useLedBoard_;
};

} // namespace live
