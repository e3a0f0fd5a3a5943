/*
 * Works on list and combo boxes through ui::ListControl, which each function obtains afresh from
 * the widget it is given and tests before use. Keys travel as item data, and the lookups by key
 * build on each other: selecting by key first finds the index. There are two ways of moving
 * selected items between lists: one carries the item data along, the other, for windows with List1
 * and List2, carries only texts but looks after the scroll position.
 */
#include "common/list_helpers.h"

#include "common/text_trim.h"
#include "platform/ui/list_control.h"

#include <QListWidget>

namespace {

void moveBetween(QWidget* window, const QString& sourceName, const QString& targetName)
{
    if (window == nullptr)
        return;
    auto source = ui::ListControl::of(window->findChild<QListWidget*>(sourceName));
    auto target = ui::ListControl::of(window->findChild<QListWidget*>(targetName));
    if (!source || !target || source->count() == 0)
        return;
    // The unselected item nearest above the old top stays in view.
    int anchor = -1;
    // The search starts at the old top itself, so an unselected top item is its own anchor. The
    // anchor stays -1 when everything from the top upwards is selected.
    for (int i = source->topIndex(); i >= 0; --i) {
        if (!source->isSelected(i)) {
            anchor = i;
            break;
        }
    }
    int movedAboveAnchor = 0;
    // The index advances only past items that stay; after a removal the next item has slid into
    // the same index.
    for (int i = 0; i < source->count();) {
        if (!source->isSelected(i)) {
            ++i;
            continue;
        }
        target->addItem(source->text(i));
        source->removeItem(i);
        // Indexes shrink as items go, so the anchor's present place is anchor - movedAboveAnchor.
        // With top 4 and items 1, 3 and 4 selected, the anchor is 2; removing item 1 counts one,
        // the others lie below it, and the new top is 2 - 1 = 1, the same item as before.
        if (i < anchor - movedAboveAnchor)
            ++movedAboveAnchor;
    }
    if (source->count() == 0)
        return;
    source->setTopIndex(anchor < 0 ? 0 : anchor - movedAboveAnchor);
}

} // namespace

void SUB_AddItemData(QWidget* list, const QString& text, qint32 itemData)
{
    if (auto control = ui::ListControl::of(list))
        control->setItemData(control->addItem(text), itemData);
}

qint32 FNC_ListItemData(QWidget* list)
{
    auto control = ui::ListControl::of(list);
    if (!control || control->selectedIndex() < 0)
        return -1;
    return control->itemData(control->selectedIndex());
}

int FNC_ListDataIndex(QWidget* list, std::optional<qint32> itemData)
{
    // Without a key the result is the selected item's data, not an index, so it must not be used
    // as a position.
    if (!itemData)
        return FNC_ListItemData(list);
    auto control = ui::ListControl::of(list);
    if (!control)
        return -1;
    for (int i = 0; i < control->count(); ++i)
        if (control->itemData(i) == *itemData)
            return i;
    return -1;
}

void SUB_ListDataSelect(QWidget* list, qint32 itemData)
{
    // A key that is not found comes back as -1, which clears the selection.
    if (auto control = ui::ListControl::of(list))
        control->setSelectedIndex(FNC_ListDataIndex(list, itemData));
}

int FNC_ListFirstSelected(QWidget* list, int start)
{
    auto control = ui::ListControl::of(list);
    if (!control)
        return -1;
    for (int i = std::max(0, start); i < control->count(); ++i)
        if (control->isSelected(i))
            return i;
    return -1;
}

void SUB_ListMoveSelected(QWidget* source, QWidget* target)
{
    auto from = ui::ListControl::of(source);
    if (!from || !ui::ListControl::of(target))
        return;
    // All items are copied before any is removed, so the indexes of this loop stay valid and the
    // order is kept.
    for (int i = 0; i < from->count(); ++i)
        if (from->isSelected(i))
            SUB_AddItemData(target, from->text(i), from->itemData(i));
    // Each removal shifts the items behind it, so the search begins again from the top until
    // nothing selected is left.
    for (int i = FNC_ListFirstSelected(source); i >= 0; i = FNC_ListFirstSelected(source))
        from->removeItem(i);
}

int FNC_ListSelectText(QWidget* list, const QString& text)
{
    auto control = ui::ListControl::of(list);
    if (!control)
        return -1;
    // The answer is -1 although the first item may now be selected, so callers cannot read -1 as
    // "nothing selected".
    if (text.isEmpty()) {
        control->setSelectedIndex(control->count() > 0 ? 0 : -1);
        control->setTopIndex(0);
        return -1;
    }
    const int found = control->findPrefix(text);
    if (control->isComboBox()) {
        control->setSelectedIndex(found);
    } else if (found >= 0) {
        control->setSelectedIndex(found);
        control->setTopIndex(found);
    }
    return found;
}

int FNC_ListFindText(QWidget* list, const QString& text)
{
    auto control = ui::ListControl::of(list);
    // Only the ends are trimmed, on both sides of the comparison; blanks inside the text still
    // count.
    const QString wanted = trimHalfWidthBlanks(text);
    if (!control || wanted.isEmpty())
        return -1;
    for (int i = 0; i < control->count(); ++i)
        if (trimHalfWidthBlanks(control->text(i)) == wanted)
            return i;
    return -1;
}

void SUB_ListMove1To2(QWidget* window) { moveBetween(window, QStringLiteral("List1"), QStringLiteral("List2")); }

void SUB_ListMove2To1(QWidget* window) { moveBetween(window, QStringLiteral("List2"), QStringLiteral("List1")); }
