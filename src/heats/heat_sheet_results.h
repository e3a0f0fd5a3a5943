#pragma once
// The results a heat sheet's save may carry along or clear: whether a lane row holds one,
// and the result as the questions name it.

#include <QString>
#include <QVariant>

#include <functional>

namespace heats {

// A lane row's field by its name.
using RowField = std::function<QVariant(const QString& name)>;

// The row holds a goal, a reason or a split.
bool holdsResult(const RowField& field);

// The row's result as the operator reads it: the goal time, else the reason, else the split.
QString resultShown(const RowField& field);

} // namespace heats
