// Form14's print request: settling the programme row of the choice, then the sheet.
#include "print/form14.h"

#include "common/db_error.h"
#include "common/list_helpers.h"
#include "platform/ui/list_control.h"
#include "platform/ui/message_box.h"
#include "print/deck_sheet_print.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace print {

// The first four characters of the line are the event number. Unless bDupPick is up, the selection
// made here rebuilds List2.
void Form14::selectEventOfDuplicate(const QString& duplicateLine)
{
    const int index = FNC_ListFindText(Combo[0], duplicateLine.left(4));
    selectListLine(index);
}

// Prints at once when the choice matches one programme row or none. With two or more, the first
// press only opens the list, and a second press with a row current prints that row.
void Form14::Command4_Click()
{
    Command4->setEnabled(false);
    if (List2->count() < 2 || List2->currentRow() < 0) {
        SUB_DupEventListSet();
        if (List2->count() >= 2) {
            Frame2->show();
            Frame2->setEnabled(true);
            List2->setEnabled(true);
            ui::msgBox(QStringLiteral("印刷対象が重複しています。\r\n印刷対象を選択して下さい。"), ui::MsgButtons::Ok,
                       ui::MsgIcon::None, dberr::appTitle());
            // Comes after the message box: List2 hides its frame on losing focus, which the box
            // would cause.
            List2->setFocus();
            List2->setCurrentRow(0);
        } else {
            if (List2->count() == 1) {
                // Selecting the event refills List2, so its row is made current again for
                // SUB_DeckSheetPrint to read the round from.
                selectEventOfDuplicate(List2->item(0)->text());
                List2->setCurrentRow(0);
            } else {
                // No row matches: the number is blanked and the sheet goes by the boxes alone.
                Combo[0]->setCurrentIndex(-1);
                Combo[0]->setEditText(QStringLiteral("   "));
            }
            SUB_DeckSheetPrint();
            // With no row current, the next press searches afresh.
            List2->setCurrentRow(-1);
            Frame2->hide();
        }
    } else {
        List2_DblClick();
    }
    Command4->setEnabled(true);
}

void Form14::List2_DblClick()
{
    QListWidgetItem* picked = List2->currentItem();
    if (picked == nullptr)
        return;
    const int pickedRow = List2->currentRow();
    bDupPick = true;
    selectEventOfDuplicate(picked->text());
    bDupPick = false;
    // bDupPick kept the list unchanged, so the row number still holds.
    List2->setCurrentRow(pickedRow);
    SUB_DeckSheetPrint();
    List2->setCurrentRow(-1);
}

// Reads everything from the controls, so callers must first make the programme row current in
// List2.
void Form14::SUB_DeckSheetPrint()
{
    DeckRequest request;
    DeckEvent& event = request.event;
    event.sex = static_cast<short>(Combo[1]->currentIndex() + 1);
    event.stroke = Combo[2]->currentText().trimmed();
    event.distance = Combo[3]->currentText().trimmed();
    event.classDivision = classDivision_;
    event.classNo = static_cast<short>(FNC_ListItemData(Combo[4]));
    // Classes picked in LsSort count only while the box is ticked, and go in the order of that
    // list.
    if (Check1->isChecked()) {
        const auto picked = *ui::ListControl::of(LsSort);
        for (int i = 0; i < picked.count(); ++i)
            event.mergedClasses.push_back(picked.itemData(i));
    }
    event.classesInTurn = Option7[1]->isChecked();
    request.programmeRowKnown = List2->count() > 0;
    const QString round = List2->currentItem() != nullptr ? deckDuplicateRound(List2->currentItem()->text()) : QString();
    // Distance stands before stroke here, unlike in the boxes. A missing round or class is
    // replaced by 10 or 8 blanks.
    request.heading = {Combo[0]->currentIndex() >= 0 ? Combo[0]->itemText(Combo[0]->currentIndex()) : QString(),
                       Combo[1]->currentText().trimmed(),
                       event.distance,
                       event.stroke,
                       request.programmeRowKnown ? round : QString(10, u' '),
                       classDivision_ ? Combo[4]->currentText().trimmed() : QString(8, u' ')};
    request.title = windowTitle();
    printDeckSheet(request);
    Combo[1]->setFocus();
}

} // namespace print
