#pragma once
// Scoreboard layout files (DEN + layout name + .ini): 99 records of four items, one per
// composed field, loaded into one screen's row of the program-wide layout arrays.

#include <QString>

#include <vector>

namespace live {

struct DenLayoutRecord {
    short flag = 1; // 0 = the field is placed on this screen
    QString position; // column (2 digits) then row (2 digits)
    short width = 0;
    QString text;
};

constexpr int kDenLayoutFields = 99;

// The whole records of a layout text, in order, up to the first item that cannot be read
// or the 99th record. Items are separated by commas or line ends; leading blanks are
// skipped; a double-quoted item ends at the next double quote and may hold commas.
std::vector<DenLayoutRecord> parseDenLayout(const QString& text);

// True for a layout name: two digits and a letter ("17H").
bool isDenLayoutName(const QString& name);

// Fields 1 to 99 of screen 0 or 1 unplaced: flag 1, no position, width 0, no text.
void resetDenLayoutScreen(int screen);

// Resets fields 1 to 99 of screen 0 or 1 to unplaced, then stores the records read from
// the file. A missing or unreadable file leaves the screen reset and is not created.
void SUB_DenLayoutRead(const QString& filePath, int screen);

} // namespace live
