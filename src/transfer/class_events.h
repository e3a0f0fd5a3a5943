#pragma once
// The classes and the programme of a transfer set: "MCLASD.DAT" holds the names of the ten
// class slotTable (the meet's named classes numbered 1 to 10), "MEVNTD.DAT" one 25-byte slot
// per event, ten events a record, at least 60 records.

#include "transfer/result_volumes.h"
#include "transfer/transfer_record.h"

#include <QString>

#include <array>
#include <map>
#include <vector>

namespace transfer {

inline constexpr int kEventRecordsRead = 60;

// Named classes numbered in ascending class number: slotTable 1 to 10; from the eleventh named
// class on every class shares slot 10, whose name then stays blank. A class without a
// name has slot 0.
struct ClassSlots {
    std::array<QString, 10> names;
    std::array<int, 100> slotOf{};
};

// classNames: `クラス` by `番号`; empty slotTable when the meet does not divide by classes.
ClassSlots classSlots(const std::map<int, QString>& classNames, bool classDivision);

std::array<TransferRecord, 2> classRecords(const ClassSlots& slotTable);

struct RestoredClass {
    int number = 0;
    QString name; // 20 bytes as they stand
    QString kana; // 20 bytes
};

std::vector<RestoredClass> readClassRecords(const std::array<TransferRecord, 2>& records);

// A row of `プログラム` as the transfer carries it.
struct ProgrammeEvent {
    int number = 0;
    int sex = 0;
    QString stroke;   // `種目`
    QString distance; // `距離`, e.g. " 200m"
    QString round;    // `予決`
    int heats = 0;
    QString date;     // `日付` "yyyy/mm/dd", may be empty
    int classNumber = 0;
};

// The event file; events below 1 are left out, the diskette digits come from volumes.
std::vector<TransferRecord> eventRecords(const std::vector<ProgrammeEvent>& events,
                                         const ClassSlots& slotTable, const ResultVolumes& volumes);

// Some event slot of the record holds an event (its code bytes are not all blank).
bool eventRecordUsed(const TransferRecord& record);

// One event slot's diskette digit, for the reader that finds the result files.
int eventDisketteDigit(const std::vector<TransferRecord>& records, int event);

// The events of the first 60 records; year4 dates them, classDivision keeps their classes.
std::vector<ProgrammeEvent> readEventRecords(const std::vector<TransferRecord>& records,
                                             bool classDivision, const QString& year4);

} // namespace transfer
