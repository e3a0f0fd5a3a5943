/*
 * Keeps a numbered list, its number box and the input row of a screen in step. Clicks and leaving
 * the number box lead to the same place: the line is selected and its row loaded through
 * RegisterRows, which does the screen's own reading, clearing and registering. current_ is the
 * number being worked on, taken from the box after each line shown. Changed input is offered for
 * registering before another row replaces it. In the modes other than Normal the list ends in an
 * empty line, and a click chooses a place instead of loading a row.
 */
#include "common/numbered_list.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/line_numbers.h"
#include "common/settings_getters.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/list_control.h"
#include "platform/ui/message_box.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScopedValueRollback>

namespace listedit {

namespace {

void tell(const QString& text)
{
    ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, dberr::appTitle());
}

} // namespace

NumberedList::NumberedList(QListWidget* list, QLineEdit* numberBox, ListShape shape, RegisterRows& rows)
    : list_(list), numberBox_(numberBox), shape_(std::move(shape)), rows_(rows)
{
    ui::connect(list_, &QListWidget::itemClicked, this, [this] { click(); });
    numberBox_->installEventFilter(this);
}

bool NumberedList::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the box is only observed; the event goes on so that the box handles its own loss of
    // focus.
    if (watched == numberBox_ && event->type() == QEvent::FocusOut)
        numberLeft();
    return QObject::eventFilter(watched, event);
}

QString NumberedList::title() const { return list_->window()->windowTitle(); }

bool NumberedList::chosen() const { return !list_->selectedItems().isEmpty(); }

void NumberedList::takeBoxNumber() { current_ = FNC_StrToInt(numberBox_->text()); }

void NumberedList::showNumber(int number) { numberBox_->setText(FNC_BytePadLeft(QString::number(number), shape_.digits)); }

bool NumberedList::read(const std::function<void()>& body) const
{
    DbProcedure proc(title());
    proc.setDataLine(shape_.dataLine);
    const bool ran = proc.run(body);
    // The outcome is noted for failed reads too, so rowsRead_ follows each read made through here.
    rowsRead_.note(ran);
    return ran;
}

DbProcedure NumberedList::editor() const
{
    DbProcedure proc(title(), DbProcedure::Kind::Editor);
    proc.setWording(dberr::Wording::B);
    return proc;
}

void NumberedList::fill()
{
    std::vector<QString> lines;
    // A refused read leaves the list as it stood: lines the operator sees are never wiped by a
    // lock another terminal holds.
    if (!read([&] { lines = rows_.readLines(); }))
        return;
    auto list = *ui::ListControl::of(list_);
    // The top line must be taken before the list is cleared, which loses it.
    int top = list.topIndex();
    const QSignalBlocker quiet(list_);
    list.clear();
    // With no rows not even the empty line is added, whatever the mode.
    if (lines.empty())
        return;
    for (const QString& line : lines)
        list.addItem(line);
    if (mode_ != Mode::Normal) {
        list.addItem(QString());
        // Makes room for the empty line if the view stood at the end. With pageLines 10 and 30
        // lines, the list now counts 31 and the limit is 31 - 11 = 20: a view from line index 20
        // moves to 21, which brings index 30, the empty line, into the page.
        if (top >= list.count() - (shape_.pageLines + 1))
            ++top;
    }
    if (top < list.count())
        list.setTopIndex(top);
}

int NumberedList::lineNumber(int row, int digits) const
{
    // A row outside the list, such as -1 for no current line, gives 0 just as an empty line does.
    if (row < 0 || row >= list_->count())
        return 0;
    return lineNumberOf(list_->item(row)->text(), digits > 0 ? digits : shape_.digits);
}

std::vector<int> NumberedList::lineNumbers(int digits) const
{
    std::vector<int> numbers;
    for (int row = 0; row < list_->count(); ++row)
        numbers.push_back(lineNumber(row, digits));
    return numbers;
}

bool NumberedList::proposeFreeNumber()
{
    const auto free = firstFreeNumber(lineNumbers(), shape_.maxNumber);
    if (!free)
        return false;
    showNumber(*free);
    list_->setCurrentRow(-1);
    rows_.clearInput();
    return true;
}

void NumberedList::selectCurrent()
{
    bool stored = false;
    for (int row = 0; row < list_->count(); ++row) {
        if (lineNumber(row) == current_) {
            stored = true;
            selectLine(row);
            break;
        }
    }
    if (!stored) {
        list_->setCurrentRow(-1);
        rows_.clearInput();
    }
}

void NumberedList::selectLine(int row)
{
    // Cleared so that click() skips the question about changed input: the caller has chosen this
    // line itself. click() is called directly because setCurrentRow does not emit itemClicked.
    lineShown_ = false;
    list_->setCurrentRow(row);
    click();
}

void NumberedList::highlightQuietly(int row)
{
    // While the flag is set click() returns at once, so the line is marked without loading its row
    // or changing current_.
    ignoreClicks_ = true;
    list_->setCurrentRow(row);
    list_->scrollToItem(list_->item(row));
    ignoreClicks_ = false;
}

void NumberedList::click()
{
    if (ignoreClicks_)
        return;
    if (!chosen()) {
        rows_.nothingChosen();
        return;
    }
    const int row = list_->currentRow();
    if (mode_ != Mode::Normal) {
        rows_.placeBefore(row);
    } else {
        // The question is asked only if a line was shown before. If the operator wants to
        // register, the clicked row is not loaded and current_ keeps its number.
        if (lineShown_ && rows_.changedAndAsk()) {
            rows_.registerInput();
            return;
        }
        // Only a read that worked and found no row clears the input; such a row may have been
        // deleted since the list was filled.
        bool found = false;
        // A failed read is reported and leaves the input row as it was.
        if (read([&] { found = rows_.loadRow(lineNumber(row)); }) && !found)
            rows_.clearInput();
    }
    lineShown_ = true;
    takeBoxNumber();
    rows_.lineShown();
}

void NumberedList::numberLeft()
{
    // The message box and setFocus below can move the focus again while this runs; the flag stops
    // a nested call, and the rollback resets it on every way out.
    if (leaving_)
        return;
    const QScopedValueRollback leaving(leaving_, true);
    const int typed = FNC_StrToInt(numberBox_->text());
    // An empty box converts to 0 and is refused here as well. The current line is selected again
    // and the focus returns to the box.
    if (typed <= 0) {
        tell(shape_.invalidNumber);
        selectCurrent();
        numberBox_->setFocus();
    } else if (typed != current_) {
        if (rows_.changedAndAsk()) {
            rows_.registerInput();
        } else {
            // Set before selectCurrent, which looks for the line by current_; a number without a
            // line clears the input for a new row.
            current_ = typed;
            selectCurrent();
        }
    }
    // Whatever branch ran, the box ends up showing current_, padded to the width of the list's
    // numbers.
    showNumber(current_);
}

void NumberedList::dropEmptyLine()
{
    // The last line is removed only if its text is really empty, since an empty table gets no such
    // line. takeItem hands over ownership, hence the delete.
    if (mode_ != Mode::Normal && list_->count() > 0 && list_->item(list_->count() - 1)->text().isEmpty())
        delete list_->takeItem(list_->count() - 1);
    mode_ = Mode::Normal;
}

std::optional<bool> NumberedList::deleteChosen(const std::function<void(int number)>& deleteRow, DeleteTarget target)
{
    // Done before the checks, so the mode is back to Normal even if nothing is chosen or the
    // operator declines.
    dropEmptyLine();
    if (!chosen()) {
        tell(shape_.nothingToDelete);
        return std::nullopt;
    }
    // The two can differ: current_ follows the number box, the other the marked line.
    const int number = target == DeleteTarget::SelectedLine ? lineNumber(list_->currentRow()) : current_;
    if (ui::msgBox(QStringLiteral("No. ") + QString::number(number) + QStringLiteral(" を削除してよろしいですか？"),
                   ui::MsgButtons::OkCancel, ui::MsgIcon::Exclamation, dberr::appTitle(), 2)
        != ui::MsgAnswer::Ok)
        return std::nullopt;
    DbProcedure proc = editor();
    proc.setSkipDeleted(true);
    // No value means that no delete was tried; false means that it was tried and failed.
    const bool deleted = proc.run([&] { proc.step([&] { deleteRow(number); }); });
    // The list is read again after a failed delete too, so it shows what is stored now.
    fill();
    return deleted;
}

void NumberedList::page(bool down)
{
    auto control = *ui::ListControl::of(list_);
    const auto top = static_cast<short>(control.topIndex());
    const auto size = static_cast<short>(shape_.pageLines);
    // Only the view is set here; the selection and current_ are not touched.
    control.setTopIndex(down ? FNC_PageDownTop(top, size, static_cast<short>(control.count())) : FNC_PageUpTop(top, size));
}

} // namespace listedit
