// The relay team register's commands: register, insert and copy with their placement,
// delete, cancel, print and end. Each write is one transaction; the redraw and the
// questions run outside it.

#include "teams/form57.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/hankaku_input.h"
#include "common/swgene.h"
#include "common/time_text.h"
#include "platform/ui/message_box.h"
#include "shell/click_label.h"
#include "shell/screen_table.h"
#include "teams/editor_procedure.h"
#include "teams/register_store.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace teams {

namespace {

// Label3_Click() writes the same words from a literal of its own, so a new wording has to be
// changed there too.
const QString kRegisterHint = QStringLiteral("チームを登録してください");
const QString kMaxMessage = QStringLiteral("チームNo.は最大 9999 までです。");

void exclaim(const QString& text)
{
    ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QString());
}

} // namespace

// A meet closed and opened again beside the screen (a transfer, an import) has taken the team
// table it read. The first read after it says so, and the screen lets the table go: no later
// command reads it again (saying the same once per read) or claims a change it cannot check, and
// the way out leaves; nothing is written from a table that is gone.
bool Form57::teamsAtHand()
{
    if (!table_)
        return false;
    if (table_->databaseOpen())
        return true;
    // refresh() is run for the error it meets on the closed database; its result is not looked at.
    // Dropping the table afterwards also turns loadedOk() false.
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("チームデータ")));
    proc.run([&] { table_->refresh(); });
    table_.reset();
    return false;
}

// Keeps the count in teamCount_, which sets the scroll range and the limit in armPlacement().
// After a write it has to run before scrollChange(), or the range follows the former count.
void Form57::countTeams()
{
    if (!teamsAtHand())
        return;
    DbProcedure proc(windowTitle());
    proc.run([&] {
        table_->refresh();
        teamCount_ = table_->count();
    });
}

// The first check that fails ends the rest. A name of blanks counts as empty, and kMaxTeam itself
// still passes.
bool Form57::inputChecked()
{
    if (Text2->text().isEmpty()) {
        exclaim(QStringLiteral("チームNo.を入力してください。"));
        return false;
    }
    if (ImText1->text().trimmed().isEmpty()) {
        exclaim(QStringLiteral("チーム名を確認してください。"));
        return false;
    }
    if (!FNC_HankakuInputCheck(Text5) || !FNC_TimeInputCheck(Text6))
        return false;
    if (FNC_StrToInt(Text2->text()) > kMaxTeam) {
        exclaim(kMaxMessage);
        return false;
    }
    return true;
}

void Form57::Command5_Click()
{
    registerTeam();
}

// Saves the input line under vCurNo_ and moves on to the following number. Print, end and a row
// click also come here when their change question is answered with yes, so a pending placement is
// dropped first.
void Form57::registerTeam()
{
    // commands starts with F4, so index 1 is the register button; each way out must enable it
    // again.
    QPushButton* button = commands[1];
    button->setEnabled(false);
    insMode_ = 0;
    if (!teamsAtHand() || !inputChecked()) {
        button->setEnabled(true);
        return;
    }
    bool isNew = false;
    DbProcedure proc = editorProcedure(windowTitle());
    common::UnreadOverwrite guard(rowsRead_);
    const bool saved = proc.run([&] {
        // Asked before the write: afterwards the team would be found in either case.
        isNew = !table_->find(vCurNo_).has_value();
        table_->registerTeam(
            vCurNo_, registerValues(input()),
            [&proc](const std::function<void()>& action, dao::Recordset* requery) { proc.step(action, requery); }, guard);
    });
    countTeams();
    if (saved && isNew && teamCount_ > kTeamRows) {
        listRedraw_ = false;
        VScroll1->setRange(1, teamScrollMax(teamCount_));
        listRedraw_ = true;
        // A scroll bar set to the value it already has sends no valueChanged, so at the maximum
        // the page is drawn directly.
        if (VScroll1->value() == VScroll1->maximum())
            scrollChange();
        else
            VScroll1->setValue(VScroll1->maximum());
    } else {
        scrollChange();
    }
    if (saved) {
        // After No. 12 is saved, vCurNo_ and the box become 13, and teamShow() fills in team 13 or
        // empties the fields for a new one. At kMaxTeam no number follows, so the saved team stays
        // current.
        if (FNC_StrToInt(Text2->text()) >= kMaxTeam) {
            listRedraw_ = false;
            VScroll1->setValue(VScroll1->maximum());
            listRedraw_ = true;
        } else {
            vCurNo_ = vCurNo_ + 1;
            Text2->setText(QString::number(vCurNo_));
            teamShow();
        }
        Text2->setFocus();
    }
    button->setEnabled(true);
}

bool Form57::armPlacement()
{
    if (!inputChecked()) {
        Label2->setText(kRegisterHint);
        return false;
    }
    if (teamCount_ >= kMaxTeam) {
        ui::msgBox(kMaxMessage, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QString());
        return false;
    }
    return true;
}

// Nothing is written until Label3_Click() gets the destination row and calls teamInsert().
// insMode_ is cleared first so that a failed check leaves no placement pending.
void Form57::Command6_Click()
{
    insMode_ = 0;
    if (!teamsAtHand() || !armPlacement())
        return;
    colorReset();
    insMode_ = 1;
    // With insMode_ already set, scrollChange() adds one position at the end, giving an empty row
    // to click for placing after the last team. If the last row holds kMaxTeam, no number is left
    // after it.
    if (rowNumber(kTeamRows) != kMaxTeam && VScroll1->value() == VScroll1->maximum() && VScroll1->maximum() > 1)
        scrollChange();
    colorReset();
    Label2->setText(QStringLiteral("挿入先を指定してください"));
}

// Follows the path of insert with 2 in insMode_; the page and the row click test it just for being
// above 0. The highlight has to be tested before colorReset() clears it.
void Form57::Command7_Click()
{
    insMode_ = 0;
    if (highlightedRow() == 0) {
        exclaim(QStringLiteral("複写元を選択してください。"));
        return;
    }
    if (!teamsAtHand() || !armPlacement())
        return;
    insMode_ = 2;
    if (rowNumber(kTeamRows) != kMaxTeam && VScroll1->value() == VScroll1->maximum() && VScroll1->maximum() > 1)
        scrollChange();
    colorReset();
    Label2->setText(QStringLiteral("複写先を指定してください"));
}

// Plans in a first run, asks with no run open, and writes in a second. What is written is input()
// at the click on the destination, for a copy too, so edits made after F7 go into the new team.
void Form57::teamInsert(int place)
{
    if (!teamsAtHand()) {
        insMode_ = 0;
        return;
    }
    DbProcedure proc = editorProcedure(windowTitle());
    Placement placement;
    bool moves = false;
    if (!proc.run([&] {
            table_->refresh();
            placement = placeTeam(table_->numbers(), place);
            moves = placementMovesReferences(*swgene::gDB, teamReferences(), placement);
        }))
        return;
    // insMode_ must be 0 before scrollChange(), which then takes back the extra position and
    // highlights the current team again. The box is rewritten because Label3_Click() reads vCurNo_
    // from it afterwards.
    const auto endPlacement = [this] {
        // The screen stays on the team it showed, so a later register cannot land elsewhere.
        insMode_ = 0;
        countTeams();
        scrollChange();
        Text2->setText(QString::number(vCurNo_));
    };
    if (placement.kind == Placement::Kind::Refused) {
        exclaim(QStringLiteral("No.は最大 9999 までです。\r\nこの場所には挿入できません。"));
        endPlacement();
        return;
    }
    if (moves && ui::msgBox(movedReferencesQuestion(), ui::MsgButtons::YesNo, ui::MsgIcon::Question, QString(), 2)
                     != ui::MsgAnswer::Yes) {
        endPlacement();
        return;
    }
    const bool placed = proc.run([&] { table_->placeTeam(placement, placementValues(input())); });
    countTeams();
    if (!placed) {
        scrollChange(); // still pending, with the empty row on the last page
        Text2->setText(QString::number(vCurNo_));
        return;
    }
    insMode_ = 0;
    Text2->setText(QString::number(placement.number));
    vCurNo_ = placement.number;
    scrollChange();
    Label2->setText(kRegisterHint);
}

// deleteTeam() puts its question through the callback, and the outcome picks the message. vCurNo_
// stays as it is after a deletion, so the emptied fields stand for the same number.
void Form57::Command8_Click()
{
    insMode_ = 0;
    if (!teamsAtHand())
        return;
    DbProcedure proc = editorProcedure(windowTitle());
    proc.setSkipDeleted(true);
    TeamTable::DeleteOutcome outcome = TeamTable::DeleteOutcome::Cancelled;
    const bool ran = proc.run([&] {
        outcome = table_->deleteTeam(vCurNo_, [](int number) {
            return ui::msgBox(QStringLiteral("No. %1 を削除してよろしいですか？").arg(number), ui::MsgButtons::OkCancel,
                              ui::MsgIcon::Exclamation, QString(), 2)
                   == ui::MsgAnswer::Ok;
        });
    });
    if (ran && outcome == TeamTable::DeleteOutcome::NotFound)
        exclaim(QStringLiteral("削除する対象が選択されていません。"));
    if (ran && outcome == TeamTable::DeleteOutcome::HoldsSeats) {
        std::vector<HeldSeat> seats;
        if (proc.run([&] { seats = teamSeats(*swgene::gDB, vCurNo_); }))
            exclaim(QStringLiteral("記録データのあるチームのため削除できません。（") + seatsNamed(seats) + QStringLiteral("）"));
    }
    if (!ran || outcome != TeamTable::DeleteOutcome::Deleted)
        return;
    countTeams();
    scrollChange();
    inputClear();
}

// Drops typed changes without asking, since teamShow() loads vCurNo_ again. The box is put back in
// case another number was typed.
void Form57::Command9_Click()
{
    insMode_ = 0;
    Label2->setText(kRegisterHint);
    if (!teamsAtHand())
        return;
    countTeams();
    scrollChange();
    Text2->setText(QString::number(vCurNo_));
    teamShow();
}

void Form57::Command4_Click()
{
    // A yes registers and stops there, so F4 has to be pressed again to open Form59;
    // Command10_Click() likewise stays on the screen after a yes.
    if (changeCheck() == 6) {
        registerTeam();
        return;
    }
    insMode_ = 0;
    shell::openScreen(QStringLiteral("Form59"), this);
}

void Form57::Command10_Click()
{
    if (changeCheck() == 6) {
        registerTeam();
        return;
    }
    unload();
}

} // namespace teams
