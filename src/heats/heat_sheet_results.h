#pragma once
// The results a heat sheet's save may carry along or clear: whether a lane row holds one,
// and the result as the questions name it.

#include <QString>
#include <QVariant>

#include <cstddef>
#include <vector>

namespace heats {

// Where a field stands in a row as read; kNoColumn for one the table does not have.
inline constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

// The field of the row at `column`; none for kNoColumn. Read in place: the passes over a
// heat's rows look at every lane's fields several times a save.
inline const QVariant& fieldAt(const std::vector<QVariant>& row, std::size_t column)
{
    static const QVariant none;
    return column < row.size() ? row[column] : none;
}

// Where a lane row's result fields stand.
struct ResultColumns {
    std::size_t status = kNoColumn; // 事由入力ステータス
    std::size_t goal = kNoColumn;   // ゴール
    std::size_t split = kNoColumn;  // 中間記録
};

// The row holds a goal, a reason or a split.
bool holdsResult(const std::vector<QVariant>& row, const ResultColumns& at);

// The row's result as the operator reads it: the goal time, else the reason, else the split.
QString resultShown(const std::vector<QVariant>& row, const ResultColumns& at);

} // namespace heats
