#pragma once
// The numbered-list workflow that register screens share: a list box of stored rows, one
// line per row in number order, above an input row whose number box names the row being
// edited (the programme of events, the classes and the affiliation register).
//
// How a register uses it:
//
//   class TeamScreen : public ui::Screen, private listedit::RegisterRows {
//       // RegisterRows: the list lines, loading and clearing the input row, the
//       // pending-change question, registration, placing in insert/copy mode.
//       std::unique_ptr<listedit::NumberedList> rows_;
//   };
//
//   In the constructor, once List1 and the number box Text1 exist:
//       listedit::RegisterRows& self = *this;
//       rows_ = std::make_unique<listedit::NumberedList>(List1, Text1,
//           listedit::ListShape{4, 9999, 14, dberr::dataLine(QStringLiteral("チームデータ")),
//                               QStringLiteral("有効なNo.を入力してください。"),
//                               QStringLiteral("削除する対象が選択されていません。")},
//           self);
//
//   On load:   rows_->fill(); if (!rows_->proposeFreeNumber()) ...; rows_->takeBoxNumber();
//   F1/F2:     rows_->page(false / true);
//   F5:        the screen's registration under rows_->editor(), then rows_->fill() and
//              its own moving on (setCurrent, showNumber, selectCurrent);
//   F6/F7:     rows_->setMode(Mode::Insert / Mode::Copy); rows_->fill();
//   F8:        if (auto done = rows_->deleteChosen(deleteRow)) ...;
//   F9:        rows_->setMode(Mode::Normal); rows_->fill(); rows_->selectCurrent();
//
// The screen owns the component, so it goes before the screen's controls do. It wires
// itself: a click on a list line runs click(), and leaving the number box runs numberLeft().
// Every read of the rows runs under the reader convention of the database procedures (the
// window's caption as title, the data line of the shape), so a locked table is reported,
// never taken for "no row".

#include "common/db_procedure.h"
#include "common/rows_read.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QListWidget;

namespace listedit {

enum class Mode { Normal, Insert, Copy };

// The row F8 deletes: the current number's (the row last shown) or the selected line's,
// which differ after registering at the end of a list without gaps.
enum class DeleteTarget { CurrentRow, SelectedLine };

// What a register screen supplies to the workflow.
class RegisterRows {
public:
    virtual ~RegisterRows() = default;
    // The lines of every stored row in number order, each beginning with its number.
    // Database errors are thrown (dao::DaoError); the list reports them.
    virtual std::vector<QString> readLines() = 0;
    // Loads the row of the number into the input row (number box included); false when
    // no row has that number. Database errors are thrown.
    virtual bool loadRow(int number) = 0;
    // Empties the input row but for the number box.
    virtual void clearInput() = 0;
    // The pending-change question for the current number: true when answered Yes.
    virtual bool changedAndAsk() = 0;
    // Registers the input row under the current number (F5).
    virtual void registerInput() = 0;
    // Insert or copy mode: a click on a line places the new row before it.
    virtual void placeBefore(int row) = 0;
    // The end of every click on a line: where the focus and the hint line go.
    virtual void lineShown() = 0;
    // A click that leaves no line selected; by default the input row is emptied.
    virtual void nothingChosen() { clearInput(); }
};

struct ListShape {
    int digits = 3;          // characters at the start of a line that hold its number
    int maxNumber = 999;     // highest number a row may have
    int pageLines = 14;      // lines the list shows at once
    QString dataLine;        // data line of the read messages: dberr::dataLine(...)
    QString invalidNumber;   // leaving the number box with 0 or less
    QString nothingToDelete; // delete without a chosen line
};

class NumberedList : public QObject {
public:
    NumberedList(QListWidget* list, QLineEdit* numberBox, ListShape shape, RegisterRows& rows);

    Mode mode() const { return mode_; }
    void setMode(Mode mode) { mode_ = mode; }
    // The number of the row being edited; registration writes this row.
    int current() const { return current_; }
    void setCurrent(int number) { current_ = number; }
    // The current number becomes the number box's value.
    void takeBoxNumber();
    // The number box shows the number, right-aligned.
    void showNumber(int number);

    // Runs a read of the rows under the reader convention; true when it ran to its end.
    bool read(const std::function<void()>& body) const;
    // The outcome of the latest read: a register's save guards its overwrite with it.
    const common::RowsRead& rowsRead() const { return rowsRead_; }
    // An editor procedure under the window's caption with the overwrite question's
    // second wording, as the register commands use it.
    DbProcedure editor() const;

    // Fills the list from the stored rows, keeping its top line; insert and copy modes add
    // an empty line at the end and scroll it into view.
    void fill();
    // The number of a line (digits: the shape's unless given); 0 for no such line.
    int lineNumber(int row, int digits = 0) const;
    std::vector<int> lineNumbers(int digits = 0) const;
    // The first free number into the number box, the list without a chosen line and the
    // input row emptied; false when every number up to the maximum is taken (nothing changes).
    bool proposeFreeNumber();
    // Shows the current number's row through a click on its line, or empties the input
    // row when it has none.
    void selectCurrent();
    // Chooses a line as a click does, showing its row without the pending-change question.
    void selectLine(int row);
    // Highlights a line without running the click.
    void highlightQuietly(int row);
    // A click on the list (a chosen line, or none).
    void click();
    // The number box lost the focus: a typed number becomes current after the
    // pending-change question.
    void numberLeft();
    // Insert and copy modes end: their empty last line goes.
    void dropEmptyLine();
    // F8: asks for the target's row and deletes it with deleteRow (no transaction; a row
    // another terminal deleted first counts as deleted), then fills the list.
    // Nothing when no line is chosen or the operator cancels; else whether it was deleted.
    std::optional<bool> deleteChosen(const std::function<void(int number)>& deleteRow,
                                     DeleteTarget target = DeleteTarget::CurrentRow);
    // F1/F2: the top line a page up or down.
    void page(bool down);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString title() const;
    bool chosen() const;

    QListWidget* list_;
    QLineEdit* numberBox_;
    ListShape shape_;
    RegisterRows& rows_;
    Mode mode_ = Mode::Normal;
    int current_ = 0;
    bool lineShown_ = false;   // a line was shown by a click: the next click asks first
    bool ignoreClicks_ = false;
    bool leaving_ = false;
    mutable common::RowsRead rowsRead_;
};

} // namespace listedit
