// SWPC03 in its editing mode: code entry, the value boxes, the grid, recalculation,
// registration and cancel.

#include "points/swpc03.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/spread_grid.h"
#include "points/manual_storing.h"
#include "points/point_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace points {

namespace {
// Goes through whole tenths, so the result has exactly one decimal: 125 tenths become "12.5".
QString asNumber(const QString& text) { return QString::number(pointTenths(text) / 10.0, 'f', 1); }
} // namespace

// Unit 4 takes its codes as text, the other units in the number box. The cast gives both branches
// of the conditional one common type.
QWidget* SWPC03::codeBox() const { return settings_.unit == 4 ? static_cast<QWidget*>(TXcode) : IMcode; }

// Gives nullptr when the event's sex is neither "1" nor "2", so callers must test the result
// before using it.
ui::NumberBox* SWPC03::sexBox() const
{
    if (event_.sex == QStringLiteral("1"))
        return IMmen;
    if (event_.sex == QStringLiteral("2"))
        return IMwomen;
    return nullptr;
}

int SWPC03::currentRow() const { return VSS->activeRow(); }

// A target added by code and stored before its subtotal was typed takes the subtotal box's
// value; no other row does.
void SWPC03::takePendingSubtotal()
{
    // addedRow_ counts from 0, unlike the grid's rows, which count from 1. An index outside rows_
    // means there is nothing to fill.
    if (addedRow_ < 0 || addedRow_ >= static_cast<int>(rows_.size()))
        return;
    QString& row = rows_[static_cast<size_t>(addedRow_)];
    // Only a blank subtotal is filled; one already typed into the row is left alone.
    if (rowValue(row, kSubtotalAt).trimmed().isEmpty())
        SUB_ByteMidSet(row, kSubtotalAt, typedColumn(IMsub->enteredText()));
}

void SWPC03::clearFlags()
{
    changed_ = false;
    valuesEdited_ = false;
}

bool SWPC03::fieldEntered(QWidget* field)
{
    // The fields dealt with in this method return false; a field it does not know returns true.
    if (field == IMcode || field == TXcode) {
        codeEntered();
        return false;
    }
    auto* box = qobject_cast<ui::NumberBox*>(field);
    // The comma expression sends Text1 on to Command5 and yields false; any other field yields
    // true.
    if (box == nullptr || (box != IMsub && box != IMmen && box != IMwomen && box != IMtotal))
        return field == Text1 ? (Command5->setFocus(), false) : true;
    // The value is applied before the focus moves. valueBoxLeft() clears the modified mark, so a
    // second call for the same box returns at once.
    valueBoxLeft(box);
    // After a sex total the overall total comes next only with grouping 3 and its box visible;
    // otherwise the focus goes back to the code box for the next target.
    const bool toTotal = (box == IMmen || box == IMwomen) && settings_.grouping == 3 && IMtotal->isVisible();
    (toTotal ? static_cast<QWidget*>(IMtotal) : codeBox())->setFocus();
    return false;
}

// The row whose values the boxes show: its code, name, subtotal and totals.
void SWPC03::showRow(int row)
{
    // Rows count from 1 here, and a row outside the list leaves the boxes as they are.
    if (row < 1 || row > static_cast<int>(rows_.size()))
        return;
    const QString& text = rows_[static_cast<size_t>(row - 1)];
    if (settings_.unit == 4)
        TXcode->setText(VSS->text(row, 1).trimmed());
    else
        IMcode->setValueText(QString::number(FNC_StrToInt(VSS->text(row, 1))));
    LBL_TAISYO->setText(VSS->text(row, 2));
    IMsub->setValueText(asNumber(VSS->text(row, 3)));
    IMmen->setValueText(asNumber(VSS->text(row, 4)));
    IMwomen->setValueText(asNumber(VSS->text(row, 5)));
    IMtotal->setValueText(asNumber(VSS->text(row, 6)));
    Label5->setText(rowValue(text, kClassSexAt));
    Label6->setText(rowValue(text, kClassOverallAt));
}

void SWPC03::VSS_Click(int row)
{
    Label2->setText(QStringLiteral("任意の行をクリックし、テキストボックスで変更値を入力します"));
    // With the pending mark gone, a subtotal typed next is applied as a change to the clicked row
    // and no longer as the first subtotal of an added one.
    newRow_ = false;
    VSS->setActiveRow(row);
    showRow(row);
}

void SWPC03::codeEntered()
{
    // With a row still pending from the previous code, the event is listed again before the
    // search, so the search runs on the rows that listing leaves.
    if (newRow_)
        listChosenEvent();
    newRow_ = false;
    const QString typed = settings_.unit == 4 ? TXcode->text() : IMcode->text().trimmed();
    // Counts from 0 and is negative when the code is not listed; the grid row is therefore found +
    // 1.
    const int found = findListedRow(rows_, typed, settings_.unit);
    bool accepted = found >= 0;
    if (accepted) {
        VSS->setActiveRow(found + 1);
        showRow(found + 1);
    } else if (rows_.size() < kManualMaxRows) {
        // An unlisted code becomes a new row as long as there is room; a full list ends in the
        // same message as a bad code. With 5 rows listed, addedRow_ becomes 5 and the active grid
        // row 6, set after the redraw.
        if (const std::optional<QString> row = FNC_TaishoRowAdd(typed, event_, settings_)) {
            rows_.push_back(*row);
            addedRow_ = static_cast<int>(rows_.size()) - 1;
            newRow_ = true;
            accepted = true;
            LBL_TAISYO->setText(FNC_ByteMid(*row, kNameAt, 20));
            IMsub->setValueText(asNumber(rowValue(*row, kSubtotalAt)));
            Label5->setText(rowValue(*row, kClassSexAt));
            Label6->setText(rowValue(*row, kClassOverallAt));
            SUB_GridRedraw();
            VSS->setActiveRow(static_cast<int>(rows_.size()));
        }
    }
    // The number box is emptied after a bad code, while a text code stays for correction.
    // Returning here leaves changed_ as it was.
    if (!accepted) {
        ui::msgBox(QStringLiteral("入力コードが不正です。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, manualTitle());
        if (settings_.unit != 4) {
            IMcode->clear();
            LBL_TAISYO->clear();
            IMsub->setValueText(QStringLiteral("0"));
        }
        return;
    }
    // Set for a code that was already listed too, so from here on F5 stores and F9 asks.
    changed_ = true;
    // Option1[0] leads to the subtotal, otherwise the sex total is next. An event without a sex
    // box leaves the focus where it is.
    if (Option1[0]->isChecked())
        IMsub->setFocus();
    else if (ui::NumberBox* box = sexBox())
        box->setFocus();
}

void SWPC03::valueBoxLeft(ui::NumberBox* box)
{
    if (!box->isModified() || !box->isEnabled())
        return;
    // Cleared before the value is applied, so that leaving the box again, for instance when the
    // message below takes the focus, does not apply it twice.
    box->setModified(false);
    const int row = currentRow();
    if (row < 1 || row > static_cast<int>(rows_.size()))
        return;
    QString& text = rows_[static_cast<size_t>(row - 1)];
    const QString typed = box->enteredText();
    bool fits = true;
    // The first subtotal of an added row is written straight into the row and the whole list
    // recalculated; a listed row goes through SUB_SubtotalChange() instead.
    if (box == IMsub && newRow_) {
        SUB_ByteMidSet(text, kSubtotalAt, typedColumn(typed));
        if (SUB_PointRecalc(rows_, event_, settings_))
            showRecalculatedRow(row);
    } else if (box == IMsub) {
        fits = SUB_SubtotalChange(text, typed, settings_);
        // Both total boxes are read back from the row, so they show what it really holds, also
        // when the change did not fit.
        IMtotal->setValueText(asNumber(rowValue(text, kOverallAt)));
        if (ui::NumberBox* sex = sexBox())
            sex->setValueText(asNumber(rowValue(text, kSexTotalAt)));
    } else if (box == IMtotal) {
        fits = SUB_OverallTotalChange(text, typed, settings_);
    } else {
        fits = SUB_SexTotalChange(text, typed, settings_);
    }
    Label5->setText(rowValue(text, kClassSexAt));
    Label6->setText(rowValue(text, kClassOverallAt));
    if (!fits)
        ui::msgBox(QStringLiteral("ポイントの総計が9999.9を超えるため、変更できません。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, manualTitle());
    SUB_GridRedraw();
    // Set after showRecalculatedRow() may have cleared both flags, so that the edit still counts
    // as unsaved.
    changed_ = true;
    valuesEdited_ = true;
}

// The redraw must come before showRow(), which reads the boxes' values out of the grid cells.
void SWPC03::showRecalculatedRow(int row)
{
    LBL_IRMAX->setText(QString::number(rows_.size()));
    SUB_GridRedraw();
    showRow(row);
    clearFlags();
}

void SWPC03::Command3_Click()
{
    ui::setHourglass(true);
    const int row = currentRow();
    // Done before the recalculation, so that the totals include the subtotal still standing in the
    // box.
    takePendingSubtotal();
    if (SUB_PointRecalc(rows_, event_, settings_))
        showRecalculatedRow(row);
    ui::resetPointer();
}

void SWPC03::Command4_Click()
{
    if (!changed_)
        return;
    ui::setHourglass(true);
    // A failed store keeps the screen and its rows, so the operator can register again.
    takePendingSubtotal();
    // valuesEdited_ tells the store whether a value was typed or only codes were entered; it must
    // be passed before clearFlags() resets it.
    if (SUB_PointDataToroku(rows_, event_, settings_, valuesEdited_)) {
        clearFlags();
        newRow_ = false;
        SUB_ScreenModeSet(1);
        VSS->setActiveRow(1);
    }
    ui::resetPointer();
}

void SWPC03::Command9_Click()
{
    ui::setHourglass(true);
    newRow_ = false;
    if (!changed_) {
        clearFlags();
        SUB_ScreenModeSet(1);
    } else {
        // The pointer goes back to normal before the question, or the hourglass would stay while
        // the operator answers.
        ui::resetPointer();
        // restore() runs only after a Yes. A No or a failed restore keeps the flags and the
        // editing mode.
        if (ui::msgBox(QStringLiteral("編集内容を保存せず競技Ｎｏ．入力へ戻りますか？"), ui::MsgButtons::YesNo,
                       ui::MsgIcon::Question, manualTitle()) == ui::MsgAnswer::Yes &&
            backup_.restore(event_, settings_)) {
            clearFlags();
            // Listed again after the restore, so that rows_ no longer holds the dropped edits.
            listChosenEvent();
            SUB_ScreenModeSet(1);
        }
    }
    VSS->setActiveRow(1);
    ui::resetPointer();
}

} // namespace points
