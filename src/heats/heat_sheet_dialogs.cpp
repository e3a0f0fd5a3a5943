/*
 * Puts the heat sheets' questions and notices into message boxes and turns the answers into values
 * the caller can act on. The boxes go through ask, which supplies the application title and makes
 * the first button the default unless told otherwise. Nothing is saved here: a caller asks first,
 * saves according to the answer, and then passes the result to saveOutcome or one of the tell
 * functions. Questions where a hasty Enter could lose data name a later button as default.
 */
#include "heats/heat_sheet_dialogs.h"

#include "common/db_error.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "reports/start_list.h"

#include <QApplication>
#include <QPushButton>
#include <QStringList>

namespace heats {

namespace {

ui::MsgAnswer ask(const QString& text, ui::MsgButtons buttons, ui::MsgIcon icon, int defaultButton = 1)
{
    return ui::msgBox(text, buttons, icon, dberr::appTitle(), defaultButton);
}

} // namespace

namespace {

QString lanesNamed(const std::vector<QString>& names)
{
    QStringList list(names.begin(), names.end());
    return QStringLiteral("（%1）").arg(list.join(QStringLiteral("、")));
}

QString resultsNamed(const std::vector<LaneResult>& lanes)
{
    std::vector<QString> names;
    for (const LaneResult& lane : lanes)
        names.push_back(QStringLiteral("水路 %1 %2").arg(lane.lane).arg(lane.result));
    return lanesNamed(names);
}

} // namespace

bool askOverwrite(const std::vector<int>& lanes)
{
    QString question = dberr::overwriteQuestion(dberr::Wording::B);
    std::vector<QString> names;
    for (int lane : lanes)
        names.push_back(lane == kReserveList ? QStringLiteral("補欠ﾘｽﾄ") : QStringLiteral("水路 %1").arg(lane));
    // The lane list goes in front of the first carriage return, at the end of the question's first
    // line, so the wording must contain one. Lane 3 and the reserve list give "（水路 3、補欠ﾘｽﾄ）".
    question.insert(question.indexOf(QLatin1Char('\r')), lanesNamed(names));
    return ask(question, ui::MsgButtons::YesNo, ui::MsgIcon::Question, 2) == ui::MsgAnswer::Yes;
}

ResultQuestion resultQuestion(const QString& entrant)
{
    // The entrant word is captured by value, so the returned function can be kept and called after
    // resultQuestion has ended. The emptied lanes are asked about first, because a refusal there
    // stops the whole save and makes the second question pointless.
    return [entrant](const ResultsAtRisk& risk) -> std::optional<NewEntrantResult> {
        if (!risk.emptied.empty()
            && ask(QStringLiteral("記録が入力されている水路が空になります。") + resultsNamed(risk.emptied)
                       + QStringLiteral("\r\n記録を消去しますか？\r\n（いいえ：登録しません）"),
                   ui::MsgButtons::YesNo, ui::MsgIcon::Question, 2)
                   != ui::MsgAnswer::Yes)
            return std::nullopt;
        // The returned value concerns new entrants alone. Stays is also the answer when no lane
        // has one, even if the operator has just agreed to clear emptied lanes.
        if (risk.newEntrant.empty())
            return NewEntrantResult::Stays;
        const QString question = QStringLiteral("記録が入力されている水路の%1が変更されています。").arg(entrant)
                                 + resultsNamed(risk.newEntrant)
                                 + QStringLiteral("\r\n記録をその水路に残しますか？\r\n（いいえ：記録を消去します）");
        // Just an explicit No clears the results; every other answer leaves them with the lane.
        const bool cleared = ask(question, ui::MsgButtons::YesNo, ui::MsgIcon::Question) == ui::MsgAnswer::No;
        return cleared ? NewEntrantResult::Cleared : NewEntrantResult::Stays;
    };
}

bool saveOutcome(HeatSave outcome)
{
    // Refused is the one outcome explained here. Any other outcome except Saved also returns false
    // but shows nothing, so telling the operator is left to the caller.
    if (outcome == HeatSave::Refused)
        ask(dberr::refusalText(), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    return outcome == HeatSave::Saved;
}

void tellHeatGone(int eventNo, int heat)
{
    ask(QStringLiteral("競技No.%1 %2組は他の端末で削除されました。\r\n登録しませんでした。").arg(eventNo).arg(heat),
        ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
}

QString unregisteredText(const QString& place, int number, bool team)
{
    return QStringLiteral("%1 の %2：指定の%3は登録されていません。\r\n登録しませんでした。")
        .arg(place)
        .arg(number)
        .arg(team ? QStringLiteral("チーム") : QStringLiteral("選手"));
}

bool buttonTookFocus(QPushButton* button)
{
    button->setFocus();
    // Moving the focus can set off a leaving check that puts it back through a queued event. The
    // pending events have to run before the focus is read, otherwise the button would seem to have
    // it too early.
    ui::processPendingEvents();
    return QApplication::focusWidget() == button;
}

CloseChoice askClose()
{
    switch (ask(QStringLiteral("エントリーが修正されています。登録しますか？"), ui::MsgButtons::YesNoCancel,
                ui::MsgIcon::Question, 3)) {
    case ui::MsgAnswer::Yes:
        return CloseChoice::Save;
    case ui::MsgAnswer::No:
        return CloseChoice::Discard;
    // Cancel is the default button, and anything other than Yes or No keeps the sheet open with
    // its changes.
    default:
        return CloseChoice::Stay;
    }
}

bool askSaveBeforePrint()
{
    return ask(QStringLiteral("印刷する為に、現在の編集を登録します。\r\nよろしいですか？"), ui::MsgButtons::YesNo,
               ui::MsgIcon::Question)
           == ui::MsgAnswer::Yes;
}

void tellSaveFailed()
{
    ask(QStringLiteral("登録できませんでした。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical);
}

void printHeatStartList(QWidget& screen, report::ReportControl& control, int eventNo, int heat)
{
    screen.setCursor(Qt::WaitCursor);
    const short result = スタートリスト印刷種目セット(control, eventNo, heat, 0);
    // The hourglass is removed before the result is examined, so it is not left on the screen
    // while the failure message waits for an answer.
    screen.unsetCursor();
    if (result != kStartPrinted)
        ask(QStringLiteral("印刷できませんでした。"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
}

} // namespace heats
