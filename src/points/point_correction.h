#pragma once
// The check list after an automatic calculation: each calculated event's targets in result
// order with their subtotal and total, and the correction of one subtotal, after which the
// target's totals are rebuilt from all of its subtotals.

#include <QString>

#include <optional>
#include <vector>

namespace points {

// A row of the list: code (bytes 1-20), name (21-40), subtotal (41-46), total over all
// classes (47-52) and the class total (53-58), which is held but never shown.
inline constexpr int kCheckRowBytes = 58;
inline constexpr int kMaxListedTargets = 1000;

// The event a hand-over line stands for: number in its first 3 characters; stroke code, sex
// code and class in its last 4.
struct CheckListEvent {
    short event = 0;
    short stroke = 0;
    QString sex;
    short classNo = 0;
};
CheckListEvent readCheckListLine(const QString& line);

// The heading of the total column: "総合総計" when totals are kept overall only, else the
// event's sex followed by "総計".
QString checkListTotalHeading(short grouping, const QString& sex);

// The list of one event from gSysd's point options; nothing when the build failed or found
// more than kMaxListedTargets targets (both reported under the check list's caption).
std::optional<std::vector<QString>> SUB_CheckList_Make(const CheckListEvent& event);

// Replaces the subtotal of `target` in `event` (class `classNo`) by `typed` (0.0 to 9999.9,
// not above zero stores the empty text), rebuilds the target's totals and refreshes `row`
// from the tables. False when the subtotal was not stored (reported).
bool storeCorrection(int event, short classNo, const QString& sex, const QString& target, const QString& typed,
                     QString& row);

// Rebuilds the totals of `target` from its subtotals: all classes for class 0, else that
// class. False after a reported failure.
bool SUB_Soukei_Recalc(const QString& target, short classNo);

} // namespace points
