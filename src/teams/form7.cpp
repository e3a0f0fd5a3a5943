/*
 * Builds the affiliation screen, answers the list workflow and judges whether the input line may
 * be saved. The workflow sits in rows_, which holds the mode and the current number and calls back
 * through the RegisterRows overrides: readLines for a refill, loadRow and clearInput for the
 * boxes, changeCheck by way of changedAndAsk. build has to run before rows_ is made, since rows_
 * takes List1 and Text3. Focus and field events then lead the user from number to name to reading,
 * and on to registering.
 */
#include "teams/form7.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/form_helpers.h"
#include "common/quiet_refresh.h"
#include "common/settings_cache.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/dao_error.h"
#include "common/hankaku_input.h"
#include "platform/sjis/text_input.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"
#include "setup/screen_parts.h"
#include "teams/register_keys.h"
#include "teams/register_store.h"
#include "teams/register_text.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace teams {

namespace {

using namespace setup::parts;

} // namespace

Form7::Form7(QWidget* parent) : ui::Screen(parent)
{
    build();
    // RegisterRows is a private base, so the conversion is allowed inside the class but not inside
    // make_unique; it is made here and handed on as a reference.
    listedit::RegisterRows& self = *this;
    rows_ = std::make_unique<listedit::NumberedList>(
        List1, Text3,
        listedit::ListShape{4, 9999, 14, dberr::dataLine(QStringLiteral("所属データ")),
                            QStringLiteral("有効なNo.を入力してください"), QStringLiteral("削除する対象が選択されていません")},
        self);
    SUB_FormCenter(this);
    Ｓｙｓｄ取得(0);
    showRegister();
    // Taken after showRegister, whose fill reads the register; asked earlier, it would say nothing
    // about the load.
    loadedOk_ = rows_->rowsRead().read();
    Label1->setText(大会名取得());
    Text3->setFocus(); // not the list: typing starts in the number box
}

void Form7::build()
{
    setWindowTitle(QStringLiteral("所属名登録 （ KDW版 ）"));
    setFixedSizeTwips(5955, 6195);
    Label1 = meetNameLabel(this, 225, 135, 5415);
    // One pass captions the list (top 585), the other the input boxes (top 3960), whose columns
    // start at slightly different left edges.
    for (int top : {585, 3960}) {
        caption(this, QStringLiteral("No."), top == 585 ? 270 : 240, top, 500);
        caption(this, QStringLiteral("所属名"), top == 585 ? 870 : 840, top);
        caption(this, QStringLiteral("ﾖﾐｶﾞﾅ"), top == 585 ? 2490 : 2640, top);
    }
    List1 = fixedList(this, 240, 840, 3975, 12);
    Command4 = button(this, QStringLiteral("印刷(F4)"), 4440, 840, 1215);
    Command5 = button(this, QStringLiteral("登録(F5)"), 4440, 1440, 1215);
    Command6 = button(this, QStringLiteral("挿入(F6)"), 4440, 2040, 1215);
    Command7 = button(this, QStringLiteral("複写(F7)"), 4440, 2640, 1215);
    Command8 = button(this, QStringLiteral("削除(F8)"), 4440, 3240, 1215);
    Text3 = textBox(this, 4, 240, 4200, 525);
    // The limit counts bytes: a full-width character takes two in Shift_JIS, so 16 bytes are the
    // eight characters the hint names, or 16 half-width ones in Text6.
    ImText1 = textBox(this, sjis::TextLimit::bytes(16), 840, 4200, 1815, true);
    Text6 = textBox(this, sjis::TextLimit::bytes(16), 2640, 4200, 1815);
    Label2 = hintLine(this, 225, 4680, 5415);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setTextVisible(false);
    ui::setGeometryTwips(*ProgressBar1, 270, 5085, 2655, 255);
    ProgressBar1->hide();
    Command1 = button(this, QStringLiteral("再割当(F1)"), 270, 5355, 1215);
    Command9 = button(this, QStringLiteral("ｷｬﾝｾﾙ(F9)"), 3120, 5355, 1215);
    Command10 = button(this, QStringLiteral("終了(F10)"), 4440, 5355, 1215);
    setTabOrder(Text3, ImText1);
    setTabOrder(ImText1, Text6);
    ui::connect(Command1, &QPushButton::clicked, this, &Form7::Command1_Click);
    ui::connect(Command4, &QPushButton::clicked, this, &Form7::Command4_Click);
    ui::connect(Command5, &QPushButton::clicked, this, &Form7::Command5_Click);
    ui::connect(Command6, &QPushButton::clicked, this, &Form7::Command6_Click);
    ui::connect(Command7, &QPushButton::clicked, this, &Form7::Command7_Click);
    ui::connect(Command8, &QPushButton::clicked, this, &Form7::Command8_Click);
    ui::connect(Command9, &QPushButton::clicked, this, &Form7::Command9_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &Form7::Command10_Click);
    setWayOut([this] { Command10_Click(); });
    // Without the filter the hints and the text selection in eventFilter would not follow the
    // focus.
    for (QWidget* w : {static_cast<QWidget*>(Text3), static_cast<QWidget*>(ImText1), static_cast<QWidget*>(Text6)})
        w->installEventFilter(this);
}

// Normal mode comes first so that a pending insert or copy does not outlive the refill. The free
// number goes into Text3 before takeBoxNumber makes it the current one, so box and list agree when
// typing starts.
void Form7::showRegister()
{
    rows_->setMode(listedit::Mode::Normal);
    rows_->fill();
    rows_->proposeFreeNumber();
    rows_->takeBoxNumber();
}

void Form7::changeEvent(QEvent* event)
{
    if (cameToFront(*event))
        common::refreshMeetName(*Label1);
    ui::Screen::changeEvent(event);
}

void Form7::bindKeys(ui::KeyCommands& keys)
{
    bindRegisterKeys(keys, [this](bool down) { rows_->page(down); },
                     {Command4, Command5, Command6, Command7, Command8, Command9, Command10});
}

bool Form7::fieldEntered(QWidget* field)
{
    if (field == Text3) {
        ImText1->setFocus();
        return false;
    }
    if (field == Text6) {
        // The focus moves before the save because registerInput sets it again: to ImText1 after a
        // save, or to the box a check refused. The other way round, this line would undo that.
        Text3->setFocus();
        Command5_Click();
        return false;
    }
    return ui::Screen::fieldEntered(field);
}

bool Form7::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == Text3) {
            SUB_TextSelectAll(Text3);
            Label2->setText(QStringLiteral("No.を入力してください"));
        } else if (watched == ImText1) {
            Label2->setText(QStringLiteral("全角８文字です"));
        } else if (watched == Text6) {
            SUB_TextRTrimSelect(Text6);
            Label2->setText(QStringLiteral("半角16文字です"));
        }
    }
    return ui::Screen::eventFilter(watched, event);
}

// Reads the table afresh at each call, so a refill also shows what other terminals have saved. A
// database error is not caught here and reaches the caller.
std::vector<QString> Form7::readLines()
{
    std::vector<QString> lines;
    for (const RegisterRow& row : readRegister(*swgene::gDB, affiliationTable()))
        lines.push_back(affiliationLine(row.number, row.name, row.reading));
    return lines;
}

// Reads the row anew instead of taking it from the list line. A number without a row gives false
// and leaves the boxes as they are.
bool Form7::loadRow(int number)
{
    const std::optional<RegisterRow> stored = readRegisterRow(*swgene::gDB, affiliationTable(), number);
    if (!stored)
        return false;
    rows_->showNumber(stored->number);
    ImText1->setText(sjis::withoutPadding(FNC_FieldConv(stored->name, kFieldValueOrEmpty, 0).toString()));
    Text6->setText(sjis::withoutPadding(FNC_FieldConv(stored->reading, kFieldValueOrEmpty, 0).toString()));
    return true;
}

void Form7::clearInput()
{
    ImText1->clear();
    Text6->clear();
}

void Form7::lineShown()
{
    Label2->setText(QStringLiteral("所属を登録してください"));
    ImText1->setFocus();
}

void Form7::nothingChosen()
{
    Text3->setText(QString::number(rows_->current()));
}

// Stops at the first refusal. 9999 still passes, 10000 does not.
bool Form7::inputChecked()
{
    const auto refuse = [](const QString& text, QLineEdit* box) {
        ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, dberr::appTitle());
        box->setFocus();
        return false;
    };
    if (Text3->text().isEmpty())
        return refuse(QStringLiteral("所属No.を入力してください"), Text3);
    if (ImText1->text().isEmpty())
        return refuse(QStringLiteral("所属名を入力してください"), ImText1);
    if (!FNC_HankakuInputCheck(Text6))
        return false;
    if (FNC_StrToInt(Text3->text()) > 9999)
        return refuse(QStringLiteral("No.は最大 9999 までです"), Text3);
    return true;
}

// Compares the boxes with the row stored under rows_->current(), not under what Text3 shows. Both
// sides are trimmed, so a stored "東京" with padding behind it equals "東京" in the box and gives 0.
// Without a stored row, text in either box counts as a change. The callers act on 6 and treat 0
// and 7 alike.
int Form7::changeCheck()
{
    std::optional<RegisterRow> stored;
    // A row that cannot be read is reported and counts as none: typing in the boxes is then a change.
    rows_->read([&] { stored = readRegisterRow(*swgene::gDB, affiliationTable(), rows_->current()); });
    const QString name = ImText1->text().trimmed();
    const QString reading = Text6->text().trimmed();
    const bool unchanged =
        stored ? FNC_FieldConv(stored->name, kFieldValueOrEmpty, 0).toString().trimmed() == name
                     && FNC_FieldConv(stored->reading, kFieldValueOrEmpty, 0).toString().trimmed() == reading
               : name.isEmpty() && reading.isEmpty();
    if (unchanged)
        return 0;
    const auto answer = ui::msgBox(QStringLiteral("選択されている所属が修正されています。今登録しますか？"),
                                   ui::MsgButtons::YesNo, ui::MsgIcon::Question, dberr::appTitle());
    return answer == ui::MsgAnswer::Yes ? 6 : 7;
}

} // namespace teams
