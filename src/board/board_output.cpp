/*
 * Turns a heat into the bytes of a scoreboard page and sends them. sendBoardPage filters the page
 * types by board mode and picks one of three routes, each of which composes numbered fields, sets
 * them out by the gDen layout tables, converts them to CP932 and passes them to sendToBoard. The
 * image and frame routes use screen 0 only, while the stream route can run over two screens,
 * clearing each one before filling it.
 */
#include "board/board_output.h"

#include "board/board_line.h"
#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/swgene.h"
#include "common/wait.h"
#include "platform/sjis/cp932.h"

#include <initializer_list>

namespace board {

namespace {

constexpr float kScreenPauseSeconds = 4.0f;

bool carries(std::initializer_list<short> types, short type)
{
    for (short t : types) {
        if (t == type)
            return true;
    }
    return false;
}

// Type 3 is composed with the same composer mode as type 1. The callers keep the original page
// type, because name cutting and the page marker still depend on it.
int composerMode(short pageType)
{
    return pageType == 3 ? 1 : pageType;
}

// The last line gets its CR LF too, so 11 lines of 21 single-byte characters make 11 x 23 = 253
// bytes.
QByteArray imageContent(const QStringList& lines)
{
    QByteArray content;
    for (const QString& line : lines)
        content += sjis::toCp932(line) + "\r\n";
    return content;
}

// Places one text on a line from a 1-based column, as far as the line reaches.
void overwrite(QString& line, int column, const QString& text)
{
    // Text past the right edge is dropped and the line keeps its length: at column 20 of a
    // 21-character line only two characters are written.
    for (int i = 0; i < text.size() && column - 1 + i < line.size(); ++i)
        line[column - 1 + i] = text[i];
}

void sendImage(const BoardHeat& heat, short boardMode, short pageType, bool online, int width, int lineCount)
{
    BoardFields fields;
    composeBoardFields(fields, heat, 0, composerMode(pageType), boardMode, ComposerOptions{online});
    const bool cutNames = width == 21 && (pageType == 2 || pageType == 3);
    const int shift = width == 34 && online && pageType == 1 ? 1 : 0;
    QStringList lines = boardImageLines(fields, width, lineCount, cutNames, shift);
    // The marker goes in after the fields, so it replaces whatever they put at row 2, column 1.
    // Page type 0 gets no marker.
    if (width == 34 && (pageType == 1 || pageType == 2))
        lines[1][0] = pageType == 1 ? QLatin1Char('L') : QLatin1Char('P');
    sendToBoard(imageContent(lines));
}

void sendFrame(const BoardHeat& heat, short boardMode, short pageType, bool online)
{
    BoardFields fields;
    const int flag13 = composeBoardFields(fields, heat, 0, composerMode(pageType), boardMode, ComposerOptions{online});
    const QStringList lines = boardImageLines(fields, flag13 == 1 ? 16 : 32, 11, false, 0);
    // Column code "16" needs both the pattern "13R13R" and the composer's flag. The flag alone
    // narrows the image to 16 columns but leaves the code at "00".
    const QString columnCode = swgene::gDenPtn[1] == QLatin1String("13R13R") && flag13 == 1 ? QStringLiteral("16")
                                                                                         : QStringLiteral("00");
    sendToBoard(lineFrame(lines, columnCode));
}

// The clear content of a screen: DC4 alone, or on a "13" layout every placed field blank.
bool sendClear(const BoardHeat& heat, short boardMode, int screen, bool online, char delimiter)
{
    BoardFields fields;
    const int flag13 = composeBoardFields(fields, heat, screen, 0, boardMode, ComposerOptions{online});
    return sendToBoard(flag13 == 1 ? boardFieldBlock(fields, screen, delimiter) : QByteArray(1, kDc4));
}

void sendStream(const BoardHeat& heat, short boardMode, short pageType, bool online)
{
    const char delimiter = swgene::gDelimiter == QLatin1String("DC3") ? kDc3 : kDc1;
    const QString pattern = swgene::gDenPtn[1];
    // The pattern holds two three-character halves, one per screen. Equal halves such as "12F12F"
    // mean a single screen, so last stays 0; "17H18F" gives last = 1.
    int last = pattern.left(3) != pattern.mid(3, 3) ? 1 : 0;
    if (pageType == 0) {
        sendClear(heat, boardMode, 0, online, delimiter);
        return;
    }
    int first = 0;
    // With this pair each half has its own page type: type 1 goes to screen 0 alone and type 2 to
    // screen 1 alone. For type 2, first = last = 1, so the heat board pauses afterwards and the
    // online screen does not.
    const bool halfAndFull = pattern.left(3) == QLatin1String("17H") && pattern.mid(3, 3) == QLatin1String("18F");
    if (halfAndFull && pageType == 1)
        last = 0;
    if (halfAndFull && pageType == 2)
        first = last = 1;
    // The heat board pauses after every screen whenever the last screen is the second; the
    // online screen only between the two screens of a two-screen page.
    const bool pause = online ? first == 0 && last == 1 : last > 0;
    for (int screen = first; screen <= last; ++screen) {
        // A failed clear or send ends the page at once, so no later screen is tried and no pause
        // is spent on a board that did not take the output.
        if (!sendClear(heat, boardMode, screen, online, delimiter))
            return;
        BoardFields fields;
        composeBoardFields(fields, heat, screen, composerMode(pageType), boardMode, ComposerOptions{online});
        if (!sendToBoard(boardFieldBlock(fields, screen, delimiter)))
            return;
        if (pause)
            SUB_WaitBusy(float(kScreenPauseSeconds));
    }
}

} // namespace

QStringList boardImageLines(const BoardFields& fields, int width, int lineCount, bool cutNames,
                            int columnShiftFor5758)
{
    QStringList lines(lineCount, QString(width, QLatin1Char(' ')));
    // Fields go in by ascending number, so where two overlap the higher number wins.
    for (int i = 1; i <= 60; ++i) {
        if (swgene::gDenFlg[0][i] != 0)
            continue;
        // QString::left returns the whole text for a negative count, so the width is held at 0 or
        // above to make such a field empty instead.
        QString text = fields[0][i].left(std::max<int>(0, swgene::gDenWidth[0][i]));
        // A position is two digits of column followed by two of row: "0502" is column 5, row 2.
        const QString position = swgene::gDenPos[0][i];
        int column = FNC_StrToInt(position.left(2));
        const int row = FNC_StrToInt(position.mid(2, 2));
        if (cutNames && i >= 31 && i <= 40)
            text = text.left(7);
        if (i == 57 || i == 58)
            column -= columnShiftFor5758;
        if (column < 1 || row < 1 || row > lineCount)
            continue; // outside the image: clipped
        overwrite(lines[row - 1], column, text);
    }
    return lines;
}

// Widths count bytes here but characters in boardImageLines, so a double-byte character uses two
// of them. Fields 61 and 62 go out only by this route, since the images stop at 60.
QByteArray boardFieldBlock(const BoardFields& fields, int screen, char delimiter)
{
    QByteArray block;
    for (int i = 1; i <= 62; ++i) {
        if (swgene::gDenFlg[screen][i] != 0)
            continue;
        block += delimiter;
        block += sjis::toCp932(swgene::gDenPos[screen][i]);
        block += sjis::toCp932(FNC_ByteMid(fields[screen][i], 1, swgene::gDenWidth[screen][i]));
    }
    return block;
}

void sendBoardPage(const BoardHeat& heat, short boardMode, short pageType, const BoardScreenOptions& screen)
{
    if (!swgene::gDenkoUse)
        return;
    const bool online = screen.online;
    switch (boardMode) {
    case 2:
        // On this image the online screen also carries types 1 and 3; the heat scoreboard has only
        // the clear and the results.
        if (carries(online ? std::initializer_list<short>{0, 1, 2, 3} : std::initializer_list<short>{0, 2}, pageType))
            sendImage(heat, boardMode, pageType, online, 21, 11);
        break;
    case 3:
        if (carries({0, 1, 2}, pageType))
            sendImage(heat, boardMode, pageType, online, 34, 10);
        break;
    case 4:
        if (carries({0, 1, 2, 3}, pageType))
            sendFrame(heat, boardMode, pageType, online);
        break;
    default:
        if (carries({0, 1, 2}, pageType))
            sendStream(heat, boardMode, pageType, online);
        break;
    }
}

} // namespace board
