#pragma once
// The label records of a transfer set ("SHIKIF.DAT", record 1): the volume label of the
// 大会２, 大会３ and 競技 diskettes, and the 大会１ label that also carries the meet items
// (class division, printed affiliation, minimum per heat, general record names, lane boxes).

#include "transfer/transfer_record.h"

#include <QString>

#include <array>
#include <vector>

namespace transfer {

enum class VolumeKind { Taikai, Kyougi };

// Label of a 大会 or 競技 diskette; continued marks a 競技 diskette followed by another.
TransferRecord volumeLabel(VolumeKind kind, int volume, bool continued);

struct LabelRecordName {
    QString name;   // `記録名称`
    QString kana;   // `カナ`, the short mark such as WR
    QString target; // `対象`, a school level or blank
};

// What the copy puts into the 大会１ label.
struct Taikai1Label {
    bool classes = false;
    int swimmerCount = 0;
    int teamCount = 0;
    QString printedAffiliation;          // `選手使用所属` as text; its last character travels
    QString laneDigits;                  // ten lane digits of the lane boxes
    QString seedingUse;                  // ten digits, "2" = not used for seeding
    std::vector<LabelRecordName> names;  // general record names in order; the first six travel
    int organisationName = 1;            // `団体名`
    int minPerHeat = 3;                  // `組内最少人数`
};

// The 大会１ label; ver20 leaves out the short marks and moves the seeding marks forward.
TransferRecord taikai1Label(const Taikai1Label& label, bool ver20);

// What the restore takes from a 大会１ label.
struct RestoredLabel {
    bool classes = false;
    int printedAffiliation = 0;
    int minPerHeat = 3;
    int swimmerCount = 0;
    int teamCount = 0;
    std::array<LabelRecordName, 6> names;
    QString laneDigits;  // ten digits; a blank lane digit gives the box's own last digit
    QString seedingUse;  // ten digits "1" usable, "2" not
};

RestoredLabel readTaikai1Label(const TransferRecord& record, bool ver20);

} // namespace transfer
