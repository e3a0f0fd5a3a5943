#pragma once
// The columns of one entry-list row: swimmer or team columns, print time, and the heading
// that every 50th row (0, 50, ...) carries.

#include "reports/entry_list.h"
#include "reports/source_row.h"

namespace reports {

class MemberBodyNames;

struct EntrySettings {
    int organisation = 0;        // 大会設定.団体名
    int school = 0;              // 大会設定.学校
    int affiliation = 0;         // 大会設定.選手使用所属
    int headingOrganisation = 0; // gSysd element 7
};

WorkRow swimmerEntryColumns(const SourceRow& src, const EntrySettings& settings, bool relayStroke,
                            MemberBodyNames& bodies);
WorkRow teamEntryColumns(const SourceRow& src, const EntrySettings& settings, MemberBodyNames& bodies);
// Heading columns 11 to 16 and 18 of a heading row.
void addEntryHeading(WorkRow& row, const EntryListRequest& request, int headingOrganisation);
// Entry time for the list: marks printable, a blank 8th place "･", "99:99.99" blank.
QString entryListTime(const QString& time);

} // namespace reports
