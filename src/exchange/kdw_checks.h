#pragma once
// The checks a partner swimmer record and its entry records must pass to be imported.
// Only the first failing check of a record gives its reason.

#include "exchange/kdw_records.h"

#include <QString>

#include <optional>
#include <unordered_map>
#include <vector>

namespace exchange {

// The reason the swimmer is rejected, none when it passes. A record whose text cannot be
// taken fails first; then a new number below 1 (which ends an import).
std::optional<QString> swimmerRejection(int newNumber, const FixedRecord& swimmer);
QString invalidNumberReason();

// Drops the failing entries, keeping the others in order; the reasons of the dropped
// ones in order.
std::vector<QString> dropFailingEntries(std::vector<FixedRecord>& entries);

// The entry records grouped once by swimmer number, so that a swimmer's entries are found
// without a pass over the whole file.
class EntryIndex {
public:
    explicit EntryIndex(const std::vector<FixedRecord>& entries);
    // The swimmer's entry records: those with its number and an entry number 1 to 10 not
    // yet taken, in file order, at most ten.
    std::vector<FixedRecord> FNC_KdwEntryCollect(int oldNumber) const;

private:
    std::unordered_map<int, std::vector<const FixedRecord*>> byNumber_;
};

} // namespace exchange
