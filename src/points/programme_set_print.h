#pragma once
// The programme point-settings prints: every event (mode 0, "プログラム設定印刷０") or the
// target events only (mode 1, "プログラム設定印刷１") with whether each is a target event,
// its stored point system and whether it has been calculated under the current options.
// They read the stored SWPSYS, SWPSET and プログラム, never a screen's unsaved list.

#include <QHash>
#include <QString>
#include <QVariant>

namespace report {
class ReportControl;
}

namespace points {

// What one print takes from SWPSYS and SWPSET.
struct PointSetLookup {
    struct Stored {
        int system = 0;
        bool calculated = false;
    };
    QString unitText, targetText;
    QHash<int, Stored> byEvent; // the first SWPSET row of each event number
};

// Reads SWPSYS's first row and every SWPSET row; either table empty raises the engine's
// no-current-record error.
PointSetLookup SUB_PointSetLookupLoad();

struct ProgrammeEvent {
    QVariant number, sex, distance, stroke, round;
    QString className; // empty without class division
};

// The work row of an event, フィールド1 to フィールド12; a null value is a column not written.
QVariantList programmeSetRow(int running, const ProgrammeEvent& event, const PointSetLookup& lookup);

} // namespace points

// Fills the work table of the mode and prints it through `control`; any other mode prints
// nothing. Errors are reported under "処理選択メニュー".
void SUB_ProgramSetPrint(report::ReportControl& control, short mode);
