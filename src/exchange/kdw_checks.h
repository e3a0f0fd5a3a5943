#pragma once
// The checks a partner swimmer record and its entry records must pass to be imported.
// Only the first failing check of a record gives its reason.

#include "exchange/kdw_record_text.h"

#include <QString>

#include <optional>
#include <unordered_map>
#include <vector>

namespace exchange {

// The reason the swimmer is rejected, none when it passes. A record whose text cannot be
// taken fails first; then a new number below 1 (which ends an import).
std::optional<QString> swimmerRejection(int newNumber, const FixedRecord& swimmer, const RecordNames& names = {});
QString invalidNumberReason();

// Drops the failing entries, keeping the others in order; the reasons of the dropped
// ones in order.
std::vector<QString> dropFailingEntries(std::vector<FixedRecord>& entries);

// The entry records grouped once by swimmer number, so that a swimmer's entries are found
// without a pass over the whole file. A number is read only from a field whose text passes
// the check: an entry whose swimmer number field does not belongs to no swimmer and is
// rejected on its own, one whose entry number field does not is its swimmer's to reject.
class EntryIndex {
public:
    explicit EntryIndex(const std::vector<FixedRecord>& entries);
    // The swimmer's entry records: those with its number and an entry number 1 to 10 not
    // yet taken, in file order, at most ten; and those with its number whose entry number
    // cannot be read, which fail their check.
    std::vector<FixedRecord> FNC_KdwEntryCollect(int oldNumber) const;
    // The reasons of the entries whose swimmer number cannot be read, in file order.
    const std::vector<QString>& unlinkedRejections() const { return unlinked_; }

private:
    std::unordered_map<int, std::vector<const FixedRecord*>> byNumber_;
    std::vector<QString> unlinked_;
};

} // namespace exchange
