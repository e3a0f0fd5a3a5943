#pragma once
// The 選手マスター and エントリー rows a partner swimmer record and its entry records become.

#include "exchange/kdw_records.h"
#include "swimmers/swimmer_record.h"

namespace exchange {

swimmers::TSenshuRecord swimmerRow(const FixedRecord& swimmer, int newNumber, int currentYear);
swimmers::TEntryRecord entryRow(const FixedRecord& entry, int newNumber, int sexCode);

} // namespace exchange
