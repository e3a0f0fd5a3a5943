/*
 * Builds a two-line box and keeps the report control's destination in step with the chosen line.
 */
#include "print/destination_box.h"

#include "platform/report/report_control.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/twips.h"

#include <QComboBox>

namespace print {

QComboBox* destinationBox(QWidget* parent, report::ReportControl& control, int left, int top, int width)
{
    auto* box = new QComboBox(parent);
    box->addItem(QStringLiteral("ﾌﾟﾘﾝﾀ"));
    box->addItem(QStringLiteral("ﾌﾟﾚﾋﾞｭｰｳｲﾝﾄﾞｳ"));
    ui::setGeometryTwips(*box, left, top, width, 330);
    // The handler holds a reference, so the control must live as long as the box can signal.
    ui::connect(box, &QComboBox::currentIndexChanged, parent, [&control](int index) {
        control.setDestination(index == 1 ? report::Destination::Window : report::Destination::Printer);
    });
    box->setCurrentIndex(0);
    // Set directly because the first addItem already made index 0 current, and choosing it again
    // sends no signal.
    control.setDestination(report::Destination::Printer);
    return box;
}

} // namespace print
