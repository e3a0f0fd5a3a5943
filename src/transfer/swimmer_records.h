#pragma once
// Swimmers and their entries in a transfer set: "MCOMPD.DAT" one record per swimmer with up
// to ten entries (4000 records on the 大会２ diskette, 1000 more on 大会３), and the
// supplement "MCOMPT.DAT" with the affiliation readings and the new federation code, two
// swimmers a record. Swimmers travel renumbered: the place in ascending swimmer number is
// the transfer number, the record number and the swimmer number after a restore.

#include "transfer/class_events.h"
#include "transfer/transfer_record.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

namespace transfer {

inline constexpr int kSwimmersOnTaikai2 = 4000;
inline constexpr int kSwimmersOnTaikai3 = 1000;
inline constexpr int kMaxTransferSwimmers = kSwimmersOnTaikai2 + kSwimmersOnTaikai3;
inline constexpr int kMaxTransferEntries = 10;
inline constexpr int kSupplementRecords = 2500;

struct SwimmerEntry {
    QString stroke;    // `種目`
    QString distance;  // `距離`
    int classNumber = 0;
    QString entryTime; // 9 characters, "99:99.99 " for none
};

struct Swimmer {
    int number = 0; // `選手番号`
    int sex = 0;
    QString name, kana;
    std::array<QString, 3> affiliationNames;        // `所属名称1`..3
    std::array<QString, 3> affiliationNameReadings; // `所属名称1カナ`..3
    std::array<int, 3> affiliations{};              // `所属1`..3
    int mainAffiliation = 0;                        // `主所属`
    QString school;
    int schoolYear = 0;
    QString birthDate;      // `生年月日`
    QString federationCode; // `日水連コード`
    QString newFederationCode;
    std::vector<SwimmerEntry> entries;
};

// A swimmer's record; the class digit by the slot of the first entry's class.
TransferRecord swimmerRecord(const Swimmer& swimmer, int transferNumber, bool classDivision,
                             const ClassSlots& classSlots);

// The 80 bytes of the supplement staged for the swimmer.
QByteArray swimmerSupplement(const Swimmer& swimmer, int transferNumber);

// The swimmer files of a copy, from the swimmers in ascending number.
struct SwimmerFiles {
    std::vector<TransferRecord> taikai2;  // always 4000 records
    std::vector<TransferRecord> taikai3;  // 1000 records, or none when 4000 swimmers suffice
    std::vector<TransferRecord> supplement; // 2500 records
    int count = 0; // swimmer rows counted for the label, 5001 when the set is full
};
SwimmerFiles swimmerFiles(const std::vector<Swimmer>& swimmers, bool classDivision,
                          const ClassSlots& classSlots);

// A swimmer read back; supplement is the swimmer's 128-byte half of its supplement record
// (blanks in the Ver2.0 form); classDivision is the mark of the 大会１ label.
Swimmer readSwimmerRecord(int transferNumber, const TransferRecord& record, const QByteArray& supplement,
                          bool classDivision);

// The swimmer's half of the supplement records.
QByteArray supplementOf(const std::vector<TransferRecord>& supplement, int transferNumber);

} // namespace transfer
