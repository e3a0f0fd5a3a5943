#pragma once
// The record times of a transfer set: one file per stroke and distance ("M" + stroke digit
// + metres in four digits + ".DAT", 28 in all), one record of 32 time slots: men's and
// women's general records of record names 1 to 6 and first records of classes 1 to 10.
// Holders, venues, dates and standard times stay behind.

#include "transfer/transfer_record.h"

#include <QString>

#include <map>
#include <vector>

namespace transfer {

// A row of `新記録` with the fields that travel.
struct TableRecord {
    int category = 0;   // `記録区分番号`
    int nameNumber = 0; // `記録名称番号`
    int sex = 0;        // 1 men; any other sex travels as women and comes back as 2
    QString stroke;     // `種目`
    QString distance;   // `距離`, e.g. "  50m"
    QString time;       // `記録`, 8 characters with its mark
};

// The 28 file names in stroke and distance order.
std::vector<QString> recordTableFileNames();

// The rows whose times a copy writes, from rows in `記録名称番号` order: those with a slot
// in a file of their stroke and distance, and of rows on one slot the last. What else the
// table holds stays behind, so nothing else of it is checked either.
std::vector<TableRecord> carriedRecords(const std::vector<TableRecord>& rows);

// Every file of the set with its record, from rows in `記録名称番号` order: the times of
// the carried rows.
std::map<QString, TransferRecord> recordTableFiles(const std::vector<TableRecord>& rows);

// The rows a file brings back; class records only with class division.
std::vector<TableRecord> readRecordTableFile(const QString& fileName, const TransferRecord& record,
                                             bool classDivision);

} // namespace transfer
