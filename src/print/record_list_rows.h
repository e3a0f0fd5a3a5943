#pragma once
// The rows of one record list (one category, record name and sex) or one standard-time list
// (one category and sex) for the work table 記録一覧印刷: the strokes in their fixed order,
// within a stroke by distance, one separator row between strokes that have rows and one at
// the end unless the last rows are medley relays.

#include "reports/source_row.h"

#include <QString>

#include <vector>

namespace print::records {

inline const QString kListTable = QStringLiteral("記録一覧印刷");

struct ListChoice {
    bool standardTimes = false; // records of category + 100, no record name
    int category = 0;           // 0 the general priority list, else the class number
    QString categoryName;
    int nameNo = 0;             // record lists: the record-name slot
    QString recordName;
    int sex = 1;
    QString printTime;          // "yyyy/mm/dd hh:nn", one for every report of a run
};

// One row of 新記録 as the list prints it (row number in column 1).
reports::WorkRow recordRow(int number, const reports::SourceRow& record, const ListChoice& choice);
reports::WorkRow standardTimeRow(int number, const reports::SourceRow& record, const ListChoice& choice);

// Every row of one report, read from the open meet; empty when the choice has no records.
std::vector<reports::WorkRow> listRows(const ListChoice& choice);

} // namespace print::records
