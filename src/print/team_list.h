#pragma once
// The relay-team list: the joined rows of the team register copied into the work table
// チーム印刷 of PRINT.MDB with the list's text conversions, and the two heading formulas of
// its template "チーム一覧印刷.rpt".

#include "reports/source_row.h"

#include <QString>

namespace print {

enum class TeamOrder { ByNumber, ByReading };

// The order and, in number order, the team numbers first..last.
struct TeamListRange {
    TeamOrder order = TeamOrder::ByNumber;
    int first = 0;
    int last = 9999;
};

// True when the meet prints registered organisations (大会設定.団体名 = 2) rather than
// member bodies.
bool teamListUsesOrganisations();

// Rows of the team register, read without locking the table against other terminals.
int countRegisteredTeams();

// "（チームNO.順）" or "（ヨミガナ順）".
QString teamOrderText(TeamOrder order);

// One work-table row (columns 1..13) of a joined team row.
reports::WorkRow teamListRow(const reports::SourceRow& team, int counter, bool organisations,
                             const QString& orderText, const QString& printTime);

// Empties チーム印刷 and fills it with the teams of the range in one transaction; the number
// of rows written. Database errors are thrown, the table then left as it was.
int fillTeamList(const TeamListRange& range, bool organisations, const QString& printTime);

// The template's formulas: the organisation heading and the class heading.
QString teamListDanFormula(bool organisations);
QString teamListClassFormula(bool classes);

} // namespace print
