#pragma once
// The swimmer master list: one row of the work table 選手マスター一覧 per registered swimmer
// of a number range, printed through "一覧マスター選手.rpt".

#include "reports/source_row.h"

#include <QHash>
#include <QString>

namespace print {

// The names the list looks up by number, read once per run.
struct SwimmerListNames {
    QHash<int, QString> memberBodies;   // 加盟団体, 6 bytes; a number with several rows is left out
    QHash<int, QString> organisations;  // 団体, 6 bytes
    bool noOrganisations = true;        // 団体 has no row: every organisation name is empty

    static SwimmerListNames read();
    QString memberBody(int number) const;   // 6 blanks when unknown
    QString organisation(int number) const; // 6 blanks when unknown, "" when 団体 is empty
};

// One work-table row (columns 1..16) of a 選手マスター row. `firstDay` is the meet's first
// day, for the age. A null sex or main affiliation cannot be converted: throws.
reports::WorkRow swimmerListRow(const reports::SourceRow& swimmer, int counter, const QString& firstDay,
                                const QString& printTime, const SwimmerListNames& names);

// Empties 選手マスター一覧 and fills it with the swimmers first..last in one transaction; the
// number of rows. Errors are thrown, the table then left empty.
int fillSwimmerList(int first, int last, const QString& firstDay, const QString& printTime);

// The swimmer number right-aligned in 5 characters (its last 5 digits).
QString swimmerNumberColumn(int number);

} // namespace print
