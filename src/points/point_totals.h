#pragma once
// The running totals of SWPTOT touched by one event's calculation, worked out in memory
// and written back in one go. The caller reads and writes them inside one transaction,
// which holds the write lock throughout, so the rows written are the rows read.

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <set>
#include <tuple>
#include <vector>

namespace dao {
class Database;
}

namespace points {

// A total would pass what its text holds (9999.9 points): the event is not booked.
struct TotalTooLarge : std::runtime_error {
    TotalTooLarge() : std::runtime_error("point total too large") {}
};

class TotalsBook {
public:
    // Totals under `settingsCode`, kept by `grouping` (1 overall, 2 by sex, 3 both).
    TotalsBook(QString settingsCode, short grouping);

    // Reads the rows of the targets in the classes, in one query, before any of them is
    // reduced or added to; a target or class read before is not read again.
    void load(dao::Database& db, const std::vector<QString>& targets, const std::vector<int>& classNos);

    // Takes an earlier subtotal of an event of `sex` back from the rows add() puts it in,
    // where they exist; a total never falls below zero.
    void reduce(const QString& target, int tenths, short sex, int classNo);

    // Adds a subtotal to the rows the grouping keeps (created when missing); a mixed event
    // counts once in the overall row. Throws TotalTooLarge past 9999.9 points.
    void add(const QString& target, int tenths, short sex, int classNo);

    // Writes every touched row with a tie correction of 0, in the transaction of load().
    void write(dao::Database& db) const;

    // The total of one row as it stands in the book; nothing for a row it does not hold.
    std::optional<int> tenths(const QString& target, QChar sexRow, int classNo) const;

private:
    using Key = std::tuple<QString, QChar, int>; // target, sex row, class
    struct Row {
        std::optional<std::int64_t> rowId; // none: the row is new
        int tenths = 0;
        bool touched = false;
    };
    void change(const Key& key, int tenths, bool create);
    // The sex rows a subtotal of an event of `sex` lands in under the grouping.
    std::vector<QChar> rowsOf(short sex) const;

    QString code_;
    short grouping_;
    std::set<std::pair<QString, int>> loaded_;
    std::map<Key, Row> rows_;
};

} // namespace points
