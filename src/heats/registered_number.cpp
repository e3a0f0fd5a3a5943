/*
 * Looks up which of a list of numbers exist in the team or swimmer master, with one query whose
 * placeholders match the bound values one to one.
 */
#include "heats/registered_number.h"

#include "platform/dao/database.h"

#include <QStringList>

namespace heats {

std::set<int> registeredAmong(dao::Database& db, const std::vector<int>& numbers, bool teams)
{
    std::set<int> registered;
    // An empty list would give `IN ()`, which is not valid SQL, so it is answered without a query.
    if (numbers.empty())
        return registered;
    QStringList marks;
    QVariantList values;
    for (int number : numbers) {
        marks << QStringLiteral("?");
        values << number;
    }
    dao::RowReader rows = db.readRows((teams ? QStringLiteral("SELECT チーム番号 FROM チームマスター WHERE チーム番号 IN (%1)")
                                             : QStringLiteral("SELECT 選手番号 FROM 選手マスター WHERE 選手番号 IN (%1)"))
                                          .arg(marks.join(QLatin1Char(','))),
                                      values);
    while (rows.next())
        registered.insert(rows.value(0).toInt());
    return registered;
}

} // namespace heats
