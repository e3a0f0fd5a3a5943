#pragma once
// Results saved into the fixture meet for the result reports: an individual event over two
// heats (ties across heats, a disqualification, an open swim, a lane without a time), a relay
// heat (a tie, a team disqualified on its first leg, a leg without a swimmer) and the laps
// of every 50 m.

#include <QString>

namespace reports::test {

// The fixture meet's extra lines: results of events 1 (100 m free) and 3 (400 m relay), with
// the lap setting "automatic" and touch pads at both ends of a long course.
QString resultSql();

// 60 running times every `step` seconds, as the three lap fields of a lane, quoted for SQL.
QString lapFields(int step);

// The dump with every print time "yyyy/mm/dd hh:nn" replaced by a fixed mark.
QString withoutPrintTime(QString dump);

} // namespace reports::test
