#pragma once
// Results saved into the fixture meet for the result reports: an individual event over two
// heats (ties across heats, a disqualification, an open swim, a lane without a time), a relay
// heat (a tie, a team disqualified on its first leg, a leg without a swimmer) and the laps
// of every 50 m.

#include "report_meet.h"

#include <QString>

#include <functional>
#include <vector>

namespace reports::test {

// The fixture meet's extra lines: results of events 1 (100 m free) and 3 (400 m relay), with
// the lap setting "automatic" and touch pads at both ends of a long course.
QString resultSql();

// 60 running times every `step` seconds, as the three lap fields of a lane, quoted for SQL.
QString lapFields(int step);

// What one call of a result entry gave: its code, the template it chose and the rows each
// print read from the work table.
struct Printed {
    short code = -1;
    QString templateName;
    std::vector<report::RowTable> tables;
};
// Calls the entry on a capturing control (`refuse`: the print fails once it read the rows).
Printed capturePrint(const std::function<short(report::ReportControl&)>& entry, bool refuse = false);

// The dump with every print time "yyyy/mm/dd hh:nn" replaced by a fixed mark.
QString withoutPrintTime(QString dump);

} // namespace reports::test
