#pragma once
// The one entry through which every screen prints the results of one heat: individual or
// relay, on the screen's report control, with the template the layout code chooses. The
// screen chooses printer or preview beforehand.

#include <QString>
#include <QVariant>

namespace report {
class ReportControl;
}

// Result codes of the heat-result entry; callers show their own message for any code but
// Printed.
enum HeatResultCode : short {
    kHeatPrinted = 0,
    kHeatEmptyArgument = 1, // the event or the heat is empty
    kHeatBadArgument = 2,   // the event is not 1-3 digits, or the heat not 1-2 digits
    kHeatNoEvent = 3,       // the programme has not exactly one row for the event
    kHeatNoHeat = 4,        // heat 0, or beyond the event's heats
    kHeatNoHeading = 5,     // the heading was not loaded
    kHeatFailed = 6,        // no layout, no rows, a failed fill or print, or a stroke outside the seven
};

short 組別競技結果種目セット(report::ReportControl& control, const QVariant& vEvent, const QVariant& vHeat);

// Template kinds of the layout code (0 for code 0): individual 1 results only, 2 one lap
// line, 3 two, 4 four, 5 eight; relay 1 results only, 2 one lap line, 3 two.
int individualTemplateKind(int layout);
int relayTemplateKind(int layout);

// The template of a kind in the report folder; other kinds leave the control unchanged.
void SUB_PrtKojinRptSet(report::ReportControl& control, int nKind);
void SUB_PrtRelayRptSet(report::ReportControl& control, int nKind);

// Layout, template, fill and print of one heat; false when nothing was printed.
bool FNC_PrtKumiKojin(report::ReportControl& control, const QVariant& vEvent, const QVariant& vHeat);
bool FNC_PrtKumiRelay(report::ReportControl& control, const QVariant& vEvent, const QVariant& vHeat);
