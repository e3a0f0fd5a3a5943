#pragma once
// The output choice of the printing screens: "ﾌﾟﾘﾝﾀ" sends the control's reports to the
// printer, "ﾌﾟﾚﾋﾞｭｰｳｲﾝﾄﾞｳ" to a preview window.

#include "platform/report/report_control.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/twips.h"

#include <QComboBox>

namespace print {

inline QComboBox* outputChoice(QWidget* parent, report::ReportControl& control, int left, int top)
{
    auto* box = new QComboBox(parent);
    box->addItems({QStringLiteral("ﾌﾟﾘﾝﾀ"), QStringLiteral("ﾌﾟﾚﾋﾞｭｰｳｲﾝﾄﾞｳ")});
    ui::setGeometryTwips(*box, left, top, 2400, 330);
    ui::connect(box, &QComboBox::currentIndexChanged, parent, [&control](int index) {
        control.setDestination(index == 1 ? report::Destination::Window : report::Destination::Printer);
    });
    return box;
}

} // namespace print
