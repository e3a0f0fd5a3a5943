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

bool askOverwrite(const std::vector<int>& lanes)
{
    QString question = dberr::overwriteQuestion(dberr::Wording::B);
    if (!lanes.empty()) {
        QStringList names;
        for (int lane : lanes)
            names << QString::number(lane);
        question.insert(question.indexOf(QLatin1Char('\r')), QStringLiteral("（水路 %1）").arg(names.join(QStringLiteral("、"))));
    }
    return ask(question, ui::MsgButtons::YesNo, ui::MsgIcon::Question, 2) == ui::MsgAnswer::Yes;
}

std::optional<NewEntrantResult> askNewEntrantResult(HeatSheetStore& store, const std::vector<SeatEdit>& lanes,
                                                    const QString& entrant)
{
    const ResultsAtRisk risk = store.resultsAtRisk(lanes);
    if (risk.emptied
        && ask(QStringLiteral("記録が入力されている水路が空になります。\r\n記録を消去しますか？\r\n（いいえ：登録しません）"),
               ui::MsgButtons::YesNo, ui::MsgIcon::Question, 2)
               != ui::MsgAnswer::Yes)
        return std::nullopt;
    if (!risk.newEntrant)
        return NewEntrantResult::Stays;
    const QString question = QStringLiteral("記録が入力されている水路の%1が変更されています。\r\n"
                                            "記録をその水路に残しますか？\r\n（いいえ：記録を消去します）")
                                 .arg(entrant);
    const bool cleared = ask(question, ui::MsgButtons::YesNo, ui::MsgIcon::Question) == ui::MsgAnswer::No;
    return cleared ? NewEntrantResult::Cleared : NewEntrantResult::Stays;
}

bool saveOutcome(HeatSave outcome)
{
    if (outcome == HeatSave::Refused)
        ask(dberr::refusalText(), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    return outcome == HeatSave::Saved;
}

bool buttonTookFocus(QPushButton* button)
{
    button->setFocus();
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
    screen.unsetCursor();
    if (result != kStartPrinted)
        ask(QStringLiteral("印刷できませんでした。"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
}

} // namespace heats
