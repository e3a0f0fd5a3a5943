#pragma once
// The event board's four outputs (screen images of 11 x 21 and 10 x 34 characters, the
// framed page, the field stream), formed from screen 0 of the field table by the layout
// tables, and the request that clears the board or sends the composed page.
#include "board/event_board.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>

namespace board {

enum BoardRequest { kClearBoard = 0, kSendPage = 1 };

// How an output reaches the board. exchange sends it and checks the reply, reporting a
// failure to the operator itself; frameCheck gives the five-character check text of a
// framed page's head, lines and ETX.
struct BoardLink {
    std::function<bool(const QByteArray& output)> exchange;
    std::function<QByteArray(const QByteArray& framed)> frameCheck;
};

// lineCount lines of width blanks with fields 1 to 60 of screen 0 that the layout shows
// written at their positions, cut to their widths and to the line.
QStringList placedLines(const FieldTable& fields, int lineCount, int width);

QByteArray screenImage21(const FieldTable& fields);
// Request 1 marks the page with "P" at line 2, column 1.
QByteArray screenImage34(const FieldTable& fields, int request);
// STX "V" DC1 "0000", 11 lines of 32 characters, ETX and the check text.
QByteArray framedPage(const FieldTable& fields, const BoardLink& link);
// Request 0: DC4 alone. Request 1: for each field 1 to 62 that the layout shows, the
// separator (DC3 when the Delimiter setting says so, else DC1), its position and its
// text fitted to its width in bytes.
QByteArray fieldStream(const FieldTable& fields, int request);

// The output of the protocol DenkoMode (2, 3, 4, any other value the stream).
QByteArray boardOutput(int denkoMode, const FieldTable& fields, int request, const BoardLink& link);

// One request to the board while the scoreboard is in use: request 0 first blanks the
// shown fields of screen 0. Lowers stopFlag, and raises it when the board fails. With the
// scoreboard not in use nothing happens, the flag included.
void boardRequest(int denkoMode, FieldTable& fields, int request, const BoardLink& link, bool& stopFlag);

} // namespace board
