#pragma once
// The search panel of the heat sheets apart from its widgets: the statement of each search
// item with the typed text bound as a parameter (an apostrophe is searched for like any
// other character), and the result lines.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace dao {
class Database;
}

namespace heats {

// The items of the individual sheet; the relay sheet adds kTeamName and kTeamKana.
enum HeatSearchItem {
    kSearchName = 0, kSearchKana, kSearchBirthDate, kSearchAffiliation, kSearchAffiliationKana,
    kSearchFederation, kSearchOrganisation, kSearchCode, kSearchTeamName, kSearchTeamKana,
};
QStringList heatSearchItemTexts(bool relay);

struct HeatSearchStatement {
    QString sql;
    QVariantList params;
    bool teams = false; // the statement lists relay teams
};
// The statement for an item, the event's sex (3: either) and the typed text, matched from
// its start ("*" and "?" typed act as wildcards). Swimmers with main affiliation 4 are
// matched on the affiliation the meet uses (選手使用所属 1-3); with any other setting they
// are left out of the affiliation searches. On the relay sheet the member-body item
// searches the federation code alone.
HeatSearchStatement heatSearchStatement(int item, int sex, const QString& typed, int affiliationChoice, bool relay);

// Runs the statement; one result line per row in the statement's order. Database errors
// are thrown.
QStringList heatSearchLines(dao::Database& db, const HeatSearchStatement& statement);

} // namespace heats
