#pragma once
// The point-system list: every point system with the stored point options, through the work
// table 設定印刷 and the template "設定印刷.rpt".

#include <QString>

namespace report {
class ReportControl;
}

namespace points {

// The print's captions of the stored options FLDB to FLDF (unit, grouping, target events,
// ties, precision); a value without a caption keeps the caption an earlier print set.
void SUB_PointOptionCaptionGet();
const QString& optionPrintCaption(int option);

} // namespace points

// Fills 設定印刷 from SWPNT and SWPSYS and prints it through `control`; the work table is
// empty again afterwards. Errors are reported under "処理選択メニュー".
void SUB_PointSysListPrt(report::ReportControl& control);
