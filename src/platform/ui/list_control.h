#pragma once
// A list box (QListWidget) or a combo box (QComboBox) seen through one interface: item
// texts, a 32-bit item data value per item, the selected index, the first visible item and,
// for a multi-select list box, a selected flag per item.

#include <QString>

#include <optional>

class QComboBox;
class QListWidget;
class QWidget;

namespace ui {

class ListControl {
public:
    // The control seen as a list, or nothing when it is neither a list box nor a combo box.
    static std::optional<ListControl> of(QWidget* widget);

    bool isListBox() const { return list_ != nullptr; }
    bool isComboBox() const { return combo_ != nullptr; }
    QWidget* widget() const;

    int count() const;
    QString text(int index) const;
    qint32 itemData(int index) const; // 0 for an item added without one
    void setItemData(int index, qint32 data);
    // Index of the added item (a sorted list places it); the selection does not change.
    int addItem(const QString& text);
    void removeItem(int index);
    void clear();

    int selectedIndex() const; // -1 when nothing is selected
    void setSelectedIndex(int index); // -1 selects nothing
    bool isSelected(int index) const; // per item in a multi-select list box

    int topIndex() const; // first visible item of a list box (0 for a combo box)
    void setTopIndex(int index);

    // First index whose text begins with the text, ignoring case; -1 when none.
    int findPrefix(const QString& text) const;

private:
    ListControl(QListWidget* list, QComboBox* combo) : list_(list), combo_(combo) {}
    QListWidget* list_;
    QComboBox* combo_;
};

} // namespace ui
