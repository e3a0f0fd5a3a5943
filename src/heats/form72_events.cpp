// Form72: the three event boxes, the finals found for a preliminary and its withdrawal list.
#include "heats/form72.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/list_helpers.h"
#include "common/swgene.h"
#include "platform/ui/desktop.h"
#include "platform/ui/focus_selection.h"
#include "platform/ui/message_box.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace heats {

using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// The round code each event box takes.
bool fitsBox(int slot, int roundCode)
{
    switch (slot) {
    case 1: return roundCode == kRoundPreliminary;
    case 2: return roundCode == kRoundBFinal;
    // Box 3 takes either kind of deciding final, because an event has an A and a B final or one
    // single final.
    default: return roundCode == kRoundAFinal || roundCode == kRoundFinal;
    }
}

} // namespace

// Handles Enter in an event box: the number is looked up in a freshly read programme, checked, and
// handed to applyEvent, or to runOverClasses for a preliminary with the class option on. A refused
// number is blanked and the focus stays in its box.
void Form72::eventEntered(int slot)
{
    QLineEdit* box = Text1[static_cast<size_t>(slot)];
    SUB_TextRightAlign(box);
    const auto refuse = [&](const QString& text) {
        ui::msgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
        resetBox(slot);
    };
    const int number = FNC_StrToInt(box->text());
    // Has to precede findEvent, whose result would otherwise refer to a programme that is then
    // replaced.
    readProgramme();
    if (number <= 0) {
        Combo1[static_cast<size_t>(slot)]->setCurrentIndex(-1);
        // A B final is optional, so box 2 alone may be left empty; a preliminary and a deciding
        // final are required.
        if (slot != 2)
            return refuse(QStringLiteral("競技No.を入力してください。"));
        // Clears the stored B final. applyEvent returns early for a cleared event and does not
        // move on, so nextBox is called here.
        applyEvent(slot);
        return nextBox();
    }
    const FinalEvent* event = findEvent(programme_, number);
    // 0 stands for an unknown number, -1 and -2 for events refused with their own messages, and
    // otherwise the value is compared as a round code. These are tested before fitsBox, which
    // would report them with its general message.
    const int code = event ? eventLookupCode(*event) : 0;
    if (event)
        FNC_ListSelectText(Combo1[static_cast<size_t>(slot)], FNC_BytePadLeft(QString::number(number), 3));
    if (code == -2)
        return refuse(QStringLiteral("男子または女子の競技No.を入力してください。"));
    if (code == -1)
        return refuse(QStringLiteral("自由形300mです。"));
    if (code == 0)
        return refuse(QStringLiteral("指定の競技No.は登録されていません。"));
    if (!fitsBox(slot, code))
        return refuse(QStringLiteral("入力値が不合理です。"));
    if (slot == 1 && mMultiClassFlg)
        return runOverClasses();
    applyEvent(slot);
}

// Stores the box's event and takes the next step: box 1 finds the finals and candidates, box 2
// just moves on, and box 3 completes the set and starts the seeding. A result other than 0,
// including a cleared box, ends it here.
void Form72::applyEvent(int slot)
{
    if (SUB_KyogiJohoSet(slot, FNC_StrToInt(Text1[static_cast<size_t>(slot)]->text())) != 0)
        return;
    if (slot == 1) {
        findFinals();
        SUB_KikenListSet(0);
        // nextBox steps on from mKyogiIdx, so this makes box 2 the next one.
        mKyogiIdx = 1;
        return nextBox();
    }
    if (slot == 2)
        return nextBox();
    if (mNoYosenFlg) {
        ui::msgBox(QStringLiteral("該当の予選のレコードがありません。"), MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
        return;
    }
    // The three events must belong together before they are seeded; the failure names the box to
    // correct, and the focus goes there.
    if (const auto failure = checkFinalEvents(mKyogi[1], mKyogi[2], mKyogi[3], classDivision_)) {
        ui::msgBox(failure->message, MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
        mKyogiIdx = failure->box;
        Text1[static_cast<size_t>(mKyogiIdx)]->setFocus();
        return;
    }
    SUB_KesshoHangumiRun();
}

int Form72::SUB_KyogiJohoSet(int slot, int number)
{
    FinalEvent& target = mKyogi[static_cast<size_t>(slot)];
    if (number <= 0) {
        target = {};
        if (slot == 1) {
            // Finals depend on their preliminary, so clearing it clears them too, in the stored
            // events as well as in the boxes and pickers.
            mKyogi[2] = {};
            mKyogi[3] = {};
            for (int i : {2, 3}) {
                Text1[static_cast<size_t>(i)]->setText(QStringLiteral("   "));
                Combo1[static_cast<size_t>(i)]->setCurrentIndex(-1);
            }
            mKyogiIdx = 1;
            List1->clear();
            clearWithdrawals();
        }
        return 2;
    }
    const FinalEvent* event = findEvent(programme_, number);
    if (!event) {
        target = {};
        return 3;
    }
    // A copy, so it stays valid when readProgramme replaces programme_. It is stored before the
    // round check, so after a result of 1 the slot holds the unsuitable event.
    target = *event;
    if (slot == 1 && number != mLastYosenNo) {
        // Another preliminary drops the withdrawals chosen for the last one.
        mLastYosenNo = number;
        List1->clear();
        clearWithdrawals();
    }
    if (!fitsBox(slot, event->roundCode)) {
        ui::msgBox(slot == 1 ? QStringLiteral("指定競技が不合理です。") : QStringLiteral("予決が不合理です。"),
                   MsgButtons::Ok, MsgIcon::Exclamation, QString());
        return 1;
    }
    return 0;
}

void Form72::findFinals()
{
    // The qualifier is needed because this method hides the free function of the same name. The
    // search uses mKyogi[1].classNo, which runOverClasses changes for each class.
    const FinalsOfPreliminary finals = heats::findFinals(programme_, mKyogi[1], classDivision_);
    // Without a final the slot gets an empty event, so that none is left over from the previous
    // preliminary or class.
    mKyogi[2] = finals.bFinal ? *finals.bFinal : FinalEvent{};
    if (finals.bFinal) {
        showSlotInBox(2);
    } else {
        Text1[2]->setText(QStringLiteral("   "));
        Combo1[2]->setCurrentIndex(-1);
    }
    mKyogi[3] = finals.aFinal ? *finals.aFinal : FinalEvent{};
    if (finals.aFinal)
        showSlotInBox(3);
    // Information only: the final already found stays in slot 3.
    if (finals.alsoAFinal) {
        ui::msgBox(QStringLiteral("同種目でＡ決勝も登録されています。(競技No.:")
                       + FNC_BytePadLeft(QString::number(finals.alsoAFinal), 3) + QStringLiteral(") "),
                   MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
    }
}

void Form72::showSlotInBox(int slot)
{
    // Padded to three places, as at the start of a picker line: event 7 becomes two blanks and 7.
    const QString number = FNC_BytePadLeft(QString::number(mKyogi[static_cast<size_t>(slot)].number), 3);
    Text1[static_cast<size_t>(slot)]->setText(number);
    FNC_ListSelectText(Combo1[static_cast<size_t>(slot)], number);
}

// The candidates of the preliminary, of one class or (0) of all.
void Form72::SUB_KikenListSet(int classNo)
{
    // Rebuilds the list and drops earlier withdrawals, even for the same preliminary. It also
    // decides mNoYosenFlg, which applyEvent and runOverClasses test before a run.
    ui::setHourglass(true);
    List1->setEnabled(true);
    List1->clear();
    clearWithdrawals();
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("記録データ")));
    proc.run([&] {
        const PreliminaryQuery query{mKyogi[1].number, mKyogi[1].relay(),
                                     classNo ? std::optional<int>(classNo) : std::nullopt, mKyogi[1].classNo};
        List1->addItems(withdrawalCandidates(readPreliminaryResults(*swgene::gDB, query)));
    });
    // NoUpdate removes the current row without touching the selection.
    List1->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    // The list was emptied before the read, so a failed read counts as no preliminary results too
    // and blocks the run.
    mNoYosenFlg = List1->count() == 0;
    List1->setEnabled(!mNoYosenFlg);
    ui::setHourglass(false);
}

void Form72::clearWithdrawals()
{
    mKiken.clear();
    Command0->setEnabled(false);
}

void Form72::resetBox(int slot)
{
    QLineEdit* box = Text1[static_cast<size_t>(slot)];
    box->setText(QStringLiteral("   "));
    // With the blanks selected, the next digit replaces them instead of being added to a full box.
    ui::selectWholeText(*box);
    box->setFocus();
}

void Form72::nextBox()
{
    SUB_TextRightAlign(Text1[static_cast<size_t>(mKyogiIdx)]);
    // Goes round the boxes: 1 to 2, 2 to 3, and 3 % 3 + 1 = 1 from the last to the first.
    mKyogiIdx = mKyogiIdx % 3 + 1;
    SUB_TextSelectAll(Text1[static_cast<size_t>(mKyogiIdx)]);
    Text1[static_cast<size_t>(mKyogiIdx)]->setFocus();
}

} // namespace heats
