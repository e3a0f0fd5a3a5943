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

DbProcedure editor(QWidget* screen)
{
    DbProcedure proc(screen->window()->windowTitle(), DbProcedure::Kind::Editor);
    proc.setWording(dberr::Wording::B);
    proc.setOnError([] { ui::setHourglass(false); });
    return proc;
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

void ClassTab::Command5_Click()
{
    const ClassInput in = input();
    if (!passes(in, Text9, ImText1))
        return;
    mode_ = 0;
    DbProcedure proc = editor(this);
    const bool saved = proc.run(
        [&] { proc.step([&] { saveClass(*swgene::gWs, *swgene::gDB, classRowFor(in, current_, ClassWrite::Register)); }); });
    fillList();
    if (!saved)
        return;
    if (FNC_StrToInt(Text9->text()) >= 99) {
        selectLine(List1->count() - 1);
    } else {
        ++current_;
        Text9->setText(FNC_BytePadLeft(QString::number(current_), 2));
        selectCurrent();
        if (List1->count() >= 2)
            List1->verticalScrollBar()->setValue(List1->verticalScrollBar()->value() + 1);
    }
    ImText1->setFocus();
}

void ClassTab::Command6_Click()
{
    mode_ = 0;
    if (passes(input(), Text9, ImText1)) {
        mode_ = 1;
        setHint_(modeHint());
    }
    fillList();
}

void ClassTab::Command7_Click()
{
    mode_ = 0;
    if (List1->selectedItems().isEmpty()) {
        tell(QStringLiteral("複写元を選択してください"));
        setHint_(modeHint());
    } else if (passes(input(), Text9, ImText1)) {
        mode_ = 2;
        setHint_(modeHint());
    }
    fillList();
}

void ClassTab::insertAt(int clickedRow)
{
    std::vector<int> numbers;
    for (int row = 0; row < List1->count(); ++row)
        numbers.push_back(lineNumber(row));
    const Placement placement = placeBefore(numbers, clickedRow, kClassLimits);
    if (placement.kind == Placement::Kind::Refused) {
        tell(QStringLiteral("クラスNo.は最大 99 までです。\r\nこの場所には挿入できません。"));
        mode_ = 0;
        fillList();
        return;
    }
    const ClassRow row = classRowFor(input(), placement.number, ClassWrite::Insert);
    DbProcedure proc = editor(this);
    if (!proc.run([&] { proc.step([&] { insertClass(*swgene::gWs, *swgene::gDB, placement, row); }); })) {
        fillList(); // the mode stays: the operator picks another line or cancels
        setHint_(QStringLiteral("クラスを登録してください"));
        return;
    }
    mode_ = 0;
    fillList();
    current_ = placement.number;
    Text9->setText(FNC_BytePadLeft(QString::number(current_), 2));
    selectCurrent();
}

void ClassTab::dropEmptyLine()
{
    if (mode_ != 0 && List1->count() > 0 && List1->item(List1->count() - 1)->text().isEmpty())
        delete List1->takeItem(List1->count() - 1);
    mode_ = 0;
}

void ClassTab::Command8_Click()
{
    dropEmptyLine();
    if (List1->selectedItems().isEmpty()) {
        tell(QStringLiteral("削除する対象が選択されていません"));
        return;
    }
    const int number = current_;
    if (ui::msgBox(QStringLiteral("No. ") + QString::number(number) + QStringLiteral(" を削除してよろしいですか？"),
                   ui::MsgButtons::OkCancel, ui::MsgIcon::Exclamation, dberr::appTitle(), 2)
        != ui::MsgAnswer::Ok)
        return;
    DbProcedure proc = editor(this);
    proc.setSkipDeleted(true);
    const bool deleted = proc.run([&] { proc.step([&] { deleteClass(*swgene::gDB, number); }); });
    fillList();
    if (!deleted)
        return;
    selectCurrent();
    tell(QStringLiteral("削除しました。"), ui::MsgIcon::Information);
    setHint_(modeHint());
}

void ClassTab::Command9_Click()
{
    mode_ = 0;
    fillList();
    selectCurrent();
    setHint_(modeHint());
}

} // namespace setup
