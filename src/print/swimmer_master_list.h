#pragma once
// The swimmer master list: one row of the work table 選手マスター一覧 per registered swimmer
// of a number range, printed through "一覧マスター選手.rpt".

#include <QByteArray>
#include <QHash>
#include <QString>

#include <string>

namespace print {

// The names the list looks up by number, read once per run, as UTF-8.
struct SwimmerListNames {
    QHash<int, QByteArray> memberBodies;  // 加盟団体, 6 bytes; a number with several rows is left out
    QHash<int, QByteArray> organisations; // 団体, 6 bytes
    bool noOrganisations = true;          // 団体 has no row: every organisation name is empty

    static SwimmerListNames read();
    QByteArray memberBody(int number) const;   // 6 blanks when unknown
    QByteArray organisation(int number) const; // 6 blanks when unknown, "" when 団体 is empty
};

// Empties 選手マスター一覧 and fills it with the swimmers first..last in one transaction; the
// number of rows. `firstDay` is the meet's first day, for the age. A null sex or main
// affiliation cannot be converted: the run stops there. Errors are thrown, the table then
// left as it was.
int fillSwimmerList(int first, int last, const QString& firstDay, const QString& printTime);

// The swimmer number right-aligned in 5 characters (its last 5 digits).
QString swimmerNumberColumn(int number);
void appendSwimmerNumberColumn(std::string& out, int number);

} // namespace print
