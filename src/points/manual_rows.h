#pragma once
// The row table of the manual point entry: one 70-byte row per listed target, the point
// text of the manual entry, and the rules that carry a hand-edited value into the other
// columns of its row. Values are whole tenths; nothing here touches the database.

#include <QString>

#include <vector>

namespace points {

inline constexpr int kManualRowBytes = 70;
inline constexpr int kManualMaxRows = 1000;

// Byte positions of the row's columns (each 6 bytes after the code and the name).
enum ManualColumn : int {
    kCodeAt = 1,
    kNameAt = 21,
    kSubtotalAt = 41,
    kSexTotalAt = 47,
    kOverallAt = 53,
    kClassSexAt = 59,
    kClassOverallAt = 65,
};

// The point options the manual entry works under (gSysd 1, 42, 43, 44).
struct ManualSettings {
    QString code;
    short unit = 1;
    short grouping = 1;
    bool division = false;
    static ManualSettings fromSysd();
};

// The event being edited, from the key of its list entry.
struct ManualEvent {
    short event = 0;
    QString sex;      // "1", "2", "3"
    short stroke = 0; // 6 and 7 are relays
    short round = 0;  // 6 is the swim-off
    short classNo = 0;
};

// The manual entry's point text: right-aligned in 6 with one decimal, zero as "   0.0".
// Callers keep tenths within 0 to 99999.
QString manualPointText(int tenths);

// A blank row of the table.
QString blankManualRow();

// The column of a row at `at` (6 bytes).
QString rowValue(const QString& row, int at);

// The typed text as it is put into its column: right-aligned in 6 bytes.
QString typedColumn(const QString& typed);

// Carrying an edit: false, and the row unchanged, when a carried total would pass 9999.9.
bool SUB_SubtotalChange(QString& row, const QString& typed, const ManualSettings& settings);
bool SUB_SexTotalChange(QString& row, const QString& typed, const ManualSettings& settings);
bool SUB_OverallTotalChange(QString& row, const QString& typed, const ManualSettings& settings);

// The listed row (index from 0) of a typed code: by the trimmed code under unit 4, else by
// the code's number; -1 when none.
int findListedRow(const std::vector<QString>& rows, const QString& typed, short unit);

} // namespace points
