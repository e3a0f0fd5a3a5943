#pragma once
// Whether a screen could read the rows it shows. A read another terminal refused leaves the
// list empty or as it stood, and the number box may then name a stored row the operator never
// saw. A save over such a row is asked about as a change another terminal made: the save
// raises the write conflict (3197) inside its editor procedure's step, whose overwrite
// question then comes up; Yes runs the step again and writes, No ends the save and nothing is
// stored. Once a read of the rows succeeds again, saves write as the register's rules say.
//
//   rowsRead_.note(proc.run([&] { lines = readLines(); }));   // every read of the rows
//   common::UnreadOverwrite guard(rowsRead_);                 // one per save
//   proc.run([&] { proc.step([&] { saveRow(..., guard); }); });

namespace common {

class RowsRead {
public:
    // The outcome of the screen's latest read of its rows; nothing counts as read before
    // the first.
    void note(bool read) { read_ = read; }
    bool read() const { return read_; }

private:
    bool read_ = false;
};

// The guard of one save.
class UnreadOverwrite {
public:
    explicit UnreadOverwrite(bool rowsRead) : ask_(!rowsRead) {}
    explicit UnreadOverwrite(const RowsRead& rows) : UnreadOverwrite(rows.read()) {}
    // Called by the save before it overwrites a stored row: throws the write conflict the
    // first time while the rows are unread, so that the overwrite question is asked once.
    void beforeOverwrite();

private:
    bool ask_;
};

} // namespace common
