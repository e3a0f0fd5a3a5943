#pragma once
// Items with their 32-bit item data (as a rule the key of the row they stand for) in list
// boxes (QListWidget) and combo boxes (QComboBox): adding, finding and selecting by key or
// text, and moving the selected items between two lists. A control that is neither is left
// alone and answers -1.

#include <QString>

#include <optional>

class QWidget;

// Adds the item and sets its item data.
void SUB_AddItemData(QWidget* list, const QString& text, qint32 itemData);

// Item data of the selected item; -1 when nothing is selected.
qint32 FNC_ListItemData(QWidget* list);

// Index of the first item carrying the item data, -1 when none; without it, the item data
// of the selected item (-1 when none).
int FNC_ListDataIndex(QWidget* list, std::optional<qint32> itemData = std::nullopt);

// Selects the first item carrying the item data; selects nothing when none does.
void SUB_ListDataSelect(QWidget* list, qint32 itemData);

// First selected index of a multi-select list box from the start index on; -1 when none.
int FNC_ListFirstSelected(QWidget* list, int start = 0);

// Adds every selected item of the source, with its item data, to the target in index order,
// then removes them from the source.
void SUB_ListMoveSelected(QWidget* source, QWidget* target);

// Selects the first item whose text begins with the text (case ignored) and returns its
// index. A list box shows it as its top item and keeps its selection when none matches; a
// combo box is left without a selection then. An empty text selects the first item and
// gives -1.
int FNC_ListSelectText(QWidget* list, const QString& text);

// Index of the first item whose text without surrounding blanks equals the text without
// them; -1 when none or when the text is blank.
int FNC_ListFindText(QWidget* list, const QString& text);

// Moves the selected items of the window's list "List1" to the end of its list "List2"
// (texts only), keeping in view the unselected item that stood nearest above the old top.
void SUB_ListMove1To2(QWidget* window);
// The same from "List2" to "List1".
void SUB_ListMove2To1(QWidget* window);
