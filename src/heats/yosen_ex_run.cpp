// YosenEX: seeding the chosen events (F5) and the current event they are loaded into.
#include "heats/yosen_ex.h"

#include "common/byte_text.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/list_helpers.h"
#include "common/record_names.h"
#include "common/swgene.h"
#include "heats/current_event.h"
#include "reports/start_list.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>

namespace heats {

using ui::MsgAnswer;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// A missing class choice is tested first: without classes the priority setting has no effect on
// the text.
QString multiClassQuestion(bool noClasses, bool byPriority)
{
    QString text = QStringLiteral("この班組は複数クラスの選択対象になっています。\r\n");
    if (noClasses)
        text += QStringLiteral("班組対象クラスの設定が行なわれておりません。\r\n通常通りの班組みとなります。");
    else if (byPriority)
        text += QStringLiteral("班組対象クラス優先順により、エントリータイム順に班組が行われます。");
    else
        text += QStringLiteral("班組対象クラス全てのエントリータイム順により班組が行われます。");
    return text + QStringLiteral("\r\n\r\nよろしいですか？");
}

} // namespace

QString YosenEX::lineOf(int row) const
{
    // The length is in bytes, not characters, matching how load() measured it; the text behind it
    // is the mark added by Command2_Click().
    return FNC_ByteMid(LsProg->item(row)->text(), 1, mProgLineLen);
}

// Stores the controls in the global gYosenOpt, where choices(), SUB_StartListPrint() and the F8
// list read them. A list without a current row gives -1, which is stored as 0.
void YosenEX::storeChoices()
{
    auto& opt = swgene::gYosenOpt;
    opt[1] = static_cast<short>(std::max(0, List6->currentRow()));
    opt[2] = static_cast<short>(std::max(0, List7->currentRow()));
    opt[3] = static_cast<short>(std::max(0, List8->currentRow()));
    opt[4] = Option1[0]->isChecked() ? 0 : 1;
    opt[5] = Option2[0]->isChecked() ? 0 : 1;
    opt[6] = Option3[0]->isChecked() ? 0 : 1;
}

SeedingChoices YosenEX::choices() const
{
    // Reads the stored values and not the controls, so storeChoices() must have run first.
    const auto& opt = swgene::gYosenOpt;
    SeedingChoices c;
    c.method = static_cast<SeedMethod>(opt[1]);
    c.equalise = opt[2] == 0;
    c.printStartList = opt[3] == 0;
    // The option buttons keep their state while Frame2 is hidden. With 単純 chosen, a stored opt[4]
    // of 1 therefore must not switch the order to numbers.
    c.byNumber = c.method == SeedMethod::Free && opt[4] == 1;
    c.laneOrder = opt[5] == 1;
    c.lastHeatFirst = opt[6] == 1;
    return c;
}

ClassChoice YosenEX::classChoice() const
{
    ClassChoice c;
    c.multiClass = mMultiClassFlg;
    // The order of LsSort is kept, as it decides the priority when byPriority is set.
    for (int i = 0; i < LsSort->count(); ++i)
        c.classes.push_back(LsSort->item(i)->data(Qt::UserRole).toInt());
    c.byPriority = Option7[1]->isChecked();
    return c;
}

std::optional<QString> YosenEX::SUB_KyogiInfoSet(int eventNo)
{
    // The list was filled when the screen opened: the event is loaded from its row as
    // stored now, which another terminal may have changed or deleted since.
    std::optional<StoredEvent> stored;
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    // A failed read ends here with no line, before gKyogiInfo is touched, so the previous event
    // stays loaded.
    if (!proc.run([&] { stored = storedEvent(*swgene::gDB, eventNo); }))
        return std::nullopt;
    if (!stored) {
        ui::msgBox(QStringLiteral("競技No.%1は他の端末で削除されました。").arg(eventNo), MsgButtons::Ok,
                   MsgIcon::Exclamation, QString());
        return std::nullopt;
    }
    const auto& sysd = swgene::gSysd;
    // From here on the global record describes this event, and currentSeedEvent() in the callers
    // depends on it.
    fillKyogiInfo(swgene::gKyogiInfo, stored->row, stored->printedNumber, sysd[3].toInt(),
                  {sysd[4].toInt(), sysd[5].toInt(), sysd[6].toInt()});
    // The result 3211 only brings up a message; the event still counts as loaded and its line is
    // returned.
    if (FNC_KirokuMeishoLoad(static_cast<short>(swgene::gKyogiInfo[7].toInt())) == 3211)
        ui::msgBox(QStringLiteral("新記録処理が開かれています、新記録処理を終了してください。"), MsgButtons::Ok,
                   MsgIcon::None, QString());
    // Cut to the same length as the listed lines, so it can stand beside lineOf() without a mark.
    return FNC_ByteMid(eventLine(stored->row), 1, mProgLineLen);
}

void YosenEX::SUB_StartListPrint(int eventNo)
{
    // The stored choice is tested first, so with 印刷しない nothing is printed and no message appears.
    if (swgene::gYosenOpt[3] == 0 && スタートリスト印刷種目セット(CrystalReport1, eventNo, 0, 0) != 0)
        ui::msgBox(QStringLiteral("スタートリストが印刷出来ません。"), MsgButtons::Ok, MsgIcon::Information, QString());
}

void YosenEX::Command5_Click()
{
    ui::setHourglass(true);
    // Stored once before the loop, so that every event of the run is seeded with the same choices.
    storeChoices();
    int count = 0;
    // The number of selected events decides whether seedItem() asks about the single event by name
    // or once for the whole batch.
    for (int i = 0; i < LsProg->count(); ++i)
        count += LsProg->item(i)->isSelected() ? 1 : 0;
    List5->clear();
    // Asked once for the run, before any event is loaded; cancelling leaves all seats as they are.
    if (Check1->isChecked()
        && ui::msgBox(multiClassQuestion(LsSort->count() == 0, Option7[1]->isChecked()), MsgButtons::OkCancel,
                      MsgIcon::Information, windowTitle()) != MsgAnswer::Ok) {
        ui::setHourglass(false);
        return;
    }
    // Lives outside the loop so that seedItem() can remember across events that the batch question
    // was put.
    bool batchAsked = false;
    for (int i = 0; i < LsProg->count(); ++i)
        if (LsProg->item(i)->isSelected() && !seedItem(i, count, batchAsked))
            break;
    ui::setHourglass(false);
}

// One chosen event of an F5 run; false ends the run.
bool YosenEX::seedItem(int row, int count, bool& batchAsked)
{
    // Keeps the selection, which the loop in Command5_Click() is still testing.
    LsProg->setCurrentRow(row, QItemSelectionModel::NoUpdate);
    const int eventNo = LsProg->item(row)->data(Qt::UserRole).toInt();
    if (eventNo <= 0)
        return true;
    const std::optional<QString> line = SUB_KyogiInfoSet(eventNo);
    if (!line)
        return true;
    const SeedEvent event = currentSeedEvent();
    // An event that may not be seeded is reported and skipped; the true below lets the rest of the
    // run go on.
    if (const std::optional<QString> refusal = seedRefusal(event)) {
        // The list holds only preliminaries and timed finals: another round was set elsewhere
        // since it was filled, and the message says which event.
        const bool listedRound = event.round == 1 || event.round == 2;
        ui::msgBox(listedRound ? *refusal : changedElsewhere(eventNo, *line) + *refusal, MsgButtons::Ok,
                   MsgIcon::Exclamation, QString());
        return true;
    }
    if (count == 1) {
        if (ui::msgBox(*line + QStringLiteral("\r\nの班組を実行しますか？"), MsgButtons::YesNo, MsgIcon::Question,
                       QString()) != MsgAnswer::Yes)
            return true;
    } else if (!batchAsked) {
        // Set before the question, so it comes up only once, at the first event that passed the
        // checks above. Answering No to it is the one case that returns false and ends the run.
        batchAsked = true;
        if (ui::msgBox(QStringLiteral("選択した競技の班組を実行しますか？"), MsgButtons::YesNo, MsgIcon::Question, QString())
            != MsgAnswer::Yes)
            return false;
    }
    SeedingRun run;
    // Only a run of one event carries its line as title; in a batch the title stays empty.
    run.title = count == 1 ? *line : QString();
    run.eventCount = count;
    run.event = event;
    run.lanes = cachedLaneSettings();
    run.choices = choices();
    run.classes = classChoice();
    // Handed over as a callback, so the seeding can print through this screen's report control.
    run.printStartList = [this](int n) { SUB_StartListPrint(n); };
    SUB_YosenHangumi(run);
    // Puts the wait cursor back for the next event, whatever the seeding left; Command5_Click()
    // removes it after the last one.
    ui::setHourglass(true);
    return true;
}

} // namespace heats
