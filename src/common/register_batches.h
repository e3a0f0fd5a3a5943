#pragma once
// The swimmer register read a batch at a time, the read let go between batches, so that
// another terminal's save waits for one batch at most and never for a pass over the whole
// register of a large meet.

#include <QString>

#include <functional>

namespace dao {
class Database;
class RowReader;
}

// Calls `row` on each row of 選手マスター with 選手番号 from `first` to `last`, in order of
// 選手番号, while its batch is read. `columns` is the select list; its first column must be
// 選手番号. Throws dao::DaoError.
void readSwimmersInBatches(dao::Database& meet, const QString& columns, int first, int last,
                           const std::function<void(const dao::RowReader&)>& row);
