#pragma once
// The small LED board that shows the event being swum. Type 0 takes one framed command
// (STX ... ETX) and gives no reply; type 1 is a terminal-like board driven by escape
// sequences that answers each transmission with a reply code.

#include <QByteArray>
#include <QString>

#include <array>

class LineTransport;

namespace live {

// The event as the board titles need it (codes of the current event).
struct LedEvent {
    short number = 0;
    short sex = 0;
    short distance = 0;
    short stroke = 0;
    short round = 0;
    short heat = 0;
    short classNo = 0;
};

// The current event, read from swgene::gKyogiInfo.
LedEvent currentLedEvent();

// Type 0: mode 0 the 4-byte reset, mode 1 the 47-byte title frame, otherwise nothing.
QByteArray ledFrame0(short mode, const LedEvent& event);

// Type 1: the two title lines (code page 932). className is the class shown in line 1
// when the meet has class division; without it the line shows 12 blanks.
std::array<QByteArray, 2> ledTitleLines1(const LedEvent& event, bool classDivision,
                                         const QString& className);

// Type 1: what goes on the line for transmission number 1 or 2: its position code, then
// the text. Another number sends nothing (empty).
QByteArray ledTransmission1(int number, const QByteArray& text);

// Waits on the board's reply, for the line's reply wait at the most. The bytes before CR or
// LF, or all that came within the wait; empty when nothing came.
QByteArray readLedReply(LineTransport& line);

// Type 1 board's operation as the online heat screen calls it; shows its own messages.
void SUB_LedBoard1(short mode);
// Type 0 board's operation as the online heat screen calls it; shows its own messages.
void SUB_LedBoard0(short mode);

} // namespace live
