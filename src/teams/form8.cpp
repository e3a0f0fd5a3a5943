/*
 * Loads, shows and selects rows of the organisation register and asks about unsaved edits. recGet
 * copies a stored row into vDantaiNo_, vDantaiMei_ and sDantaiKana_, or newSet prepares them for
 * an unregistered number; disp then writes them to the boxes, so one of the two has to come first.
 * Typing is compared with these values to keep changed_. Selections run through List1_Click and
 * leaving the number box runs numberLeft; both use prevIndex_ as the line to go back to. While
 * pending_ is set, a click on a line places a row instead of loading one.
 */
#include "teams/form8.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/hankaku_input.h"
#include "common/quiet_refresh.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/sjis/text_input.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "setup/screen_parts.h"
#include "teams/register_keys.h"
#include "teams/register_store.h"
#include "teams/register_text.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>

namespace teams {

namespace {

using namespace setup::parts;

constexpr int kPage = 12;

} // namespace

Form8::Form8(QWidget* parent) : ui::Screen(parent), lines_(nullptr, 3)
{
    build();
    // lines_ had to be constructed before List1 existed and started on a null list; it gets the
    // real widget here, before listSet fills it.
    lines_ = NumberedLines(List1, 3);
    // Twips to pixels at 15 per pixel: 1875 / 15 = 125 and 1860 / 15 = 124.
    move(1875 / 15, 1860 / 15);
    listSet(true);
    // Selecting the first line loads it through List1_Click. With no lines, number 1 is offered,
    // padded to three characters.
    if (lines_.count() > 0)
        selectLine(0);
    else
        Text1->setText(QStringLiteral("  1"));
    Label1->setText(大会名取得());
    Label2->setText(QStringLiteral("No.を入力してください"));
}

void Form8::build()
{
    setWindowTitle(QStringLiteral("団体名登録 （ KDW版 ）"));
    setFixedSizeTwips(5940, 4770);
    Label1 = meetNameLabel(this, 240, 240, 5415);
    caption(this, QStringLiteral("No."), 315, 855, 500);
    caption(this, QStringLiteral("団体名"), 825, 855);
    caption(this, QStringLiteral("ﾖﾐｶﾞﾅ"), 1665, 855);
    caption(this, QStringLiteral("No."), 3000, 840, 500);
    caption(this, QStringLiteral("団体名"), 3600, 840);
    caption(this, QStringLiteral("ﾖﾐｶﾞﾅ"), 4440, 840);
    List1 = fixedList(this, 240, 1080, 2475, 9);
    Text1 = textBox(this, 3, 3000, 1080, 495);
    // Twelve bytes are six full-width characters at two bytes each in Shift_JIS, as the hint for
    // this box says.
    ImText1 = textBox(this, sjis::TextLimit::bytes(12), 3540, 1080, 855, true);
    Text3 = textBox(this, sjis::TextLimit::bytes(20), 4440, 1080, 1215);
    Command4 = button(this, QStringLiteral("印刷(F4)"), 3120, 1680, 1215);
    Command5 = button(this, QStringLiteral("登録(F5)"), 3120, 2280, 1215);
    Command6 = button(this, QStringLiteral("挿入(F6)"), 4440, 1680, 1215);
    Command7 = button(this, QStringLiteral("複写(F7)"), 4440, 2280, 1215);
    Command8 = button(this, QStringLiteral("削除(F8)"), 4440, 2880, 1215);
    Command9 = button(this, QStringLiteral("ｷｬﾝｾﾙ(F9)"), 3120, 4080, 1215);
    Command10 = button(this, QStringLiteral("終了(F10)"), 4440, 4080, 1215);
    Label2 = hintLine(this, 240, 3720, 5415);
    setTabOrder(Text1, ImText1);
    setTabOrder(ImText1, Text3);
    // The list never keeps the focus.
    List1->setFocusPolicy(Qt::NoFocus);
    // itemClicked fires for the mouse and not for selections made by code, so selectLine calls
    // List1_Click itself.
    ui::connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    // The flags stand for number, name and reading. They are worked out anew at each change, so
    // typing the old value back clears them. The number is compared trimmed: "  5" against a
    // loaded 5 is no change.
    ui::connect(Text1, &QLineEdit::textChanged, this,
            [this](const QString& text) { changed_[0] = text.trimmed() != vDantaiNo_.toString(); });
    ui::connect(ImText1, &QLineEdit::textChanged, this, [this](const QString& text) { changed_[1] = sjis::withoutPadding(text) != vDantaiMei_; });
    ui::connect(Text3, &QLineEdit::textChanged, this, [this](const QString& text) { changed_[2] = sjis::withoutPadding(text) != sDantaiKana_; });
    ui::connect(Command4, &QPushButton::clicked, this, &Form8::Command4_Click);
    ui::connect(Command5, &QPushButton::clicked, this, &Form8::Command5_Click);
    ui::connect(Command6, &QPushButton::clicked, this, &Form8::Command6_Click);
    ui::connect(Command7, &QPushButton::clicked, this, &Form8::Command7_Click);
    ui::connect(Command8, &QPushButton::clicked, this, &Form8::Command8_Click);
    ui::connect(Command9, &QPushButton::clicked, this, &Form8::Command9_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &Form8::Command10_Click);
    setWayOut([this] { Command10_Click(); });
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(ImText1), static_cast<QWidget*>(Text3)})
        w->installEventFilter(this);
}

void Form8::changeEvent(QEvent* event)
{
    if (cameToFront(*event)) {
        common::refreshMeetName(*Label1);
        Label2->setText(QStringLiteral("No.を入力してください"));
    }
    ui::Screen::changeEvent(event);
}

void Form8::bindKeys(ui::KeyCommands& keys)
{
    bindRegisterKeys(keys, [this](bool down) { lines_.page(down, kPage); },
                     {Command4, Command5, Command6, Command7, Command8, Command9, Command10});
}

bool Form8::fieldEntered(QWidget* field)
{
    if (field == Text3) {
        // Focus first, then the save: a refused check moves the focus on to its own box, while a
        // successful save leaves it in Text1 for the next number.
        Text1->setFocus();
        Command5_Click();
        return false;
    }
    return ui::Screen::fieldEntered(field);
}

bool Form8::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == Text1) {
            SUB_TextSelectAll(Text1);
            Label2->setText(QStringLiteral("No.を入力してください"));
        } else if (watched == ImText1) {
            Label2->setText(QStringLiteral("全角６文字です"));
        } else if (watched == Text3) {
            SUB_TextRTrimSelect(Text3);
            Label2->setText(QStringLiteral("半角１０文字です"));
        }
    } else if (event->type() == QEvent::FocusOut && watched == Text1 && QApplication::focusWidget() != Command9) {
        // Leaving for the cancel button is exempt, so cancelling does not first demand a valid
        // number or ask about edits.
        numberLeft();
    }
    return ui::Screen::eventFilter(watched, event);
}

// Makes the number in Text1 the shown one, with empty name and reading. The boxes stay as they are
// until disp runs.
void Form8::newSet()
{
    vDantaiNo_ = Text1->text();
    vDantaiMei_.clear();
    sDantaiKana_.clear();
}

// Tells an unregistered number (No) from a failed read (Unread), so that callers can treat them
// differently. The three kept values change with Yes alone. The read's result also goes to
// rowsRead_, which the guard in storeRow uses later.
Form8::Found Form8::recGet(int number)
{
    std::optional<RegisterRow> row;
    DbProcedure proc(windowTitle());
    const bool read = proc.run([&] { row = readRegisterRow(*swgene::gDB, organisationTable(), number); });
    rowsRead_.note(read);
    if (!read)
        return Found::Unread;
    if (!row)
        return Found::No;
    vDantaiNo_ = row->number;
    // Shown and compared without the padding that registering writes.
    vDantaiMei_ = sjis::withoutPadding(FNC_FieldConv(row->name, kFieldValueOrEmpty, 0).toString());
    sDantaiKana_ = sjis::withoutPadding(FNC_FieldConv(row->reading, kFieldValueOrEmpty, 0).toString());
    return Found::Yes;
}

// Pads the number to three characters, so 5 becomes "  5". It also cancels a pending placement but
// leaves the empty line in the list, so callers have that removed by listSet or endPlacement.
void Form8::disp()
{
    Text1->setText(FNC_BytePadLeft(vDantaiNo_.toString().trimmed(), 3));
    ImText1->setText(vDantaiMei_);
    Text3->setText(sDantaiKana_);
    pending_ = false;
    pendingName_ = ImText1->text();
    pendingKana_ = Text3->text();
    // Cleared last, because the setText calls above run the textChanged handlers: newSet keeps the
    // number as typed, and a kept "  5" differs from the trimmed "5".
    changed_ = {false, false, false};
}

void Form8::listSet(bool opening)
{
    // Gathered apart from the widget, so a read that fails halfway leaves no partial list.
    std::vector<QString> lines;
    DbProcedure proc(windowTitle());
    if (opening)
        proc.setDataLine(dberr::dataLine(QStringLiteral("登録団体データ")));
    const bool read = proc.run([&] {
        for (const RegisterRow& row : readRegister(*swgene::gDB, organisationTable()))
            lines.push_back(organisationLine(row.number, row.name, row.reading));
    });
    rowsRead_.note(read);
    // A refused read leaves the lines as they stood, never an empty list taken for "no row".
    if (read)
        lines_.fill(lines, false, 0);
}

bool Form8::numberChecked()
{
    if (FNC_IntCheck(Text1->text(), 1))
        return true;
    ui::msgBox(QStringLiteral("有効な団体番号を入力してください"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
               dberr::appTitle());
    Text1->setFocus();
    return false;
}

// Tests just the upper bound of the number, 999 being the last to pass; whether Text1 holds a
// number at all is numberChecked's part, which Command5_Click runs first.
bool Form8::inputChecked()
{
    const auto refuse = [](const QString& text, QLineEdit* box) {
        ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, dberr::appTitle());
        box->setFocus();
        return false;
    };
    if (ImText1->text().isEmpty())
        return refuse(QStringLiteral("団体名を入力してください"), ImText1);
    if (!FNC_HankakuInputCheck(Text3))
        return false;
    if (FNC_StrToInt(Text1->text()) > 999)
        return refuse(QStringLiteral("No.は最大 999 までです"), Text1);
    return true;
}

// A row of -1 stands for no line and ends in the new-row branch of List1_Click.
void Form8::selectLine(int row)
{
    lines_.selectQuietly(row);
    List1_Click();
}

void Form8::selectNumber(int number)
{
    selectLine(lines_.rowOf(number));
}

// Decides what a selection means, in a fixed order: no line, a selection to skip, unsaved edits, a
// pending placement, and last the plain load. arm leaves the change flags standing, so text typed
// before F6 brings up the question first, and a No goes on to the placement.
void Form8::List1_Click()
{
    const int row = lines_.selectedRow();
    if (row < 0) {
        newSet();
        Text1->setFocus();
        return;
    }
    // Set just before the screen goes back to a line whose row is already in the boxes. One call
    // uses it up, so the next click loads normally.
    if (clickSkip_) {
        clickSkip_ = false;
        Text1->setFocus();
        return;
    }
    // Noted before insertAt refills the list, so the same line can be brought back to the top.
    const int top = List1->indexAt(QPoint(1, 1)).row();
    if (anyEdit()) {
        const auto answer = ui::msgBox(QStringLiteral("データが編集されています｡登録しますか？"), ui::MsgButtons::YesNoCancel,
                                       ui::MsgIcon::Information, dberr::appTitle());
        // Yes and Cancel both return to the former line, and the clicked one is not loaded. Yes
        // saves under vDantaiNo_, the number shown before the click; reading the row back lets
        // disp clear the change flags.
        if (answer != ui::MsgAnswer::No) {
            if (answer == ui::MsgAnswer::Yes && saveBoxes(vDantaiNo_)) {
                if (recGet(FNC_StrToInt(vDantaiNo_.toString())) == Found::Yes)
                    disp();
                listSet();
            }
            clickSkip_ = true;
            selectLine(prevIndex_);
            Text1->setFocus();
            return;
        }
    }
    if (pending_) {
        const int target = lines_.number(row) > 0 ? lines_.number(row) : lines_.number(row - 1) + 1;
        insertAt(target);
        // After a placement insertAt has shown the new row and put its line in prevIndex_; the
        // skip selects that line without reading the row again.
        clickSkip_ = true;
        selectLine(prevIndex_);
        if (top >= 0 && top < List1->count())
            List1->scrollToItem(List1->item(top), QAbstractItemView::PositionAtTop);
        return;
    }
    if (recGet(lines_.number(row)) == Found::Yes)
        disp();
    prevIndex_ = row;
}

void Form8::numberLeft()
{
    // Message boxes and focus changes below can make Text1 lose the focus again and call this
    // method; the flag turns nested calls away, and the rollback resets it on leaving.
    if (leaving_)
        return;
    const QScopedValueRollback leaving(leaving_, true);
    if (numberChecked()) {
        const int typed = FNC_StrToInt(Text1->text());
        if (changed_[0] && anyEdit()) {
            const auto answer = ui::msgBox(QStringLiteral("データが変更されています｡登録しますか？"),
                                           ui::MsgButtons::YesNoCancel, ui::MsgIcon::Information, dberr::appTitle());
            if (answer == ui::MsgAnswer::Yes) {
                // The edits belong to the number shown so far, so they are saved under vDantaiNo_
                // and not under the one just typed.
                saveBoxes(vDantaiNo_);
            } else if (answer == ui::MsgAnswer::No) {
                const int row = lines_.rowOf(typed);
                if (row < 0) {
                    // Comes before the clearing: it runs newSet, which empties the kept name and
                    // reading, so the emptied boxes match them and their flags drop to false.
                    selectLine(-1);
                    ImText1->clear();
                    Text3->clear();
                } else {
                    selectLine(row);
                }
            } else {
                selectLine(prevIndex_);
            }
        } else if (changed_[0]) {
            // The texts are untouched here, so there is nothing to ask about: an unregistered
            // number gets empty boxes, a registered one is loaded.
            const int row = lines_.rowOf(typed);
            if (row < 0) {
                newSet();
                disp();
            } else {
                selectLine(row);
            }
        }
        SUB_TextRightAlign(Text1);
    }
}

} // namespace teams
