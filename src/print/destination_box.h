#pragma once
// The printer-or-preview box of the report screens: "ﾌﾟﾘﾝﾀ" sends the report control's
// output to the printer, "ﾌﾟﾚﾋﾞｭｰｳｲﾝﾄﾞｳ" to the preview window. The first is chosen.

class QComboBox;
class QWidget;

namespace report {
class ReportControl;
}

namespace print {

QComboBox* destinationBox(QWidget* parent, report::ReportControl& control, int left, int top, int width);

} // namespace print
