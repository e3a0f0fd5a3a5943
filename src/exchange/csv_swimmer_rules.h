#pragma once
// One line of the CSV swimmer file checked and turned into a swimmer with its entries.

#include "swimmers/swimmer_record.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace exchange {

// Items of one record of the CSV swimmer file.
constexpr int kCsvSwimmerItems = 37;

struct CsvSwimmer {
    int fileNumber = 0; // item 1, checked in file-number mode only
    swimmers::TSenshuRecord swimmer; // 選手番号 set when numbered
    std::vector<swimmers::TEntryRecord> entries; // 選手番号 set when numbered
};

// The swimmer of the record, none when a check leaves it out.
std::optional<CsvSwimmer> csvSwimmer(const QStringList& items, bool useFileNumber, bool classDivision);

} // namespace exchange
