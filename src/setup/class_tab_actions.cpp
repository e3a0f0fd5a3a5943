// The five commands of the class tab and the insertion at a clicked line.
#include "setup/class_tab.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/desktop.h"
#include "setup/class_store.h"
#include "setup/numbering.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

namespace setup {

namespace {

void tell(const QString& text, ui::MsgIcon icon = ui::MsgIcon::Exclamation)
{
    ui::msgBox(text, ui::MsgButtons::Ok, icon, dberr::appTitle());
}

// The input check with its message; the focus follows the refused field.
bool passes(const ClassInput& in, QWidget* number, QWidget* name)
{
    const ClassVerdict verdict = checkClassInput(in);
    if (verdict.ok)
        return true;
    tell(verdict.message);
    if (verdict.focus == ClassField::Number)
        number->setFocus();
    else if (verdict.focus == ClassField::Name)
        name->setFocus();
    return false;
}

} // namespace

// Checks the boxes, stores the class under the list's current number and moves on to the next
// number. The input is read before the mode changes, and the number comes from rows_->current(),
// not from the text in the box.
void ClassTab::Command5_Click()
{
    const ClassInput in = input();
    if (!passes(in, Text9, ImText1))
        return;
    rows_->setMode(listedit::Mode::Normal);
    DbProcedure proc = rows_->editor();
    const ClassRow row = classRowFor(in, rows_->current(), ClassWrite::Register);
    common::UnreadOverwrite guard(rows_->rowsRead());
    const bool saved = proc.run([&] { proc.step([&] { saveClass(*swgene::gWs, *swgene::gDB, row, guard); }); });
    // The list is refilled whether or not the save worked; after a failure the method stops there,
    // so the current number does not advance.
    rows_->fill();
    if (!saved)
        return;
    // 99 has no successor, so the last line is selected; after 12 the row goes on to 13 and the
    // list scrolls by one step.
    if (FNC_StrToInt(Text9->text()) >= 99) {
        rows_->selectLine(List1->count() - 1);
    } else {
        rows_->setCurrent(rows_->current() + 1);
        rows_->showNumber(rows_->current());
        rows_->selectCurrent();
        if (List1->count() >= 2)
            List1->verticalScrollBar()->setValue(List1->verticalScrollBar()->value() + 1);
    }
    ImText1->setFocus();
}

// Stores nothing yet: it checks the input and switches to Insert mode, and the write comes in
// placeBefore() once a line is clicked.
void ClassTab::Command6_Click()
{
    rows_->setMode(listedit::Mode::Normal);
    if (passes(input(), Text9, ImText1)) {
        rows_->setMode(listedit::Mode::Insert);
        setHint_(modeHint());
    }
    rows_->fill();
}

void ClassTab::Command7_Click()
{
    rows_->setMode(listedit::Mode::Normal);
    // Copying needs a selected line as its source; without one the mode stays Normal. The values
    // written later are those in the boxes.
    if (List1->selectedItems().isEmpty()) {
        tell(QStringLiteral("複写元を選択してください"));
        setHint_(modeHint());
    } else if (passes(input(), Text9, ImText1)) {
        rows_->setMode(listedit::Mode::Copy);
        setHint_(modeHint());
    }
    rows_->fill();
}

void ClassTab::placeBefore(int clickedRow)
{
    // The qualifier is needed because the member of the same name hides the free function.
    const Placement placement = setup::placeBefore(rows_->lineNumbers(), clickedRow, kClassLimits);
    if (placement.kind == Placement::Kind::Refused) {
        tell(QStringLiteral("クラスNo.は最大 99 までです。\r\nこの場所には挿入できません。"));
        rows_->setMode(listedit::Mode::Normal);
        rows_->fill();
        return;
    }
    const ClassRow row = classRowFor(input(), placement.number, ClassWrite::Insert);
    DbProcedure proc = rows_->editor();
    if (!proc.run([&] { proc.step([&] { insertClass(*swgene::gWs, *swgene::gDB, placement, row); }); })) {
        rows_->fill(); // the mode stays: the operator picks another line or cancels
        setHint_(QStringLiteral("クラスを登録してください"));
        return;
    }
    rows_->setMode(listedit::Mode::Normal);
    // The list is refilled first, so the new class and the renumbered lines are in it when its
    // number is made current.
    rows_->fill();
    rows_->setCurrent(placement.number);
    rows_->showNumber(placement.number);
    rows_->selectCurrent();
}

void ClassTab::Command8_Click()
{
    const std::optional<bool> deleted = rows_->deleteChosen([](int number) { deleteClass(*swgene::gWs, *swgene::gDB, number); });
    // An empty result and false both end here, without the success message.
    if (!deleted || !*deleted)
        return;
    rows_->selectCurrent();
    tell(QStringLiteral("削除しました。"), ui::MsgIcon::Information);
    setHint_(modeHint());
}

// Drops a pending insertion or copy by going back to Normal; nothing is stored, and the mode hint
// is read after the switch.
void ClassTab::Command9_Click()
{
    rows_->setMode(listedit::Mode::Normal);
    rows_->fill();
    rows_->selectCurrent();
    setHint_(modeHint());
}

} // namespace setup
