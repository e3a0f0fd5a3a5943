/*
 * Binds the event board's two link functions to the scoreboard line's own send and check-value
 * routines.
 */
#include "board/event_board_link.h"

#include "board/board_line.h"

namespace board {

BoardLink scoreboardLineLink()
{
    BoardLink link;
    link.exchange = [](const QByteArray& output) { return sendToBoard(output); };
    link.frameCheck = [](const QByteArray& framed) { return frameCheckValue(framed).toLatin1(); };
    return link;
}

} // namespace board
