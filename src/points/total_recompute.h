#pragma once
// Rebuilding one target's totals from all of its subtotals under the settings code, as the
// check list's correction and the manual entry's recalculation do. Sums are kept in whole
// tenths wide enough for any number of events; a total past 9999.9 points is refused.

#include <QString>

#include <cstdint>
#include <functional>
#include <map>

namespace points {

// The sums of one target's subtotals: all events, men's events and women's events.
struct SubtotalSums {
    std::int64_t overall = 0;
    std::int64_t men = 0;
    std::int64_t women = 0;
};

// Sums the SWRSTN rows of `target` under `settingsCode`, every class when `classNo` is 0,
// else that class only. A mixed event counts in the overall sum only. Errors are thrown.
SubtotalSums sumSubtotals(const QString& settingsCode, const QString& target, int classNo);

// How the totals are written back.
struct TotalStyle {
    short grouping = 1;          // 1 overall row, 2 men's and women's rows, 3 both
    bool createSexRows = false;  // add a missing men's or women's row (the overall row always is)
    std::function<QString(int tenths)> text; // the stored text of a total
};

// The totals of one target and class, written from its subtotals; the texts written, by
// sex row ('1', '2', '3'). A row another terminal changed since it was read raises the
// write-conflict error (3197); a sum past 9999.9 throws TotalTooLarge before anything is
// written. The writes share one transaction level.
std::map<QChar, QString> recomputeTotals(const QString& settingsCode, const QString& target, int classNo,
                                         const TotalStyle& style);

// Runs between reading a target's totals and writing them back (tests put a second
// terminal's change there).
void setBeforeTotalsWriteHook(std::function<void()> hook);

} // namespace points
