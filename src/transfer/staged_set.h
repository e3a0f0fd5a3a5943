#pragma once
// The rows a restore staged in システム間入, loaded in one pass and sorted by kind: the
// 大会１ label, the meet records, classes, events, record tables, teams, affiliations,
// swimmers with their supplement, and the result seats with their event, heat and lane.

#include "transfer/transfer_record.h"

#include <array>
#include <map>
#include <vector>

namespace dao {
class Database;
}

namespace transfer {

struct StagedResult {
    int event = 0;
    int heat = 0;
    int lane = 0;
    TransferRecord record;
};

struct StagedSet {
    TransferRecord label;
    std::array<TransferRecord, 2> meet{TransferRecord(' '), TransferRecord(' ')};
    std::array<TransferRecord, 2> classes{TransferRecord(' '), TransferRecord(' ')};
    std::vector<TransferRecord> events;            // records 1 to 60, blank where none was staged
    std::map<int, TransferRecord> recordTables;     // by stroke digit and distance, e.g. 10050
    std::vector<TransferRecord> teams;              // records 1 onward
    std::vector<TransferRecord> affiliations;       // records 1 to 200
    std::map<int, TransferRecord> swimmers;         // by transfer number
    std::vector<TransferRecord> supplement;         // MCOMPT.DAT records
    std::vector<StagedResult> results;              // in the order they were read
};

StagedSet loadStagedSet(dao::Database& temp);

} // namespace transfer
