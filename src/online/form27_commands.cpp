#include "online/form27.h"

#include "common/swgene.h"
#include "online/online_save.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "reports/event_result.h"
#include "reports/heat_result.h"
#include "results/form28.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace online {

namespace {

results::ResultPrinting::PrintEntry& heatEntry()
{
    static results::ResultPrinting::PrintEntry entry = [](report::ReportControl& c, const QString& e, const QString& h) {
        return 組別競技結果種目セット(c, e, h);
    };
    return entry;
}

results::ResultPrinting::PrintEntry& eventEntry()
{
    static results::ResultPrinting::PrintEntry entry = [](report::ReportControl& c, const QString& e, const QString& k) {
        return 種目別競技結果種目セット(c, e, k);
    };
    return entry;
}

} // namespace

void Form27::setPrintEntries(results::ResultPrinting::PrintEntry heat, results::ResultPrinting::PrintEntry event)
{
    heatEntry() = std::move(heat);
    eventEntry() = std::move(event);
}

void Form27::bindKeys(ui::KeyCommands& keys)
{
    for (int n = 4; n <= 10; ++n)
        keys.bind(Qt::Key_F1 + n - 1, [this, n] {
            if (Command[n]->isEnabled())
                Command[n]->click();
        });
}

void Form27::aliveTick()
{
    Timer2->start(1000);
    if (alive_.tick())
        Label19->setStyleSheet(alive_.yellow ? QStringLiteral("color: rgb(255,255,0);") : QString());
}

void Form27::noReplyTick()
{
    SUB_OnlineModeSet(false);
    if (ui::msgBox(QStringLiteral("ＨＱＰ－６０から返信がありません。\r\n処理を続けますか？"), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Critical, windowTitle())
        == ui::MsgAnswer::No) {
        swgene::gPendingFlg = false;
        SUB_OnlineSaveClose();
        return;
    }
    SUB_OnlineModeSet(true);
}

void Form27::print(int button, const QString& title, bool heatResults)
{
    Command[button]->setEnabled(false);
    SUB_OnlineModeSet(false);
    short code = 0;
    {
        ui::WaitCursor wait;
        SUB_OnlineResultSave(heat_, 1, heat_.laneCount(), windowTitle());
        // The result entry screen lends its report control, loaded without being shown.
        report::ReportControl& host = ui::forms::instance<results::Form28>().printing().control();
        const QString event = swgene::gKyogiInfo[1].trimmed();
        code = heatResults ? heatEntry()(host, event, swgene::gKyogiInfo[6].trimmed()) : eventEntry()(host, event, QStringLiteral("0"));
    }
    if (code != 0)
        ui::msgBox(QStringLiteral("印刷しませんでした。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, title);
    SUB_OnlineModeSet(true);
    Command[button]->setEnabled(true);
}

void Form27::printHeat()
{
    print(6, QStringLiteral("組別競技結果"), true);
}

void Form27::printEvent()
{
    print(7, QStringLiteral("種目別競技結果"), false);
}

void Form27::nextHeat()
{
    if (!Command[9]->isEnabled())
        return;
    printHeat();
    endHeat();
    swgene::gAutoNextFlg = true;
}

void Form27::endHeat()
{
    Command[10]->setEnabled(false);
    swgene::gAutoNextFlg = false;
    SUB_OnlineModeSet(false);
    Command[10]->setEnabled(true);
    if (!SUB_OnlineSaveClose())
        SUB_OnlineModeSet(true);
}

bool Form27::SUB_OnlineSaveClose()
{
    if (!saveBeforeClosing(heat_, windowTitle()))
        return false;
    unload();
    return true;
}

} // namespace online
