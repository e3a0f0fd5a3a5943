#pragma once
// The event list of the event choosers: one 60-byte line per event of `プログラム`, with
// the event number as item data.

#include <QString>
#include <QVariant>

#include <functional>

#include <vector>

class QLabel;
class QWidget;
namespace dao {
class Recordset;
}

// One row of `プログラム`, fields as read.
struct ProgramRow {
    QVariant eventNo; // 競技番号
    QVariant sex;     // 性別
    QVariant distance;// 距離
    QVariant stroke;  // 種目
    QVariant round;   // 予決
    QVariant classNo; // クラス番号
    QVariant heats;   // 組
};

ProgramRow programRowOf(const dao::Recordset& rs);

// Number (3, right-aligned), blank, sex (4), 2 blanks, distance (5, right-aligned), blank,
// stroke (14), blank, round (10), blank, the first 14 bytes of the class name, 2 blanks, and
// the number of heats (2, right-aligned) for a preliminary or timed final, else 2 blanks.
QString programLine(const ProgramRow& row, const QString& className);

// Fills the list or combo box with one line per row of the recordset, from its first row.
// Mode 0 first opens `プログラム` (read-only table, index PrimaryKey) on swgene::gDB into
// rs, which the caller keeps; any other mode uses rs as the caller opened it. Class names
// come from className, the meet's class-name getter when none is given. Returns 0;
// database errors reach the caller.
short FNC_ProgramComboSet(dao::Recordset& rs, QWidget* list, short mode,
                          const std::function<QString(short)>& className = {});

// A heading over a column of the event list: the label and its offset from the list's left.
struct EventListHeading {
    QLabel* label;
    int offset;
};

// The headings of the event list's columns, "No.", "性別", "距離", "種目", "予決", "ｸﾗｽ" and
// "組数" in that order, made on parent over the list whose left is listLeft, at top.
std::vector<EventListHeading> addEventListHeadings(QWidget& parent, int listLeft, int top, int width = 36);
