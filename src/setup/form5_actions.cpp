// The commands of the programme screen: registration, delete, print, cancel, end,
// insertion and copying, and the compaction of the numbering.
#include "setup/form5.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/desktop.h"
#include "setup/numbering.h"
#include "setup/programme_store.h"
#include "shell/screen_table.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace setup {

namespace {

ui::MsgAnswer ask(const QString& text, ui::MsgButtons buttons, ui::MsgIcon icon, int defaultButton)
{
    return ui::msgBox(text, buttons, icon, dberr::appTitle(), defaultButton);
}

void tell(const QString& text, ui::MsgIcon icon = ui::MsgIcon::Exclamation)
{
    ui::msgBox(text, ui::MsgButtons::Ok, icon, dberr::appTitle());
}

} // namespace

// True only when the input differs from the stored event and the operator answers Yes. False
// therefore covers both "nothing changed" and "do not register", and the callers go on with their
// own action on it. When no event is read under the current number, the input is compared with a
// null pointer instead of a stored event.
bool Form5::changedAndAsk()
{
    std::optional<StoredEvent> stored;
    rows_->read([&] { stored = readEvent(*swgene::gDB, rows_->current()); });
    if (programmeUnchanged(input(), stored ? &*stored : nullptr, rows_->current(), settings()))
        return false;
    return ask(QStringLiteral("選択されているプログラムが修正されています。今登録しますか？"), ui::MsgButtons::YesNo,
               ui::MsgIcon::Question, 1)
           == ui::MsgAnswer::Yes;
}

// Runs the input through checkProgrammeInput and turns the verdict into a message, a question or a
// focus move. True lets the calling command go on; on false the operator has already been told or
// asked, so callers need no message of their own.
bool Form5::checksPass()
{
    // A blank period entry leaves the default date as it was; any other text replaces it before
    // the input is checked.
    const QString period = swgene::gSysd[24].toString();
    if (!period.trimmed().isEmpty())
        defaultDate_ = period;
    const ProgrammeVerdict verdict = checkProgrammeInput(input(), settings());
    using Kind = ProgrammeVerdict::Kind;
    switch (verdict.kind) {
    case Kind::Pass: return true;
    // The one verdict that the operator can overrule: Yes counts as a pass, with no further
    // message.
    case Kind::AskCourseLength:
        return ask(verdict.message, ui::MsgButtons::YesNo, verdict.icon, 1) == ui::MsgAnswer::Yes;
    // No field of this screen can cure a missing period, so Form4 is opened instead of moving the
    // focus.
    case Kind::RefuseNoPeriod:
        tell(verdict.message, verdict.icon);
        shell::openScreen(QStringLiteral("Form4"), this);
        return false;
    case Kind::Refuse: break;
    }
    tell(verdict.message, verdict.icon);
    // Stays null for a verdict about any field not listed below; the focus is then left where it
    // is.
    QWidget* focus = nullptr;
    switch (verdict.focus) {
    case ProgrammeField::Sex: focus = Combo1; break;
    case ProgrammeField::Stroke: focus = Combo2; break;
    case ProgrammeField::Distance: focus = Combo3; break;
    case ProgrammeField::Round: focus = Combo4; break;
    case ProgrammeField::Class: focus = Combo5; break;
    default: break;
    }
    if (focus != nullptr)
        focus->setFocus();
    return false;
}

// Saves the input under the current number, then moves on to the next number so that events can be
// entered one after another. Insert and copy modes end here even when the checks refuse the input.
// The list is refilled whether or not the save went through, but the number advances only after a
// real save.
void Form5::registerEvent()
{
    rows_->setMode(Mode::Normal);
    if (!checksPass())
        return;
    const ProgrammeRow row = programmeRowFor(input(), rows_->current(), settings(), 999);
    DbProcedure proc = rows_->editor();
    common::UnreadOverwrite guard(rows_->rowsRead());
    // A cancelled duplicate question leaves the body by a plain return, which is not an error, so
    // the answer of run cannot tell it from a save. This flag does.
    bool cancelled = false;
    const bool saved = proc.run([&] {
        // The duplicate question is asked only for a number that has no event yet; saving over an
        // existing event skips it.
        std::optional<StoredEvent> stored = readEvent(*swgene::gDB, rows_->current());
        if (!stored) {
            // The duplicate question comes before the transaction opens.
            if (const auto equal = findEqualEvent(*swgene::gDB, row)) {
                cancelled = ask(QStringLiteral("No.") + QString::number(*equal) + QStringLiteral(" と競技が重複しています。"),
                                ui::MsgButtons::OkCancel, ui::MsgIcon::Information, 2)
                            != ui::MsgAnswer::Ok;
                if (cancelled)
                    return;
            }
        }
        proc.step([&] { saveEvent(*swgene::gWs, *swgene::gDB, row, guard); });
    });
    rows_->fill();
    if (!saved || cancelled)
        return;
    // Number 999 has no successor, so the last line is selected instead of moving on.
    const int boxNumber = FNC_StrToInt(Text1->text());
    if (boxNumber >= 999) {
        rows_->selectLine(List1->count() - 1);
    } else {
        // Registering 12 makes 13 current. If the list then has 12 lines, 13 equals the count plus
        // one, so line index 11, the last, is highlighted.
        rows_->setCurrent(boxNumber + 1);
        rows_->showNumber(rows_->current());
        rows_->selectCurrent();
        // The event just appended stays highlighted while the fields wait for the next.
        if (rows_->current() == List1->count() + 1 && List1->count() > 1)
            rows_->highlightQuietly(List1->count() - 1);
    }
    rows_->takeBoxNumber();
    focusAfterShow();
}

void Form5::Command5_Click() { registerEvent(); }

// Answering Yes registers the changes and ends the command there, because the registration may be
// refused or cancelled. The print screen opens only when nothing was changed or the operator
// answered No.
void Form5::Command4_Click()
{
    rows_->dropEmptyLine();
    if (changedAndAsk()) {
        registerEvent();
        return;
    }
    // The programme print screen comes with the printing subsystem.
    shell::openScreen(QStringLiteral("Form22"), this);
}

// deleteChosen receives the database deletion as a callback and calls it with an event number.
// When it answers false, the selection, the fields and the focus are left alone.
void Form5::Command8_Click()
{
    if (!rows_->deleteChosen([](int number) { deleteEvent(*swgene::gWs, *swgene::gDB, number); }))
        return;
    rows_->selectCurrent();
    rows_->showNumber(rows_->current());
    Text1->setFocus();
}

// Ends a pending insert or copy and shows the current event again, without asking about changed
// input.
void Form5::Command9_Click()
{
    rows_->setMode(Mode::Normal);
    rows_->fill();
    rows_->selectCurrent();
    focusAfterShow();
}

// Yes registers and keeps the screen open, whatever comes of the registration, so a refused input
// can still be corrected. Closing then takes a second press.
void Form5::Command10_Click()
{
    if (changedAndAsk()) {
        registerEvent();
        return;
    }
    unload();
}

// First half of an insertion: it checks the input and switches to insert mode. Nothing is written
// until a line is chosen and placeBefore runs.
void Form5::Command6_Click()
{
    rows_->setMode(Mode::Normal);
    if (!checksPass()) {
        rows_->fill();
        return;
    }
    // The number is 0 because no place has been chosen yet. This row serves the duplicate search
    // only; placeBefore builds the row that is stored.
    ProgrammeRow row = programmeRowFor(input(), 0, settings(), 999);
    std::optional<int> equal;
    DbProcedure proc(windowTitle());
    // A look-up that could not be read has been said and is no answer that no event is equal:
    // it ends the command as Cancel does, so that no duplicate is placed unasked.
    const bool read = proc.run([&] { equal = findEqualEvent(*swgene::gDB, row); });
    if (!read
        || (equal
            && ask(QStringLiteral("No.") + QString::number(*equal) + QStringLiteral(" と競技が重複していますが、続けますか？"),
                   ui::MsgButtons::OkCancel, ui::MsgIcon::Information, 1)
                   != ui::MsgAnswer::Ok)) {
        focusAfterShow();
        return;
    }
    rows_->setMode(Mode::Insert);
    Label2->setText(QStringLiteral("挿入先を指定してください"));
    rows_->fill();
}

// First half of a copy; placeBefore does the writing. Unlike the insertion it asks no duplicate
// question, and the hint line warns of duplicates instead. Mode is reset first, so a missing
// selection or a refused check also ends an earlier pending insert or copy.
void Form5::Command7_Click()
{
    rows_->setMode(Mode::Normal);
    if (List1->selectedItems().isEmpty()) {
        tell(QStringLiteral("複写元を選択してください。"));
    } else if (checksPass()) {
        rows_->setMode(Mode::Copy);
        Label2->setText(QStringLiteral("複写先を指定してください（競技重複にご注意ください）"));
    }
    rows_->fill();
}

// Second half of insertion and copy: works out a number for the clicked line, stores the event
// there and makes it the current one.
void Form5::placeBefore(int clickedRow)
{
    // The numbers are read from four characters here, as the renumbering scan has them.
    const Placement placement = setup::placeBefore(rows_->lineNumbers(4), clickedRow, kEventLimits);
    // The message gives 999 as the highest number. Nothing has been written at this point, and the
    // pending insert or copy is given up.
    if (placement.kind == Placement::Kind::Refused) {
        tell(QStringLiteral("競技No.は最大 999 までです。\r\nこの場所には挿入できません。"));
        rows_->setMode(Mode::Normal);
        rows_->fill();
        return;
    }
    // The fields are read at the time of the click, so changes made since the insert or copy
    // command are stored too.
    const ProgrammeRow row = programmeRowFor(input(), placement.number, settings(), 99);
    DbProcedure proc = rows_->editor();
    bool placed = false;
    {
        ui::WaitCursor hourglass;
        placed = proc.run([&] { proc.step([&] { placeEvent(*swgene::gWs, *swgene::gDB, placement, row); }); });
    }
    if (!placed) {
        rows_->fill(); // the mode stays, so the operator can click again
        return;
    }
    rows_->setMode(Mode::Normal);
    rows_->fill();
    rows_->setCurrent(placement.number);
    rows_->showNumber(placement.number);
    rows_->selectCurrent();
}

void Form5::Command11_Click() { compact(); }

// Asks twice before closing the gaps in the numbering, because the data of empty numbers is
// deleted and the work must not be done once heats are drawn or the meet has begun.
void Form5::compact()
{
    if (ask(QStringLiteral("競技Noの空番号を詰めます。競技データが確定している時（班組み済み・競技開始後等）は、当処理を行なわないで下さい。\r\n"
                           "競技Noが整理され空番号の競技データが削除されます。よろしいですか？"),
            ui::MsgButtons::OkCancel, ui::MsgIcon::Question, 2)
        != ui::MsgAnswer::Ok)
        return;
    if (ask(QStringLiteral("本当によろしいですね？"), ui::MsgButtons::OkCancel, ui::MsgIcon::Question, 2)
        != ui::MsgAnswer::Ok)
        return;
    DbProcedure proc = rows_->editor();
    {
        ui::WaitCursor hourglass;
        // The answer of run is not needed: the list is refilled either way and so shows the
        // numbers as they now stand in the database.
        proc.run([&] { proc.step([&] { compactEventNumbers(*swgene::gWs, *swgene::gDB); }); });
    }
    rows_->setMode(Mode::Normal);
    rows_->fill();
    proposeFreeNumber();
    rows_->takeBoxNumber();
}

} // namespace setup
