/*
 * Fills and reads a Qt list whose row texts carry the numbers, so lookups parse the widget's
 * current text and no second copy can go stale. fill may end the list with an empty placement
 * line, which reads as 0 until dropPlacementLine removes it. Refilling and selectQuietly block the
 * list's signals.
 */
#include "teams/numbered_lines.h"

#include "common/line_numbers.h"
#include "platform/ui/list_control.h"
#include "setup/screen_parts.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace teams {

void NumberedLines::fill(const std::vector<QString>& lines, bool placementLine, int visible)
{
    auto control = *ui::ListControl::of(list_);
    int top = control.topIndex();
    const QSignalBlocker quiet(list_);
    control.clear();
    if (lines.empty())
        return;
    for (const QString& line : lines)
        control.addItem(line);
    if (placementLine) {
        control.addItem(QString());
        // The count already includes the placement line: with 21 rows and 10 visible, a top of 11
        // becomes 12, while 10 stays.
        if (top >= control.count() - visible)
            ++top;
    }
    if (top < control.count())
        control.setTopIndex(top);
}

void NumberedLines::dropPlacementLine()
{
    const int last = list_->count() - 1;
    // takeItem gives up the widget's ownership, so the item is deleted here.
    if (last >= 0 && list_->item(last)->text().isEmpty())
        delete list_->takeItem(last);
}

int NumberedLines::count() const
{
    return list_->count();
}

int NumberedLines::number(int row) const
{
    if (row < 0 || row >= list_->count())
        return 0;
    return listedit::lineNumberOf(list_->item(row)->text(), digits_);
}

std::vector<int> NumberedLines::numbers() const
{
    std::vector<int> result;
    for (int row = 0; row < list_->count(); ++row)
        result.push_back(number(row));
    return result;
}

int NumberedLines::rowOf(int wanted) const
{
    for (int row = 0; row < list_->count(); ++row) {
        // The placement line also reads as 0; the text check keeps a search for 0 from returning
        // it.
        if (number(row) == wanted && !list_->item(row)->text().isEmpty())
            return row;
    }
    return -1;
}

int NumberedLines::selectedRow() const
{
    return list_->selectedItems().isEmpty() ? -1 : list_->currentRow();
}

void NumberedLines::selectQuietly(int row)
{
    const QSignalBlocker quiet(list_);
    if (row < 0) {
        list_->clearSelection();
        list_->setCurrentRow(-1);
    } else {
        list_->setCurrentRow(row);
    }
}

void NumberedLines::page(bool down, int pageLines)
{
    setup::parts::pageList(list_, pageLines, down);
}

} // namespace teams
