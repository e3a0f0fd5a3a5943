#pragma once
// The two event lists of the printing screens that choose events (all events above, the
// chosen below): wide fixed-pitch lists, sorted by their text, many lines selectable, and
// the column heading above each.

class QLabel;
class QListWidget;
class QWidget;

namespace print {

// name: "List1" or "List2", by which the list moves find them.
QListWidget* eventChoiceList(QWidget* parent, const char* name, int top);
QLabel* eventListHeading(QWidget* parent, int top);

} // namespace print
