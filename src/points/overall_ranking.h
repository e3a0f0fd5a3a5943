#pragma once
// The overall, men's and women's point rankings read from the totals table SWPTOT: of one
// class, of every class, or summed over chosen classes; and the store of the operator's tie
// corrections into the totals.

#include <QString>

#include <optional>
#include <vector>

namespace dao {
class Database;
class Workspace;
}

namespace points {

class TargetNames;

// Which totals a ranking reads.
struct RankingSource {
    QString settingsCode;
    QChar sexRow;                 // '1' men, '2' women, '3' overall
    std::optional<int> classNo;   // FLDD filter; none reads every stored row
    std::vector<int> summedClasses; // not empty: each target's totals of these classes added up
};

// Overall lists leave out rows whose stored total is empty; men's and women's lists leave out
// rows whose total is zero.
enum class SkipRule { EmptyTotal, ZeroTotal };

struct RankingRow {
    int place = 0;
    QString code; // FLDB as stored
    QString name;
    int tenths = 0;
    int correction = 0;
};

// The ranked rows: total descending, tie correction ascending, target code ascending; places
// by the one-decimal total, ties sharing a place (1, 2, 2, 4). Summed rows carry the sum and
// the largest correction of the summed rows. One query for the whole list.
std::vector<RankingRow> buildRanking(dao::Database& db, const RankingSource& source, SkipRule skip,
                                     const TargetNames& names);

// A ranking's total and correction as the grid shows them ("25.0", "3").
QString totalCellText(int tenths);

// One typed correction: the target code of the row and the text left in the cell.
struct CorrectionEntry {
    QString code;
    QString text;
};

// Writes the corrections into FLDF of the rows `rows` reads (every summed class): the last
// entry of a target wins, an empty or unreadable text stores 0, targets without a
// row there are dropped. Rows are never added. One transaction: all of the journal or none.
void storeCorrections(dao::Workspace& ws, dao::Database& db, const RankingSource& rows,
                      const std::vector<CorrectionEntry>& journal);

} // namespace points
