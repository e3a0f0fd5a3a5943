#pragma once
// The meet-settings sheet: every setting of the open meet read into one plain value, then
// drawn from it on the printer in millimetres, a settings page and, with class division,
// class pages of two halves of 60 lines.

#include "platform/printer/printer.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace print {

struct SheetRecordName {
    QString name, kana, target; // target: the text printed for `対象`
};

struct SheetLane {
    QString box;     // the lane box as stored
    bool seedingUse; // heat seeding may use the lane
};

struct SheetClass {
    int number;
    QString name;
};

struct MeetSettingsSheet {
    QString meetName1, meetName2, venue, firstDay, lastDay;
    QString poolText, touchPadText;
    int lanesPreliminaries = 0, lanesTimedFinals = 0, lanesFinals = 0;
    QStringList printValues;                  // the values of the print block, in its order
    std::vector<SheetRecordName> recordNames; // the general priority list, 1 to 10
    int minimumPerHeat = 0;
    std::vector<SheetLane> lanes; // lanes 1 to 10
    bool classDivision = false;
    QStringList remarks;             // the four lines, only when switched on for printing
    std::vector<SheetClass> classes; // 0 < number <= 99, in number order
};

// Reads the sheet from swgene::gDB, setting gTaishoNo to the table being read (1 settings,
// 2 record names, 3 lane boxes, 4 classes). Fewer than ten record names or lane boxes, or
// class division without classes, raise the engine's no-current-record error.
MeetSettingsSheet readMeetSettingsSheet();

// Reads and draws the sheet as one document; false when a database error stopped it, which
// has then been shown under the title and the document discarded.
bool printMeetSettingsSheet(printer::Printer& prt, const QString& title, const QString& printTime);

} // namespace print
