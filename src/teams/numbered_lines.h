#pragma once
// The organisation register's numbered list: one line per row with its number in the
// leading bytes, an empty last line while a placement is pending, and refills that keep
// the visible part. That screen's selection handling (change flags, a Yes/No/Cancel
// question, a click that only clears a skip flag) differs from the shared workflow of
// common/numbered_list, so its list handling stays here, in one place.

#include <QString>

#include <vector>

class QListWidget;

namespace teams {

class NumberedLines {
public:
    NumberedLines(QListWidget* list, int digits) : list_(list), digits_(digits) {}

    // Refills the list, keeping its top line. With `placementLine` an empty line ends the
    // list, and the top moves down by one when it stood within `visible` lines of the end.
    void fill(const std::vector<QString>& lines, bool placementLine, int visible);
    void dropPlacementLine();

    int count() const;
    int number(int row) const; // 0 for the empty line and beyond the end
    std::vector<int> numbers() const;
    int rowOf(int number) const; // -1 when no line holds it
    int selectedRow() const;     // -1 when none is selected
    // Selects the line without running the click handlers (-1 selects nothing).
    void selectQuietly(int row);
    void page(bool down, int pageLines);

private:
    QListWidget* list_;
    int digits_;
};

} // namespace teams
