// The commands of the organisation register: register, insert and copy with their
// placement, delete, cancel, print and end.

#include "teams/form8.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/line_numbers.h"
#include "teams/editor_procedure.h"
#include "common/swgene.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "shell/screen_table.h"
#include "teams/register_store.h"
#include "teams/register_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace teams {

// The write path shared by F5, which passes the stored widths, and saveBoxes, which passes the
// texts as typed. F5 and List1_Click refresh the screen after true alone.
bool Form8::storeRow(const RegisterRow& row)
{
    DbProcedure proc = editorProcedure(windowTitle());
    common::UnreadOverwrite guard(rowsRead_);
    return proc.run([&] { proc.step([&] { saveRegisterRow(*swgene::gWs, *swgene::gDB, organisationTable(), row, guard); }); });
}

bool Form8::saveBoxes(const QVariant& number)
{
    // vDantaiNo_ holds a number after recGet and text after newSet; going through the string
    // serves both.
    return storeRow({FNC_StrToInt(number.toString()), ImText1->text(), Text3->text()});
}

void Form8::Command5_Click()
{
    Command5->setEnabled(false);
    if (!numberChecked() || !inputChecked()) {
        Command5->setEnabled(true);
        return;
    }
    prevIndex_ = lines_.selectedRow();
    // F5 saves under the number in Text1, unlike List1_Click and numberLeft, which save under
    // vDantaiNo_.
    const int number = FNC_StrToInt(Text1->text());
    if (storeRow({number, organisationStoredName(ImText1->text()), organisationStoredReading(Text3->text())})) {
        // After 12 the box offers 13. 999 is the last number, so it stays and the row just saved
        // is read again.
        if (number < 999)
            Text1->setText(QString::number(number + 1));
        // The list first: a next row that cannot be read shows as new, and the save over it asks.
        listSet();
        // newSet takes its number from Text1, which is why the next number is written there
        // beforehand.
        if (recGet(FNC_StrToInt(Text1->text())) != Found::Yes)
            newSet();
        disp();
        // Only the line of the offered number is selected, and without loading it again.
        lines_.selectQuietly(lines_.rowOf(FNC_StrToInt(Text1->text())));
    }
    Command5->setEnabled(true);
}

// Keeps copies of the texts, and insertAt writes these and not the boxes. The empty line gives a
// place to click behind the last row.
void Form8::arm(const QString& hint)
{
    pending_ = true;
    pendingName_ = ImText1->text();
    pendingKana_ = Text3->text();
    List1->addItem(QString());
    Label2->setText(hint);
}

void Form8::Command6_Click()
{
    // A second press while a placement is pending would append another empty line.
    if (!numberChecked() || pending_)
        return;
    arm(QStringLiteral("挿入先を指定してください"));
}

void Form8::Command7_Click()
{
    if (lines_.selectedRow() < 0) {
        ui::msgBox(QStringLiteral("複写元の団体を選択してください"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   dberr::appTitle());
        return;
    }
    if (!numberChecked() || pending_)
        return;
    arm(QStringLiteral("複写先を指定してください"));
}

// Two runs with the questions between them, so no message box waits inside a run. The first takes
// the numbers from the table, since the list may be out of date, and works out the placement; the
// second writes. If either fails, pending_ stays set and the placement can be tried again.
void Form8::insertAt(int target)
{
    DbProcedure proc = editorProcedure(windowTitle());
    Placement placement;
    bool moves = false;
    if (!proc.run([&] {
            std::vector<int> numbers;
            for (const RegisterRow& row : readRegister(*swgene::gDB, organisationTable()))
                numbers.push_back(row.number);
            placement = placeOrganisation(numbers, target);
            moves = placementMovesReferences(*swgene::gDB, organisationTable().references, placement);
        }))
        return;
    const bool refused = placement.kind == Placement::Kind::Refused;
    if (refused)
        ui::msgBox(QStringLiteral("団体の最大数は 999 です"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, dberr::appTitle());
    if (refused || (moves && ui::msgBox(movedReferencesQuestion(), ui::MsgButtons::YesNo, ui::MsgIcon::Question,
                                        dberr::appTitle(), 2) != ui::MsgAnswer::Yes)) {
        // disp ends the placement and puts the kept texts back, then the refill takes the empty
        // line away.
        disp();
        listSet();
        return;
    }
    prevIndex_ = lines_.selectedRow();
    if (!proc.run([&] {
            placeRegisterRow(*swgene::gWs, *swgene::gDB, organisationTable(), placement, pendingName_, pendingKana_);
        }))
        return;
    if (recGet(placement.number) == Found::Yes)
        disp();
    listSet();
    // Looked up after the refill, because the placed number has no line before it. List1_Click
    // then selects this row.
    prevIndex_ = lines_.rowOf(placement.number);
}

void Form8::Command8_Click()
{
    if (!numberChecked())
        return;
    const int row = lines_.selectedRow();
    if (row < 0) {
        ui::msgBox(QStringLiteral("削除する対象が選択されていません"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                   dberr::appTitle());
        return;
    }
    // The number comes from the line and not from Text1. It fills the first three characters: a
    // line starting with "  7" is asked about as No.  7 and deleted as 7.
    const QString line = List1->item(row)->text();
    if (ui::msgBox(QStringLiteral("No.") + line.left(3) + QStringLiteral(" を削除してよろしいですか？"),
                   ui::MsgButtons::OkCancel, ui::MsgIcon::Exclamation, dberr::appTitle(), 2)
        != ui::MsgAnswer::Ok)
        return;
    const int top = List1->indexAt(QPoint(1, 1)).row();
    DbProcedure proc = editorProcedure(windowTitle());
    proc.setSkipDeleted(true);
    bool deleted = false;
    if (!proc.run([&] { deleted = deleteRegisterRow(*swgene::gWs, *swgene::gDB, organisationTable(), listedit::lineNumberOf(line, 3)); }) || !deleted)
        return;
    // newSet keeps what Text1 holds, so that number stays in the box with empty texts.
    newSet();
    disp();
    listSet();
    // With one line gone the view moves up by one: if row 5 was at the top before, item 4 is put
    // there now.
    if (top >= 2 && top - 1 < List1->count())
        List1->scrollToItem(List1->item(top - 1), QAbstractItemView::PositionAtTop);
}

void Form8::endPlacement()
{
    if (pending_)
        lines_.dropPlacementLine();
    pending_ = false;
}

void Form8::Command9_Click()
{
    // Must precede disp, which clears pending_: the other way round endPlacement would find
    // nothing pending and leave the empty line in the list.
    endPlacement();
    disp();
}

void Form8::changeSave()
{
    const auto answer = ui::msgBox(QStringLiteral("データが変更されています｡登録しますか？"), ui::MsgButtons::YesNoCancel,
                                   ui::MsgIcon::Information, dberr::appTitle());
    if (answer == ui::MsgAnswer::Yes) {
        // A shown number that is stored, or could not be read, is saved under itself; one without
        // a row gives way to the number in Text1. recGet renews the kept values but not the boxes,
        // so saveBoxes still stores what was typed.
        saveBoxes(recGet(FNC_StrToInt(vDantaiNo_.toString())) != Found::No ? vDantaiNo_ : QVariant(Text1->text()));
    } else if (answer == ui::MsgAnswer::No) {
        const int row = lines_.rowOf(FNC_StrToInt(Text1->text()));
        selectLine(row);
        if (row < 0) {
            ImText1->clear();
            Text3->clear();
        }
    } else {
        selectLine(prevIndex_);
    }
}

void Form8::Command4_Click()
{
    endPlacement();
    // A changed number alone is enough for the question, and Form18 does not open on that press
    // whatever the answer.
    if (changed_[0] || changed_[1] || changed_[2]) {
        changeSave();
        return;
    }
    shell::openScreen(QStringLiteral("Form18"), this);
}

void Form8::Command10_Click()
{
    unload();
}

} // namespace teams
