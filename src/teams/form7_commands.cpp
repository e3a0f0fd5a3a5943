// The commands of the affiliation register: register, insert and copy with their
// placement, delete, cancel, print, end and the rebuild from the swimmers.

#include "teams/form7.h"

#include "common/conversion.h"
#include "teams/editor_procedure.h"
#include "common/swgene.h"
#include "platform/dao/workspace.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "shell/screen_table.h"
#include "teams/register_store.h"
#include "teams/renumbering.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace teams {

namespace {

const QString kRegisterHint = QStringLiteral("所属を登録してください");

void exclaim(const QString& text)
{
    ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, dberr::appTitle());
}

} // namespace

void Form7::Command5_Click()
{
    registerInput();
}

// Shared by F5, by a Yes in Command4_Click and Command10_Click, and by the list workflow. The
// checks come before the transaction, so refused input reaches neither the database nor the
// refill.
void Form7::registerInput()
{
    rows_->setMode(listedit::Mode::Normal); // an empty line shown stays until the refill
    if (!inputChecked())
        return;
    DbProcedure proc = editorProcedure(windowTitle());
    const RegisterRow row{rows_->current(), ImText1->text(), Text6->text()};
    // Tells the save whether the register could be read, so that it can ask before overwriting a
    // row the screen has not shown.
    common::UnreadOverwrite guard(rows_->rowsRead());
    const bool saved =
        proc.run([&] { proc.step([&] { saveRegisterRow(*swgene::gWs, *swgene::gDB, affiliationTable(), row, guard); }); });
    // The list is redrawn after the commit, so no other terminal waits on it.
    rows_->fill();
    // A failed save does not move on to the next number, so the row that was not stored can be
    // tried again.
    if (!saved)
        return;
    // 9999 is the highest number: there is no next one to offer, so the last line is selected
    // instead.
    if (FNC_StrToInt(Text3->text()) >= 9999) {
        rows_->selectLine(List1->count() - 1);
    } else {
        const int next = rows_->current() + 1;
        rows_->setCurrent(next);
        rows_->showNumber(next);
        rows_->selectCurrent();
        // The list held 1 .. next-1 without a gap: the last line stays in view, highlighted.
        if (List1->count() > 1 && next == List1->count() + 1)
            rows_->highlightQuietly(List1->count() - 1);
    }
    rows_->takeBoxNumber();
    ImText1->setFocus();
}

// The input is checked now because placeBefore writes the boxes without checking them again. The
// mode must be set before the refill, which draws the empty line of a pending placement. Refused
// input still gets the refill, in the Normal mode set by the callers, so the line of an earlier
// placement goes.
void Form7::armPlacement(listedit::Mode mode, const QString& hint)
{
    if (inputChecked()) {
        rows_->setMode(mode);
        Label2->setText(hint);
    }
    rows_->fill();
}

void Form7::Command6_Click()
{
    rows_->setMode(listedit::Mode::Normal);
    armPlacement(listedit::Mode::Insert, QStringLiteral("挿入先を指定してください"));
}

void Form7::Command7_Click()
{
    rows_->setMode(listedit::Mode::Normal);
    if (List1->selectedItems().isEmpty()) {
        exclaim(QStringLiteral("複写元を選択してください"));
        Label2->setText(kRegisterHint);
        rows_->fill();
        return;
    }
    armPlacement(listedit::Mode::Copy, QStringLiteral("複写先を指定してください"));
}

// Works out the placement from the listed numbers, asks if references to moved rows would change,
// then writes. Insert and copy share this path and both take their texts from the boxes. A refusal
// or a No ends the placement; a database failure leaves it pending for another click.
void Form7::placeBefore(int row)
{
    const Placement placement = placeAffiliation(rows_->lineNumbers(), row);
    const auto endPlacement = [this] {
        rows_->setMode(listedit::Mode::Normal);
        rows_->fill();
    };
    if (placement.kind == Placement::Kind::Refused) {
        ui::msgBox(QStringLiteral("所属No.は最大 9999 までです。\r\nこの場所には挿入できません"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, QString());
        endPlacement();
        return;
    }
    DbProcedure proc = editorProcedure(windowTitle());
    bool moves = false;
    if (!proc.run([&] { moves = placementMovesReferences(*swgene::gDB, affiliationTable().references, placement); }))
        return;
    if (moves && ui::msgBox(movedReferencesQuestion(), ui::MsgButtons::YesNo, ui::MsgIcon::Question, dberr::appTitle(), 2)
                     != ui::MsgAnswer::Yes) {
        endPlacement();
        return;
    }
    ui::setHourglass(true);
    const bool placed = proc.run([&] {
        placeRegisterRow(*swgene::gWs, *swgene::gDB, affiliationTable(), placement, ImText1->text(), Text6->text());
    });
    // Reset before the result is looked at, so the pointer is restored on the failed path too.
    ui::resetPointer();
    if (!placed) {
        rows_->fill(); // the placement stays pending, with its empty line
        return;
    }
    endPlacement();
    // The refill in endPlacement comes first: the placed number needs its line in the list before
    // it can be selected.
    rows_->setCurrent(placement.number);
    rows_->selectCurrent();
}

void Form7::Command8_Click()
{
    rows_->deleteChosen([](int number) { deleteRegisterRow(*swgene::gWs, *swgene::gDB, affiliationTable(), number); },
                        listedit::DeleteTarget::SelectedLine);
    rows_->selectCurrent();
    Text3->setFocus();
}

void Form7::Command9_Click()
{
    // Leaving the placement mode before the refill is what drops the empty line; nothing is
    // written.
    rows_->setMode(listedit::Mode::Normal);
    rows_->fill();
    rows_->selectCurrent();
    Label2->setText(kRegisterHint);
}

// A Yes saves and stops there, so Form17 does not open on that press; an unchanged line or a No
// opens it.
void Form7::Command4_Click()
{
    rows_->dropEmptyLine();
    if (changeCheck() == 6) {
        registerInput();
        return;
    }
    shell::openScreen(QStringLiteral("Form17"), this);
}

void Form7::Command10_Click()
{
    // After a Yes the screen stays open even if the save was refused, so the input can still be
    // corrected.
    if (changeCheck() == 6) {
        registerInput();
        return;
    }
    unload();
}

void Form7::Command1_Click()
{
    // Disabled until the end so that a second click cannot start another rebuild; both ways out
    // enable it again.
    Command1->setEnabled(false);
    const QString question = QStringList{
        QStringLiteral("この処理は、所属名を削除し、選手登録を元に所属名を再登録します。"),
        QStringLiteral("所属番号の変更は選手へ反映されます。また、番号再割当後、"),
        QStringLiteral("チーム登録へ該当チーム名のみ番号が反映されます。"),
        QStringLiteral("このため、現在登録してあります所属Ｎｏが変更になります。"),
        QStringLiteral("なお、選手使用所属の設定をしている所属名が対象になります。"), QString(),
        QStringLiteral("処理を続けますか？")}.join(QStringLiteral("\r\n"));
    if (ui::msgBox(question, ui::MsgButtons::YesNo, ui::MsgIcon::Information, windowTitle()) != ui::MsgAnswer::Yes) {
        Command1->setEnabled(true);
        return;
    }
    ProgressBar1->setRange(0, 0); // one transaction: no steps to show
    ProgressBar1->show();
    // Set inside the run and meaningful only when done is true: a failed run can leave Done in
    // place, which is why the tests below check done first.
    RenumberOutcome outcome = RenumberOutcome::Done;
    DbProcedure proc = editorProcedure(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("所属データ")));
    const bool done = proc.run(
        [&] { outcome = renumberAffiliations(*swgene::gWs, *swgene::gDB, swgene::gSysd[2].toInt()); });
    ProgressBar1->hide();
    if (done && outcome == RenumberOutcome::NoSwimmers)
        ui::msgBox(QStringLiteral("選手が登録されていません。ご確認下さい。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                   windowTitle());
    if (done && outcome == RenumberOutcome::TooMany)
        exclaim(QStringLiteral("所属名が 9999 を超えるため再割当できません。"));
    // Numbers may have changed throughout, so the list and the current number are built again. The
    // other outcomes leave the screen as it was.
    if (done && outcome == RenumberOutcome::Done)
        showRegister();
    Command1->setEnabled(true);
}

} // namespace teams
