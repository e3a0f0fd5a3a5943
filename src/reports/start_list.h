#pragma once
// The one entry through which every screen prints a start list: one heat or every heat
// (heat 0) of an event, individual or relay, on the screen's report control. The screen
// chooses printer or preview beforehand.

#include "common/db_procedure.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace report {
class ReportControl;
}

// Result codes of the entry; callers show their own message for any code but Printed.
enum StartListResult : short {
    kStartPrinted = 0,
    kStartEmptyArgument = 1, // the event or the heat is empty
    kStartBadArgument = 2,   // the event is not 1-3 digits, or the heat not 1-2 digits
    kStartNoEvent = 3,       // the programme has not exactly one row for the event
    kStartNoHeat = 4,        // the heat exceeds the event's heats
    kStartFailed = 5,        // heading, fill or print failed, or the stroke is unknown
};

short スタートリスト印刷種目セット(report::ReportControl& control, const QVariant& vEvent,
                                   const QVariant& vHeat, short nYosenNo);

// Template choice, formulas, fill and print of an individual event.
bool FNC_StartKojinPrt(report::ReportControl& control, const QVariant& vEvent, const QVariant& vHeat,
                       const QString& sRound, short nYosenNo);

// The class-grouped mode: both Paralympics keys of SWIM.INI (of the program folder, or the
// file given) hold a text other than "False" and the empty text.
bool startListClassMode();
bool startListClassMode(const QString& iniPath);

namespace reports {
struct StartRequest;
class WorkTable;
} // namespace reports

// Runs a start-list fill under its handler (title "スタートリスト"): opens the work table
// (step 1, whose message names `sourceData`), lets `fill` write the rows (step 2, the work
// table) and commits them. False after a reported error; nothing of the fill stays then.
bool runStartFill(const QString& sourceData, const QVariant& vEvent, const QVariant& vHeat, short nLanes,
                  const std::function<void(const reports::StartRequest&, reports::WorkTable&)>& fill);
