/*
 * Prints a heat's or an event's results, to the printer or a preview, after saving what was
 * entered. Both print commands go through saveAndPrint, which asks the operator, runs the save
 * callback and then calls the matching report entry. The event and heat numbers come from the
 * global swgene::gKyogiInfo, so the current event must be set before either command runs. The
 * combo box steers the destination of the one report control that both commands share.
 */
#include "results/form28_print.h"

#include "common/swgene.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "reports/event_result.h"
#include "reports/heat_result.h"

#include <QComboBox>
#include <QPushButton>
#include <QWidget>

namespace results {

ResultPrinting::ResultPrinting(QWidget& host, QPushButton& heatButton, QPushButton& eventButton,
                               std::function<bool()> save)
    : host_(host), heatButton_(heatButton), eventButton_(eventButton), save_(std::move(save)),
      heatEntry_([](report::ReportControl& c, const QString& e, const QString& h) { return 組別競技結果種目セット(c, e, h); }),
      eventEntry_([](report::ReportControl& c, const QString& e, const QString& k) { return 種目別競技結果種目セット(c, e, k); })
{
    Combo2 = new QComboBox(&host);
    Combo2->addItems({QStringLiteral("ﾌﾟﾘﾝﾀ"), QStringLiteral("ﾌﾟﾚﾋﾞｭｰｳｲﾝﾄﾞｳ")});
    Combo2->setGeometry(600, 304, 160, 22);
    // Connected after the items are added, so filling the box does not reach the handler. The
    // handler captures this, so the object must stay at its address while the box can emit; an
    // index of -1 leaves the destination unchanged.
    ui::connect(Combo2, &QComboBox::currentIndexChanged, &host, [this](int item) {
        if (item == 0)
            CrystalReport1.setDestination(report::Destination::Printer);
        else if (item == 1)
            CrystalReport1.setDestination(report::Destination::Window);
    });
    CrystalReport1.setParentWidget(&host);
}

void ResultPrinting::reset()
{
    heatButton_.setText(QStringLiteral("組別"));
    eventButton_.setText(QStringLiteral("種目別"));
    heatButton_.setEnabled(true);
    eventButton_.setEnabled(true);
    Combo2->setCurrentIndex(0);
    // Set directly as well, because Qt emits no currentIndexChanged when the index is already 0.
    CrystalReport1.setDestination(report::Destination::Printer);
}

void ResultPrinting::setEntries(PrintEntry heat, PrintEntry event)
{
    heatEntry_ = std::move(heat);
    eventEntry_ = std::move(event);
}

void ResultPrinting::printHeat()
{
    saveAndPrint(heatButton_, QStringLiteral("組別競技結果"), heatEntry_, swgene::gKyogiInfo[6].trimmed());
}

void ResultPrinting::printEvent()
{
    saveAndPrint(eventButton_, QStringLiteral("種目別競技結果"), eventEntry_, QStringLiteral("0"));
}

void ResultPrinting::saveAndPrint(QPushButton& button, const QString& what, const PrintEntry& print,
                                  const QString& heatOrClass)
{
    button.setEnabled(false);
    const ui::MsgAnswer answer = ui::msgBox(what + QStringLiteral("を印刷するために記録を格納します。よろしいですか？"),
                                            ui::MsgButtons::YesNo, ui::MsgIcon::Question, host_.windowTitle());
    if (answer == ui::MsgAnswer::Yes) {
        bool saved = false;
        short code = 0;
        {
            // The inner block ends the wait cursor's life before a failure message can open.
            ui::WaitCursor wait;
            saved = save_();
            // The save has shown why it failed; printing now would show the old results.
            if (saved)
                code = print(CrystalReport1, swgene::gKyogiInfo[1].trimmed(), heatOrClass);
        }
        if (saved && code != 0)
            ui::msgBox(what + QStringLiteral("を印刷できません。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                       host_.windowTitle());
    }
    button.setEnabled(true);
}

} // namespace results
