#pragma once
// The entries of the swimmer on screen while they are edited: the working lines, the lines
// as loaded, and the edits of the entry list (store the edit row into a line, delete a
// line, copy a line before another). Nothing here touches the database or a widget; the
// list on screen is rebuilt from listTexts().

#include "swimmers/entry_rules.h"

#include <QStringList>

#include <vector>

namespace swimmers {

class EntryTable {
public:
    static constexpr int kLines = 10;

    // The entries of a swimmer just shown: working and as-loaded lines equal.
    void load(std::vector<EntryLine> lines);
    const std::vector<EntryLine>& lines() const { return lines_; }
    int count() const { return static_cast<int>(lines_.size()); }

    // The list: one line per entry, then the empty line for the next number while there
    // are fewer than ten.
    QStringList listTexts() const;

    // Stores the edit row into list line `index` (the empty line appends). False when the
    // index lies beyond the empty line.
    bool store(int index, const EntryLine& line);
    // Deletes the entry of list line `index`; false for the empty line or no line.
    bool remove(int index);
    // Puts a copy of entry `source` at list line `target` (the empty line appends); false
    // when the list is full or either line is not there.
    bool copy(int source, int target);

    bool changed() const { return lines_ != asLoaded_; }
    bool hasDuplicates() const { return hasDuplicateEntries(lines_); }

private:
    std::vector<EntryLine> lines_;
    std::vector<EntryLine> asLoaded_;
};

// What registering the edit row (F1) does, apart from the class band question.
struct EditRowState {
    bool lineSelected = false;
    bool classDivision = false;
    QString stroke;   // "" when none chosen
    QString distance; // "" when none chosen
    bool classChosen = false;
    QString time;
    bool withdrawn = false;
};
struct EditRowVerdict {
    enum Kind { Nothing, Refuse, Check } kind = Nothing;
    QString message; // Refuse: the message (edit row cleared afterwards)
    bool noLine = false; // the refusal of a missing line (exclamation, own title)
};
EditRowVerdict checkEditRow(const EditRowState& row);

} // namespace swimmers
