/*
 * Carries out the operator's commands and the timing link's alarms. Function keys press the
 * buttons, and the button slots do the work, so key and mouse share one path. Commands take the
 * screen offline first and put it back online at the end, unless it closes. Prints and closing
 * store the heat on the way, and either may find that the heat was removed elsewhere and the
 * screen has already left. swgene::gAutoNextFlg carries F9's wish for an introduction over to the
 * next heat.
 */
#include "online/form27.h"

#include "common/swgene.h"
#include "online/live_calls.h"
#include "online/online_save.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "print/rnk_tip.h"
#include "reports/event_result.h"
#include "reports/heat_result.h"
#include "results/form28.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace online {

namespace {

// Returns a reference to the one stored entry, so setPrintEntries() can replace it for all later
// prints. The default is put in on the first call.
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

void showResultPrompt(QWidget* caller, const QString& event, const QString& classText)
{
    print::showEventResultPrompt(caller, event, classText, true);
}

Form27::ResultPrompt& resultPrompt()
{
    static Form27::ResultPrompt prompt = showResultPrompt;
    return prompt;
}

} // namespace

// An empty prompt brings the default back, so the stored one can be called without a check.
void Form27::setResultPrompt(ResultPrompt prompt)
{
    resultPrompt() = prompt ? std::move(prompt) : showResultPrompt;
}

// Both entries are replaced as given. Unlike setResultPrompt(), an empty function does not bring
// the default back, so callers must pass callable ones.
void Form27::setPrintEntries(results::ResultPrinting::PrintEntry heat, results::ResultPrinting::PrintEntry event)
{
    heatEntry() = std::move(heat);
    eventEntry() = std::move(event);
}

void Form27::bindKeys(ui::KeyCommands& keys)
{
    // F1 to F3 only while all three display buttons can be pressed.
    for (int n = 1; n <= 3; ++n)
        keys.bind(Qt::Key_F1 + n - 1, [this, n] {
            // Tested when the key is pressed, not when it is bound, because the buttons change
            // state with each command.
            if (Command[1]->isEnabled() && Command[2]->isEnabled() && Command[3]->isEnabled())
                Command[n]->click();
        });
    // F6 to F10 save: a time typed and not yet entered is entered first, or stops them.
    for (int n = 4; n <= 10; ++n)
        keys.bind(Qt::Key_F1 + n - 1, [this, n] {
            // The order of the tests matters: F4 and F5 never reach takeTypedTime(), and a
            // disabled button does not cause the typed time to be entered. After a refusal the
            // button is not pressed, so nothing is saved.
            if (Command[n]->isEnabled() && (n < 6 || takeTypedTime()))
                Command[n]->click();
        });
}

// Each tick starts the one-second watchdog over again, so noReplyTick() runs only when ticks have
// stopped for a full second; at 100 ms a tick, that is about ten missed ones.
void Form27::aliveTick()
{
    Timer2->start(1000);
    if (alive_.tick())
        showAliveMark();
}

void Form27::showAliveMark()
{
    QPalette palette = Label19->palette();
    palette.setColor(QPalette::WindowText, alive_.yellow ? QColor(255, 255, 0) : QApplication::palette().color(QPalette::Button));
    Label19->setPalette(palette);
}

// Going offline first makes takesFrames() false while the question is open. Yes restarts the link
// and goes on; No drops the pending flag, then saves and closes.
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
    timingLinkStart();
    SUB_OnlineModeSet(true);
}

// Unlike noReplyTick(), this goes online only if the link really started. Otherwise the hint names
// the keys whose commands end by going online.
void Form27::SUB_LinkCheckMsg()
{
    SUB_OnlineModeSet(false);
    ui::msgBox(QStringLiteral("ＨＱＰ－６０の接続を確認して下さい"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, windowTitle());
    if (timingLinkStart())
        SUB_OnlineModeSet(true);
    else
        linkHint_->setText(QStringLiteral("接続を確かめて %1 を押すとオンラインに戻ります").arg(onlineKeysText()));
}

// Follows the rule in bindKeys(): F1 to F3 count only when all three can be pressed. With those,
// F4, F6 and F7 enabled the text is "F1～F4・F6・F7"; without display buttons and F4 it is "F6・F7".
QString Form27::onlineKeysText() const
{
    QStringList keys;
    const bool displays = Command[1]->isEnabled() && Command[2]->isEnabled() && Command[3]->isEnabled();
    if (displays)
        keys << (Command[4]->isEnabled() ? QStringLiteral("F1～F4") : QStringLiteral("F1～F3"));
    else if (Command[4]->isEnabled())
        keys << QStringLiteral("F4");
    for (int n : {6, 7})
        if (Command[n]->isEnabled())
            keys << QStringLiteral("F%1").arg(n);
    return keys.join(QStringLiteral("・"));
}

QString Form27::linkHintText() const
{
    return linkHint_->text();
}

// Stores the heat, then prints it. The button stays disabled throughout, so a second press cannot
// start another print.
void Form27::print(int button, const QString& title, bool heatResults)
{
    Command[button]->setEnabled(false);
    SUB_OnlineModeSet(false);
    short code = 0;
    {
        ui::WaitCursor wait;
        // The print entries receive only the event and heat texts, not heat_, so what the lanes
        // hold has to be stored before they run.
        SUB_OnlineResultSave(heat_, 1, heat_.laneCount(), windowTitle());
        if (heat_.removedElsewhere)
            return; // the screen has left: the heat has nothing to print
        // The result entry screen lends its report control, loaded without being shown.
        report::ReportControl& host = ui::forms::instance<results::Form28>().printing().control();
        const QString event = swgene::gKyogiInfo[1].trimmed();
        if (heatResults)
            code = heatEntry()(host, event, swgene::gKyogiInfo[6].trimmed());
        else if (heat_.model().ev.classesInUse)
            resultPrompt()(this, event, QString()); // the prompt asks for the class and prints
        else
            code = eventEntry()(host, event, QStringLiteral("0"));
    }
    // Outside the block above, so the wait cursor is gone before the message appears. The class
    // prompt leaves code at 0 and therefore never leads to this message.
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

// Ends online whatever the state was before, which is why a display key can bring the screen back
// after a failed link.
void Form27::runOffline(int button, const std::function<void()>& work)
{
    // A button offered without a device stays disabled after the introduction that opens
    // the next heat.
    const bool enabled = Command[button]->isEnabled();
    Command[button]->setEnabled(false);
    SUB_OnlineModeSet(false);
    work();
    SUB_OnlineModeSet(true);
    Command[button]->setEnabled(enabled);
}

void Form27::introduce()
{
    runOffline(1, [this] {
        scoreboard(denkoOutMode_, 1);
        orcaCommand(QStringLiteral("I"));
    });
}

void Form27::showResults()
{
    runOffline(2, [this] {
        scoreboard(denkoOutMode_, 2);
        orcaCommand(QStringLiteral("R"));
        remoteCommand(QStringLiteral("R"));
    });
}

void Form27::clearDisplays()
{
    runOffline(3, [this] {
        scoreboard(denkoOutMode_, 0);
        ledBoard(0);
        orcaCommand(QStringLiteral("D"));
        remoteCommand(QStringLiteral("D"));
    });
}

void Form27::showInRace()
{
    if (!Command[4]->isEnabled())
        return;
    runOffline(4, [this] {
        if (denkoOutMode_ == 2)
            scoreboard(denkoOutMode_, 3);
    });
}

// The results go to the displays before the save and print. Each of the two steps goes offline and
// online by itself.
void Form27::resultsAndPrint()
{
    Command[8]->setEnabled(false);
    showResults();
    printHeat();
    Command[8]->setEnabled(true);
}

void Form27::nextHeat()
{
    if (!Command[9]->isEnabled())
        return;
    printHeat();
    if (heat_.removedElsewhere)
        return;
    endHeat();
    // Must follow endHeat(), which clears the flag. The next showEvent() reads it.
    swgene::gAutoNextFlg = true;
}

// The displays are told of the end before the save is tried. If the save stops the closing, the
// screen goes back online with the heat still open.
void Form27::endHeat()
{
    Command[10]->setEnabled(false);
    swgene::gAutoNextFlg = false;
    SUB_OnlineModeSet(false);
    orcaCommand(QStringLiteral("E"));
    ledBoard(0);
    Command[10]->setEnabled(true);
    if (!SUB_OnlineSaveClose())
        SUB_OnlineModeSet(true);
}

// True means the screen is closed, either by the unload here or because the heat's leave callback
// has done it already; a second unload must not follow.
bool Form27::SUB_OnlineSaveClose()
{
    if (!saveBeforeClosing(heat_, windowTitle()))
        return false;
    if (!heat_.removedElsewhere) // else it has left already
        unload();
    return true;
}

} // namespace online
