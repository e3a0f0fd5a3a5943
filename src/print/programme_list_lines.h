#pragma once
// The programme-list screen's lines: four fixed-column layouts (number or schedule order,
// with or without printed event numbers) and their heading lines. Columns are bytes of the
// CP932 text, so the fixed-pitch list font lines them up; the sorted lists order the lines
// by their text, which is the print order.

#include <QString>
#include <QVariant>

namespace print {

// One row of `プログラム` as the list and the work table read it.
struct ProgrammeRow {
    QVariant eventNo;    // 競技番号
    QVariant printNo;    // 印刷用番号
    QVariant heats;      // 組
    QVariant stroke;     // 種目
    QVariant distance;   // 距離
    QVariant sex;        // 性別
    QVariant round;      // 予決
    QVariant date;       // 日付
    QVariant time;       // 時間
    QVariant classNo;    // クラス番号
};

struct ProgrammeLayout {
    bool numberOrder = true;  // "No.順"; false: "開催順"
    bool printNumbers = false; // 印刷用競技番号 = 1
};

// className: the class field (20 bytes) or 20 blanks without class division.
QString programmeLine(const ProgrammeRow& row, const QString& className, ProgrammeLayout layout);
QString programmeHeading(bool classDivision, ProgrammeLayout layout);

// The event number a line carries (columns 1-3 in number order, 20-22 in schedule order).
int programmeLineEvent(const QString& line, bool numberOrder);

} // namespace print
