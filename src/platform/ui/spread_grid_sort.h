#pragma once
// Sorting a block of rows of a spreadsheet grid on up to three key columns.

#include <vector>

namespace ui {

class SpreadGrid;

struct SortKey {
    int column = 1;
    bool ascending = true;
};

// Sorts rows first..last (from 1) as whole rows. Two cells that both read as numbers (an
// empty cell reads as 0) compare as numbers, others as texts; rows equal on every key keep
// their order.
void sortRows(SpreadGrid& grid, int first, int last, const std::vector<SortKey>& keys);

} // namespace ui
