#pragma once
// Scoreboard pattern files (denptn.ini for the heat board, denptn2.ini for the event
// board, in the program folder): the board's layout mode as a 6-character pattern code,
// two layout names of which the first is screen 0 and the second screen 1.

#include <QString>

#include <utility>
#include <vector>

namespace live {

struct DenBoard {
    QString patternFile;
    QString defaultCode;
    std::vector<std::pair<short, QString>> modes; // mode, pattern code
    int patternIndex;                             // element of swgene::gDenPtn
};

// The heat board as the online chooser (mode 11 "21F21F") or the heat scoreboard screen
// (mode 11 "22F22F") sees it.
const DenBoard& heatBoard(bool heatScoreboardScreen);
const DenBoard& eventBoard();

// The pattern code of a mode, empty for a mode not in the board's table.
QString denPatternCode(const DenBoard& board, short mode);
// The mode of a pattern code, 0 when none has it.
short denModeOf(const DenBoard& board, const QString& code);

// Reads the board's pattern file: its mode, with patternCode and the board's gDenPtn
// element set to the code read. A missing file gives 0 and the default code (gDenPtn
// kept); an empty or unreadable one gives 0 and changes nothing.
short SUB_DenPatternRead(const DenBoard& board, QString& patternCode);

// Writes the mode's code + 250 "@" + CR LF, then sets patternCode and gDenPtn and loads
// the code's layouts. False, with nothing changed, when the file cannot be written.
bool SUB_DenPatternWrite(const DenBoard& board, short mode, QString& patternCode);

// Loads screen 0 from the first layout name of the code and, when the second differs,
// screen 1 from it. A half that is no layout name (two digits and a letter) opens no
// file: its screen is left with every field unplaced.
void loadDenPatternLayouts(const QString& code);

// Mode choice of a layout combo: writes the pattern file, then keeps the mode as the
// screen's last choice (gSelDen1 to 3) and in SWIM.INI under Denko / Sel_Den1 to 3.
void chooseDenLayoutMode(const DenBoard& board, short mode, QString& patternCode, int selectionNo);

} // namespace live
