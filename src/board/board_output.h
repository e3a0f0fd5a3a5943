#pragma once
// The scoreboard pages of both heat screens, in the format the board mode chooses:
// 2 the 21-column screen image, 3 the 34-column image with its page marker, 4 the line
// frame, any other the field stream. Page types: 0 clear, 1 introduction, 2 results,
// 3 in-race. Nothing happens unless the scoreboard is in use (gDenkoUse).
//
// On the line: a screen image goes as its lines in order, each line's CP932 bytes followed
// by CR LF; a line frame goes as one piece, its parts following one another with nothing
// between them; the field stream sends each clear content and each field content as one
// piece (DC4 alone, or the fields, each led by its delimiter and its 4-character position).

#include "board/board_fields.h"

#include <QByteArray>
#include <QStringList>

namespace board {

// Where the two screens' routines differ.
struct BoardScreenOptions {
    bool online = false; // the online heat screen rather than the heat scoreboard screen
};

// The lines of a screen image of screen 0: width characters by lineCount lines, each placed
// field cut to its layout width in characters. Positions outside the image are clipped.
// Online type 1 on the 34-column image places fields 57 and 58 one column further left.
QStringList boardImageLines(const BoardFields& fields, int width, int lineCount, bool cutNames,
                            int columnShiftFor5758);

// The field content of a screen: for each placed field 1 to 62 the delimiter, its position
// as stored and its text cut or padded to its width in bytes.
QByteArray boardFieldBlock(const BoardFields& fields, int screen, char delimiter);

// Composes the page and sends it; a failed output shows its message. Types a routine does
// not carry out for the screen do nothing.
void sendBoardPage(const BoardHeat& heat, short boardMode, short pageType, const BoardScreenOptions& screen);

} // namespace board
