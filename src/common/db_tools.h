#pragma once
// Three small database procedures every subsystem uses.

#include <QString>

#include <cstdint>

namespace dao {
class Recordset;
}

// Rows of an open recordset: 0 when it has none, -1 when counting fails (more than
// 32767 rows among them). The current row is current again afterwards.
std::int16_t FNC_RecordCount(dao::Recordset& rs);

// Deletes every row of a table of the meet database (gDB) / the report work database
// (gPrintDB), all or none. No handler of their own: errors reach the caller's.
void SUB_MeetTableClear(const QString& sTable);
void SUB_PrintTableClear(const QString& sTable);
