/*
 * Forms the event board's output for each protocol and sends it through a BoardLink. boardRequest
 * is the entry: it blanks the fields for a clear, has boardOutput choose the format by mode, and
 * turns a failed exchange into the stop flag. The image and framed formats share placedLines,
 * while the stream walks the layout tables itself.
 */
#include "board/event_board_output.h"

#include "board/board_line.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/swgene.h"
#include "platform/sjis/cp932.h"
#include "platform/sjis/width_conversion.h"

namespace board {

namespace {

// The lines run together with no line ends between them.
QByteArray joined(const QStringList& lines)
{
    return sjis::toCp932(lines.join(QString()));
}

char separator()
{
    // The setting is converted to half width and upper case first, so a full-width or lower-case
    // "dc3" also selects DC3.
    return sjis::toHalfWidth(swgene::gDelimiter).toUpper() == QLatin1String("DC3") ? kDc3 : kDc1;
}

} // namespace

QStringList placedLines(const FieldTable& fields, int lineCount, int width)
{
    QStringList lines;
    for (int i = 0; i < lineCount; ++i)
        lines << QString(width, QLatin1Char(' '));
    for (size_t n = 1; n <= 60; ++n) {
        if (swgene::gDenFlg[0][n] != 0)
            continue;
        const QString& pos = swgene::gDenPos[0][n];
        const int column = FNC_StrToInt(pos.left(2));
        const int row = FNC_StrToInt(pos.mid(2, 2));
        if (row < 1 || row > lineCount || column < 1 || column > width)
            continue; // a position off the image places nothing
        QString& line = lines[row - 1];
        // Cut first to the field's width, then to the room left: from column 20 of 21 only 21 - 20
        // + 1 = 2 characters remain. The replacement swaps equal lengths, so the line keeps its
        // width.
        const QString text = fields[0][n].left(swgene::gDenWidth[0][n]).left(width - column + 1);
        line.replace(column - 1, text.size(), text);
    }
    return lines;
}

QByteArray screenImage21(const FieldTable& fields)
{
    return joined(placedLines(fields, 11, 21));
}

QByteArray screenImage34(const FieldTable& fields, int request)
{
    QStringList lines = placedLines(fields, 10, 34);
    if (request == kSendPage)
        lines[1][0] = QLatin1Char('P');
    return joined(lines);
}

QByteArray framedPage(const FieldTable& fields, const BoardLink& link)
{
    QByteArray framed = QByteArray(1, kStx) + "V" + QByteArray(1, kDc1) + "0000";
    framed += joined(placedLines(fields, 11, 32));
    framed += kEtx;
    // The check text is worked out over everything from STX to ETX, so it can only be added once
    // the ETX is in place.
    return framed + link.frameCheck(framed);
}

QByteArray fieldStream(const FieldTable& fields, int request)
{
    if (request == kClearBoard)
        return QByteArray(1, kDc4);
    QByteArray block;
    for (size_t n = 1; n <= 62; ++n) {
        if (swgene::gDenFlg[0][n] != 0)
            continue;
        block += separator();
        block += sjis::toCp932(swgene::gDenPos[0][n] + FNC_ByteMid(fields[0][n], 1, swgene::gDenWidth[0][n]));
    }
    return block;
}

QByteArray boardOutput(int denkoMode, const FieldTable& fields, int request, const BoardLink& link)
{
    switch (denkoMode) {
    case 2:
        return screenImage21(fields);
    case 3:
        return screenImage34(fields, request);
    case 4:
        return framedPage(fields, link);
    default:
        return fieldStream(fields, request);
    }
}

void boardRequest(int denkoMode, FieldTable& fields, int request, const BoardLink& link, bool& stopFlag)
{
    if (!swgene::gDenkoUse)
        return;
    stopFlag = false;
    // An unknown request sends nothing, but the flag has already been lowered.
    if (request != kClearBoard && request != kSendPage)
        return;
    // The image and framed formats clear the board by sending blanks, so the fields must be
    // emptied before the output is formed.
    if (request == kClearBoard)
        clearBoardFields(fields, 0);
    if (!link.exchange(boardOutput(denkoMode, fields, request, link)))
        stopFlag = true;
}

} // namespace board
