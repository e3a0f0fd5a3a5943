#pragma once
// The swimmer search apart from its screen: the pattern made of the typed text, one
// statement with the text bound as a parameter, and the result lines.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace dao {
class Database;
}

namespace swimmers {

// Search items 1 to 9 in the order of the item box.
enum SearchItem {
    kByName = 1, kByKana, kByBirthDate, kByAffiliation, kByAffiliationKana, kByFederationPrefix,
    kByOrganisation, kBySearchCode, kByNewFederationCode,
};
const QStringList& searchItemTexts();

// The pattern of a typed text ("*" for 全選択); `refused` for a leading "*" where the
// item is matched from its start (birth date, member body and organisation code).
struct SearchPattern {
    QString pattern;
    bool refused = false;
};
SearchPattern searchPattern(int item, const QString& text);

// The pattern as the bound LIKE parameter: "*" stays the wildcard, while the other
// characters LIKE would read as wildcards ("?", "#", "[") are matched as typed.
QString likeParameter(const QString& pattern);

// One statement with the pattern as a parameter. An affiliation choice outside 1 to 3
// leaves swimmers with main affiliation 4 unmatched by the affiliation items.
struct SearchStatement {
    QString sql;
    QVariantList params;
};
SearchStatement searchStatement(int item, int sex, const QString& pattern, int affiliationChoice);

// What a result line shows of one swimmer.
struct SearchRow {
    int number = 0;
    QString name, kana, school, birthDate, federationCode, searchCode, newFederationCode;
    QString affiliation, affiliationKana; // the printed affiliation, by main affiliation and choice
    int grade = 0;
    int organisation = 0;
};
QString resultLine(int item, const SearchRow& row);

struct FoundSwimmer {
    int number;
    QString line;
};
// Runs the search; database errors are thrown.
std::vector<FoundSwimmer> searchSwimmers(dao::Database& db, int item, int sex, const QString& pattern,
                                         int affiliationChoice);

// The printed affiliation field (1 to 3) of a main affiliation and the meet's choice; 0
// when none applies.
int printedAffiliation(int mainAffiliation, int affiliationChoice);

} // namespace swimmers
