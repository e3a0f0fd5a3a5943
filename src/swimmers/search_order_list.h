#pragma once
// The search-order list: one work-table row per line of the search result, grouped under
// the value of the search item, and its print through the report template "一覧検索順.rpt".

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace dao {
class Database;
}

namespace swimmers {

// One listed swimmer, fields as stored (null where the row holds none).
struct ListedSwimmer {
    int line = 0;   // position in the result list, from 1
    QVariantMap fields;
};

// Names the list looks up: member body by number, organisation by number ("" when none).
struct ListNames {
    std::function<QString(int)> memberBody;
    std::function<QString(int)> organisation;
};

// Builds the rows (フィールド1 .. フィールド15) in the order of the list, each group text
// shown where its key changes.
class SearchOrderRows {
public:
    SearchOrderRows(int item, const QString& itemText, const QString& pattern, int affiliationChoice,
                    const QString& printTime, ListNames names);
    QVariantList row(const ListedSwimmer& swimmer);

private:
    int item_;
    QString itemText_;
    QString pattern_;
    int choice_;
    QString printTime_;
    ListNames names_;
    QString previousKey_;
};

// The work table's rows of the listed numbers, written in one transaction after emptying
// it; a swimmer no longer registered is left out (its line number leaves a gap).
// Database errors are thrown; the transaction is then rolled back.
void writeSearchOrderTable(dao::Database& meet, dao::Database& print, const std::vector<int>& numbers,
                           SearchOrderRows& rows);

// Empties the work table.
void clearSearchOrderTable(dao::Database& print);

} // namespace swimmers
