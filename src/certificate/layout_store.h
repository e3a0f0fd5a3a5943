#pragma once
// The certificate layouts in CRSYS.mdb: numbering, registration, the settings row, the
// layout lists, the decided layout and deletion. Plain functions over an open database;
// errors pass to the caller (a DbProcedure reports them).

#include "certificate/layout_format.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class DbProcedure;

namespace dao {
class Database;
} // namespace dao

namespace crs {

// 1 for an empty settings table, else the last row's number + 1 (numbers are handed out in
// ascending order, so after the highest layout is deleted its number is given again).
// Beyond 32767 the number cannot be formed: the overflow error (6).
short nextLayoutNumber(dao::Database& db);

// Writes the five rows of a new layout: its name and meet, its settings from the screen and
// the new-layout fonts, positions and flags. Each row is one step of the procedure.
struct NewLayout {
    short number = 0;
    QString name;
    short meetNo = 0;
    std::array<short, 4> ranks{};
    PrintSettings settings;
};
void insertLayout(dao::Database& db, DbProcedure& proc, const NewLayout& layout);

// The settings row of a layout as the fields show it (null numbers 0, null texts empty);
// nullopt when the layout has no row.
std::optional<PrintSettings> loadPrintSettings(dao::Database& db, short number);

// Rewrites the settings row of a layout; false when it has none (nothing is added).
bool storePrintSettings(dao::Database& db, DbProcedure& proc, short number,
                        const std::array<short, 4>& ranks, const PrintSettings& settings);

// The layouts of one meet (all meets for nullopt), in table order: number and name.
std::vector<std::pair<short, QString>> layoutsOf(dao::Database& db, std::optional<short> meetNo);

// The decided layout (全体フォント.決定); 0 when the table has no row or the value is null.
short decidedLayout(dao::Database& db);
// Writes the decided layout into the one row, adding the row when the table has none.
void decideLayout(dao::Database& db, short number);

// Renames a layout; false when it has no name row.
bool renameLayout(dao::Database& db, short number, const QString& name);
QString layoutName(dao::Database& db, short number);

// Removes the layout's rows from the five layout tables, and sets the decided layout back
// to 0 when it was this one, all in one transaction of the procedure: a table without a row
// for it is no failure; any error rolls the whole deletion back and passes to the caller.
void deleteLayout(dao::Database& db, DbProcedure& proc, short number);

} // namespace crs
