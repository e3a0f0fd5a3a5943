#pragma once
// The list of records set at the meet: the lines of its two event lists, and the rows of the
// work table 発生新記録印刷 for one event (the marked results, in result status, goal,
// heat and lane order). Relays and the 1500 m freestyle print their intermediate time and
// marks beside the goal; reserve seats and lanes beyond those in use never print.

#include "reports/source_row.h"

#include <QString>

#include <vector>

namespace report {
class ReportControl;
}

namespace print::meetrecords {

inline const QString kWorkTable = QStringLiteral("発生新記録印刷");

struct ListSettings {
    bool printNumbers = false; // 印刷用競技番号 = 1
    bool classes = false;      // class division in use
};

// A line of either list for one programme row (with クラス名称 when classes are in use).
QString listLine(const reports::SourceRow& programme, ListSettings settings);
QString listHeading(ListSettings settings);
// The event number of a chosen line (its first six characters).
int lineEvent(const QString& line);

// Every row of programme with its class name, in event order.
std::vector<reports::MapRow> readProgramme();

// The work rows of one event of the programme; none when it has no printed record.
std::vector<reports::WorkRow> eventRows(const reports::SourceRow& programme, bool printNumbers);

// Time and Header1-Header3 from the meet settings.
void setFormulas(report::ReportControl& control);

} // namespace print::meetrecords
