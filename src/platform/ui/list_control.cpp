/*
 * Each call is passed on to the one Qt widget behind the object, a list or a combo box, by testing
 * which of two pointers is set. of() sets exactly one of them, and the methods use the other
 * without a null check. The pointers are plain and own nothing, so the object must not be used
 * after its widget is gone.
 */
#include "platform/ui/list_control.h"

#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>

namespace ui {
namespace {
// QComboBox::addItem() stores its user data under this same role, so itemData() reads back what
// addItem() stored.
constexpr int kItemDataRole = Qt::UserRole;
}

std::optional<ListControl> ListControl::of(QWidget* widget)
{
    // qobject_cast gives null for a null widget too, so of(nullptr) returns nothing.
    if (auto* list = qobject_cast<QListWidget*>(widget))
        return ListControl(list, nullptr);
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return ListControl(nullptr, combo);
    return std::nullopt;
}

QWidget* ListControl::widget() const
{
    return list_ != nullptr ? static_cast<QWidget*>(list_) : static_cast<QWidget*>(combo_);
}

int ListControl::count() const { return list_ != nullptr ? list_->count() : combo_->count(); }

QString ListControl::text(int index) const
{
    if (list_ != nullptr) {
        // item() gives null for an index out of range; the text is then empty.
        const QListWidgetItem* item = list_->item(index);
        return item != nullptr ? item->text() : QString();
    }
    return combo_->itemText(index);
}

qint32 ListControl::itemData(int index) const
{
    if (list_ != nullptr) {
        const QListWidgetItem* item = list_->item(index);
        return item != nullptr ? item->data(kItemDataRole).toInt() : 0;
    }
    return combo_->itemData(index, kItemDataRole).toInt();
}

void ListControl::setItemData(int index, qint32 data)
{
    if (list_ != nullptr) {
        if (QListWidgetItem* item = list_->item(index))
            item->setData(kItemDataRole, data);
        return;
    }
    combo_->setItemData(index, data, kItemDataRole);
}

int ListControl::addItem(const QString& text)
{
    if (list_ != nullptr) {
        auto* item = new QListWidgetItem(text);
        // Set before the item joins the list, so the list emits no itemChanged for it.
        item->setData(kItemDataRole, 0);
        list_->addItem(item); // the list takes ownership
        return list_->row(item);
    }
    // Adding keeps the selection as it was and says nothing, as a list box does; Qt would
    // select the first item added to an empty combo box and announce it.
    const int selected = combo_->currentIndex();
    const QString editText = combo_->currentText();
    // Quiet until the return, so neither Qt's selection nor its undoing is announced: in an empty
    // box the index goes from -1 to 0 and back to -1, and text typed in an editable box is put
    // back.
    const QSignalBlocker quiet(combo_);
    combo_->addItem(text, QVariant(qint32{0}));
    if (combo_->currentIndex() != selected) {
        combo_->setCurrentIndex(selected);
        if (combo_->isEditable())
            combo_->setEditText(editText);
    }
    return combo_->count() - 1;
}

void ListControl::removeItem(int index)
{
    if (list_ != nullptr)
        delete list_->takeItem(index);
    else
        combo_->removeItem(index);
}

void ListControl::clear()
{
    if (list_ != nullptr)
        list_->clear();
    else
        combo_->clear();
}

int ListControl::selectedIndex() const
{
    if (combo_ != nullptr)
        return combo_->currentIndex();
    const int row = list_->currentRow();
    if (row < 0)
        return -1;
    // The current row can be unselected. With single selection that counts as none; in other modes
    // the current row is returned whether selected or not.
    const bool single = list_->selectionMode() == QAbstractItemView::SingleSelection;
    return single && !list_->item(row)->isSelected() ? -1 : row;
}

void ListControl::setSelectedIndex(int index)
{
    if (combo_ != nullptr) {
        combo_->setCurrentIndex(index < count() ? index : -1);
        return;
    }
    if (index < 0 || index >= count()) {
        // Current row and selection are separate states in Qt, so both are cleared.
        list_->setCurrentRow(-1);
        list_->clearSelection();
        return;
    }
    list_->setCurrentRow(index);
}

bool ListControl::isSelected(int index) const
{
    if (combo_ != nullptr)
        return index == combo_->currentIndex();
    const QListWidgetItem* item = list_->item(index);
    return item != nullptr && item->isSelected();
}

int ListControl::topIndex() const
{
    if (list_ == nullptr || list_->count() == 0)
        return 0;
    // Qt may put off the layout after a change, and indexAt() needs the rows in place.
    list_->doItemsLayout();
    const QModelIndex top = list_->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

void ListControl::setTopIndex(int index)
{
    if (list_ == nullptr || index < 0 || index >= list_->count())
        return;
    list_->doItemsLayout();
    list_->scrollToItem(list_->item(index), QAbstractItemView::PositionAtTop);
}

int ListControl::findPrefix(const QString& text) const
{
    // An empty text matches the first item, giving 0 unless the list is empty.
    for (int i = 0; i < count(); ++i)
        if (this->text(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

} // namespace ui
