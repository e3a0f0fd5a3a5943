#pragma once
// The event result report: the ranked results of one event over all of its heats, or of one
// class within it, for individual and relay events, through 種目別結果印刷. One row per seat
// that carries a result, in result order (status, goal, heat, lane); places count over the
// whole selection. Column positions are 0-based.

#include "reports/row_fields.h"

#include <map>
#include <vector>

namespace report {
class ReportControl;
}

// Result codes of the event-result entry; callers show their own message for any code but
// Printed.
enum EventResultCode : short {
    kEventPrinted = 0,
    kEventEmptyArgument = 1, // the event is empty
    kEventBadArgument = 2,   // the event is not 1-3 digits, or the class not 1-2 digits
    kEventNoEvent = 3,       // the programme has not exactly one row for the event
    kEventNoHeading = 4,     // the heading was not loaded
    kEventFailed = 5,        // no layout, no results, a failed fill or print, or a stroke outside the seven
};

// vClass blank, 0, -1 or not a number: the whole event.
short 種目別競技結果種目セット(report::ReportControl& control, const QVariant& vEvent, const QVariant& vClass);

namespace reports {

inline const QString kEventResultTable = QStringLiteral("種目別結果印刷");

// The seats of the event (class 0: every class) that carry a result, in result order.
std::vector<MapRow> individualEventResults(int event, int classNo);
std::vector<MapRow> relayEventResults(int event, int classNo);

// The work rows; `firstLegs` holds the relays' first-leg swimmers by number.
std::vector<WorkRow> individualEventRows(const std::vector<MapRow>& results, int layout,
                                         const MemberBodyLookup& memberBody = {});
std::vector<WorkRow> relayEventRows(const std::vector<MapRow>& results, const std::map<int, MapRow>& firstLegs,
                                    int layout);

// "(", the name (whole, at least 12 bytes), four blanks, ")"; with a school, its first two
// bytes and the year in place of the last three blanks (bytes 15 to 17 after a short name).
QString firstLegText(const SourceRow& swimmer);

} // namespace reports

bool FNC_PrtShumokuKojinSet(const QVariant& vEvent, int classNo, short nLayout);
bool FNC_PrtShumokuRelaySet(const QVariant& vEvent, int classNo, short nLayout);
