#pragma once
// The printed list of the standard-time qualifiers: one line per number and category with
// its best staged time, completed from the registers, in the work table 標準突破者印刷.

#include <QString>

#include <functional>

namespace dao {
class Database;
}
namespace report {
class ReportControl;
}

namespace records {

// Empties 標準突破者印刷 and writes the list's lines from ＫＤＷＳＹＳ出 of `temp`, reading
// the registers and the settings row of `meet`; the number of lines. Throws dao::DaoError.
int fillQualifierList(dao::Database& temp, dao::Database& print, dao::Database& meet,
                      const std::function<void(int value, int maximum)>& progress);

// The five formulas of the list: the time of day, the precision and the meet names (typed
// values: a name holding a double quote prints as written).
void setQualifierFormulas(report::ReportControl& control, bool tenths, dao::Database& meet);

} // namespace records
