#pragma once
// The entry list by swimmer: one row of the work table エントリー一覧 per swimmer (per run of
// entries of one swimmer number, men first), with up to ten individual entry cells, printed
// through "一覧エントリー.rpt".

#include "reports/source_row.h"

#include <QString>

#include <vector>

namespace print {

// An entry cell: stroke code, class (blanks without class division), distance, time.
QString entryCell(const reports::SourceRow& entry, bool classDivision);

// Which affiliation (1 to 3) a swimmer's list line shows; 0 for none.
int listedAffiliation(int mainAffiliation, int meetSetting);

// The work rows of the entries of swimmers first..last (relays left out), read in one pass
// over エントリー and a batch at a time over 選手マスター. A null in an entry or swimmer number,
// sex or class cannot be converted: throws.
std::vector<reports::WorkRow> swimmerEntryRows(int first, int last, int meetSetting, bool classDivision,
                                               const QString& printTime);

// Empties エントリー一覧 and writes the rows in one transaction.
void writeSwimmerEntryList(const std::vector<reports::WorkRow>& rows);

} // namespace print
