#pragma once
// Two lists of choices (not chosen above, chosen below) with their four move buttons, as the
// printing and export screens lay them out: a mouse press in one list, with any button, clears
// the other list's selection and enables only the pair of buttons that moves away from it.

class QListWidget;
class QPushButton;

struct ListPairButtons {
    QPushButton* down = nullptr;    // "▼": the selected entries of the upper list go down
    QPushButton* up = nullptr;      // "▲": the selected entries of the lower list go up
    QPushButton* allDown = nullptr; // "▼▼"
    QPushButton* allUp = nullptr;   // "▲▲"
};

// Watches both lists for as long as the upper one lives.
void SUB_ListPairWatch(QListWidget* upper, QListWidget* lower, const ListPairButtons& buttons);
