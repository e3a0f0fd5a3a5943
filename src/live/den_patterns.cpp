/*
 * Switches a scoreboard between layout modes and remembers the choice. The board's table turns a
 * mode into a six-character code, which is stored in the pattern file and in gDenPtn, and whose
 * halves name the layouts for the two screens. Writing a pattern also loads its layouts; reading
 * one does not, so a caller that only reads must call loadDenPatternLayouts itself.
 */
#include "live/den_patterns.h"

#include "common/profile.h"
#include "common/swgene.h"
#include "live/den_layout.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace live {

namespace {

QString inProgramFolder(const QString& fileName)
{
    return QDir(programFolder()).filePath(fileName);
}

std::vector<std::pair<short, QString>> heatModes(const QString& mode11Code)
{
    // Modes 8 to 10 have no entry, so denPatternCode gives an empty code for them.
    return {{0, QStringLiteral("11F11F")}, {1, QStringLiteral("14F14F")}, {2, QStringLiteral("13L13L")},
            {3, QStringLiteral("13R13R")}, {4, QStringLiteral("15F15F")}, {5, QStringLiteral("18F18F")},
            {6, QStringLiteral("17H17H")}, {7, QStringLiteral("17H18F")}, {11, mode11Code}};
}

void loadScreen(const QString& layoutName, int screen)
{
    // The check keeps blank or malformed halves from becoming file names: a code of six blanks
    // resets screen 0 and opens nothing.
    if (isDenLayoutName(layoutName))
        SUB_DenLayoutRead(inProgramFolder(QStringLiteral("DEN") + layoutName + QStringLiteral(".ini")), screen);
    else
        resetDenLayoutScreen(screen); // nothing to open: the screen is left unplaced
}

} // namespace

const DenBoard& heatBoard(bool heatScoreboardScreen)
{
    // Both boards share denptn.ini and gDenPtn element 1, so a pattern written through one
    // replaces the other's; only the code of mode 11 differs. Being static, they stay valid behind
    // the returned reference.
    static const DenBoard chooser{QStringLiteral("denptn.ini"), QStringLiteral("11F11F"),
                                  heatModes(QStringLiteral("21F21F")), 1};
    static const DenBoard scoreboard{QStringLiteral("denptn.ini"), QStringLiteral("11F11F"),
                                     heatModes(QStringLiteral("22F22F")), 1};
    return heatScoreboardScreen ? scoreboard : chooser;
}

const DenBoard& eventBoard()
{
    static const DenBoard board{QStringLiteral("denptn2.ini"), QStringLiteral("12F12F"),
                                {{0, QStringLiteral("12F12F")}, {1, QStringLiteral("16F16F")},
                                 {2, QStringLiteral("19F19F")}, {3, QStringLiteral("23F23F")},
                                 {4, QStringLiteral("17H17H")}},
                                2};
    return board;
}

QString denPatternCode(const DenBoard& board, short mode)
{
    for (const auto& [m, code] : board.modes)
        if (m == mode)
            return code;
    return {};
}

short denModeOf(const DenBoard& board, const QString& code)
{
    for (const auto& [mode, c] : board.modes)
        if (c == code)
            return mode;
    // 0 is also a real mode in both tables, so a caller cannot tell an unknown code from mode 0 by
    // this result.
    return 0;
}

short SUB_DenPatternRead(const DenBoard& board, QString& patternCode)
{
    QFile file(inProgramFolder(board.patternFile));
    if (!file.exists()) {
        patternCode = board.defaultCode;
        return 0;
    }
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The first item of the first line: the line up to a comma, leading blanks skipped.
    const QString line = QString::fromLatin1(file.readLine()).section(QLatin1Char(','), 0, 0).trimmed();
    // Returns before anything is assigned, so the caller's code survives an empty first item.
    if (line.isEmpty())
        return 0;
    // The cut removes the padding that the writer puts straight after the code: 17H18F@@@...
    // becomes 17H18F. A code missing from the table is still kept here, although the mode returned
    // is then 0.
    patternCode = line.left(6);
    swgene::gDenPtn[board.patternIndex] = patternCode;
    return denModeOf(board, patternCode);
}

bool SUB_DenPatternWrite(const DenBoard& board, short mode, QString& patternCode)
{
    const QString code = denPatternCode(board, mode);
    // QSaveFile replaces the target only on commit, so a failed write leaves the earlier pattern
    // file in place.
    QSaveFile file(inProgramFolder(board.patternFile));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A six-character code makes a line of 6 + 250 + 2 = 258 bytes. It holds no comma, so the
    // reader takes the whole line as the first item.
    file.write(code.toLatin1() + QByteArray(250, '@') + "\r\n");
    if (!file.commit())
        return false;
    // Set only after the commit, so the code in memory does not run ahead of the file.
    patternCode = code;
    swgene::gDenPtn[board.patternIndex] = code;
    loadDenPatternLayouts(code);
    return true;
}

void loadDenPatternLayouts(const QString& code)
{
    loadScreen(code.left(3), 0);
    // For 17H18F, screen 0 gets DEN17H.ini and screen 1 gets DEN18F.ini. For 11F11F only screen 0
    // is loaded, and screen 1 keeps the fields it had.
    if (code.mid(3, 3) != code.left(3))
        loadScreen(code.mid(3, 3), 1);
}

void chooseDenLayoutMode(const DenBoard& board, short mode, QString& patternCode, int selectionNo)
{
    SUB_DenPatternWrite(board, mode, patternCode);
    short* chosen[] = {&swgene::gSelDen1, &swgene::gSelDen2, &swgene::gSelDen3};
    // Guards the array index below. With another number the pattern write has already been
    // attempted, but no last choice is kept.
    if (selectionNo < 1 || selectionNo > 3)
        return;
    *chosen[selectionNo - 1] = mode;
    QString folder;
    SetProfileEx(FNC_SwimIniPath(folder), QStringLiteral("Denko"), QStringLiteral("Sel_Den%1").arg(selectionNo),
                 QString::number(mode));
}

} // namespace live
