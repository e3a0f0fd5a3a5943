// The typing side of the individual heat sheet: the lane boxes' focus, keys and leaving
// check, and the search panel.
#include "heats/form19.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/swgene.h"
#include "heats/heat_sheet_lines.h"
#include "heats/heat_sheet_search.h"
#include "heats/sheet_box.h"
#include "platform/dao/database.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>

namespace heats {

// The focus events are observed and not consumed: they go on to the base class, so the box still
// takes the focus.
bool Form19::eventFilter(QObject* watched, QEvent* event)
{
    const int i = laneBoxIndex(watched);
    if (event->type() == QEvent::FocusIn) {
        if (i > 0)
            laneFocused(i);
        else if (watched == Text7)
            searchFocused();
    }
    return ui::Screen::eventFilter(watched, event);
}

// Makes box i the current lane. mLaneIdx keeps its value when the focus moves on to the search
// panel, which is how searchPicked knows the lane to fill. The old line must be unmarked before
// mLaneIdx is overwritten.
void Form19::laneFocused(int i)
{
    QLineEdit* box = Text6[static_cast<std::size_t>(i)];
    if (mLaneIdx != 0 && mLaneIdx != i)
        markLine(Label6[static_cast<std::size_t>(mLaneIdx)], false);
    markLine(Label6[static_cast<std::size_t>(i)], true);
    mLaneOldText = box->text();
    mLaneIdx = i;
    showHint(QStringLiteral("選手番号を入力して下さい。"));
    selectTrimmedText(*box);
}

// Checks a number when its box is left. The text is brought into its standard form even when the
// check is then skipped, as it is on the way to Command9.
void Form19::laneLeft(int i, QWidget* next)
{
    QLineEdit* box = Text6[static_cast<std::size_t>(i)];
    box->setText(laneNumberText(box->text()));
    if (next == static_cast<QWidget*>(Command9) || mLostFocusBusy)
        return;
    // A message shown during the check can move the focus and bring control back here. The flag
    // stops that second check, and the rollback object resets it on every way out.
    const QScopedValueRollback busy(mLostFocusBusy, true);
    if (numberTaken(box, mLaneOldText, [this, i](const QString& typed) { return laneRefusalText(FNC_SenshuDisp(i), typed); })) {
        const EntryFinding finding = SUB_EntryTimeSet(i);
        if (finding != EntryFinding::None)
            tell(entryFindingText(finding), ui::MsgIcon::Information);
        // Comes after SUB_EntryTimeSet, so the reserve line already has its time when it goes into
        // the list.
        if (i == kReserveBox)
            keepReserveInList();
    }
}

// Looks up the number in box i and writes the label for a swimmer who is found and fits the
// event's sex. In the other cases the label is untouched and the caller chooses the text. An empty
// box, and a read that failed, both count as NotRegistered.
SwimmerLookUp Form19::FNC_SenshuDisp(int i)
{
    const QString text = Text6[static_cast<std::size_t>(i)]->text();
    if (text.trimmed().isEmpty())
        return SwimmerLookUp::NotRegistered;
    std::optional<FoundSwimmer> found;
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("選手データ")));
    proc.run([&] { found = mLookups->swimmer(FNC_StrToLng(text)); });
    const SwimmerLookUp verdict = judgeSwimmer(found.has_value(), found ? found->sex : 0, mHandOver.event.sex);
    if (verdict == SwimmerLookUp::Found)
        Label6[static_cast<std::size_t>(i)]->setText(found->seatPart);
    return verdict;
}

// Fills in time and class behind the swimmer's part of line i, so FNC_SenshuDisp must have written
// that part before.
EntryFinding Form19::SUB_EntryTimeSet(int i)
{
    const int number = FNC_StrToLng(Text6[static_cast<std::size_t>(i)]->text());
    SheetEvent event;
    event.stroke = mHandOver.event.stroke;
    event.distance = mHandOver.event.distance;
    event.classNo = mHandOver.event.classNo;
    event.entryRound = mRoundKind == 1;
    event.preliminaryNo = mHandOver.preliminaryNo;
    event.classDivision = classDivision();
    event.entryCheck = FNC_FieldConv(swgene::gSysd[8], kFieldInteger, 1).toInt();
    event.firstDay = FNC_FieldConv(swgene::gSysd[24], kFieldFixedText, 10).toString();
    std::vector<SwimmerEntry> entries;
    std::optional<PreliminarySeat> preliminary;
    std::optional<FoundSwimmer> swimmer;
    DbProcedure proc = reader(QStringLiteral("記録データ"));
    const bool read = proc.run([&] {
        // In the entry round the time comes from the swimmer's entries, later from his seat in the
        // preliminary. Without a preliminary number neither is read, and entryColumns gets both
        // empty.
        if (event.entryRound)
            entries = mLookups->entries(number);
        else if (event.preliminaryNo != 0)
            preliminary = mLookups->preliminarySeat(event.preliminaryNo, number);
        swimmer = mLookups->swimmer(number);
    });
    if (!read)
        return EntryFinding::None;
    const EntryColumns columns = entryColumns(event, entries, preliminary,
                                              swimmer ? std::optional<SwimmerFacts>(swimmer->facts) : std::nullopt,
                                              swgene::gClassRange);
    QLabel* line = Label6[static_cast<std::size_t>(i)];
    // The first 45 bytes are kept and the rest is replaced, so setting the time again does not
    // append a second one.
    line->setText(FNC_ByteMid(line->text(), 1, 45) + columns.text);
    return columns.finding;
}

// Returns true when the key has been dealt with. Enter and the arrows count as dealt with even
// when there is no box to move to; other keys are left to the number filter.
bool Form19::laneKey(int i, QKeyEvent& event)
{
    QLineEdit* box = Text6[static_cast<std::size_t>(i)];
    std::optional<int> next;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: next = boxAfterEnter(i, mLaneCount, mReservesShown); break;
    case Qt::Key_Down: next = boxAfterDown(i, mLaneCount); break;
    case Qt::Key_Up: next = boxAfterUp(i, mLaneCount); break;
    case Qt::Key_Escape: box->setText(boxTextAfterEsc(box->text(), mLaneOldText)); return true;
    default: return numKeySwallowed(box, event, 1, 29999);
    }
    if (next)
        Text6[static_cast<std::size_t>(*next)]->setFocus();
    return true;
}

bool Form19::previewKey(QKeyEvent& event, QWidget* target)
{
    if (event.modifiers() == Qt::ShiftModifier && (event.key() == Qt::Key_F1 || event.key() == Qt::Key_F2)) {
        const int width = ui::twipsToPixels(event.key() == Qt::Key_F1 ? 5500 : 5295);
        // Label6 can hold empty places, so the pointer is tested before the line is asked whether
        // it is visible.
        for (QLabel* line : Label6)
            if (line && line->isVisible())
                line->resize(width, line->height());
        return true;
    }
    // A key that laneKey does not take falls through to the base class, which is how the function
    // keys still work from inside a lane box.
    if (const int i = laneBoxIndex(target); i > 0 && laneKey(i, event))
        return true;
    if (target == Text7 && (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)) {
        searchEntered(false, mLookups->affiliationChoice());
        return true;
    }
    return ui::Screen::previewKey(event, target);
}

void Form19::searchPicked()
{
    QListWidgetItem* item = List1->currentItem();
    // Until a lane box has had the focus there is no lane to put the number in.
    if (!item || !item->isSelected() || mLaneIdx == 0)
        return;
    // The number must be in the box before the look-up, which reads it from there.
    Text6[static_cast<std::size_t>(mLaneIdx)]->setText(searchLineNumber(item->text()));
    if (FNC_SenshuDisp(mLaneIdx) == SwimmerLookUp::Found)
        SUB_EntryTimeSet(mLaneIdx);
    List1->clearSelection();
    // When this brings the focus back, laneFocused takes the picked number as the box's old text.
    Text6[static_cast<std::size_t>(mLaneIdx)]->setFocus();
}

} // namespace heats
