/*
 * Runs the swimmer registration window: it builds the controls, steps through the registered
 * numbers and opens the screens reached from here. The constructor builds the frames first and
 * then calls openScreen(), which needs every widget in place. A step to another swimmer, the
 * opening of another screen and the ending ask FNC_SenshuSaveBeforeLeave() first, unless a caller
 * skips it, and go on only when it returns 0. The numbers and flags in swgene are shared with code
 * outside this class. On a return to the window the swimmer is read again, unless typed input
 * would be lost.
 */
#include "swimmers/form50.h"

#include "common/choice_list_readers.h"
#include "common/conversion.h"
#include "common/choice_lists.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/quiet_refresh.h"
#include "common/settings_cache.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/ui/activation_watch.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/text_box.h"
#include "platform/ui/twips.h"
#include "setup/screen_parts.h"
#include "shell/screen_table.h"
#include "swimmers/swimmer_fields.h"
#include "swimmers/swimmer_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QAbstractItemView>
#include <QPointer>

namespace swimmers {

using namespace setup::parts;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The focused box's caret and selection, put back when the box shows the same text afterwards.
class CaretKept {
public:
    // With the focus on anything but a line edit, box_ is null and the destructor does nothing.
    explicit CaretKept(QWidget& window)
        : box_(qobject_cast<QLineEdit*>(window.focusWidget())),
          text_(box_ != nullptr ? box_->text() : QString()),
          caret_(box_ != nullptr ? box_->cursorPosition() : 0),
          selectionStart_(box_ != nullptr ? box_->selectionStart() : -1),
          selectionLength_(box_ != nullptr ? box_->selectionLength() : 0)
    {
    }
    ~CaretKept()
    {
        // The box may have been deleted meanwhile, which the QPointer shows as null; in a
        // different text the old positions would mean nothing.
        if (box_.isNull() || box_->text() != text_)
            return;
        // selectionStart() is -1 when nothing is selected, so only the caret needs putting back.
        if (selectionStart_ < 0) {
            box_->setCursorPosition(caret_);
            return;
        }
        // Selected from the caret's end: the selection is made again from its other end.
        const bool caretAtStart = caret_ == selectionStart_;
        // A negative length leaves the caret at the left end. Text selected from 5 back to 2 has
        // caret 2, start 2 and length 3, so setSelection(5, -3) restores it.
        box_->setSelection(caretAtStart ? selectionStart_ + selectionLength_ : selectionStart_,
                           caretAtStart ? -selectionLength_ : selectionLength_);
    }
    CaretKept(const CaretKept&) = delete;
    CaretKept& operator=(const CaretKept&) = delete;

private:
    // Must stay the first member: members are initialised in the order declared here, and the
    // others read box_.
    QPointer<QLineEdit> box_;
    QString text_;
    int caret_;
    int selectionStart_;
    int selectionLength_;
};

QRadioButton* option(QWidget* parent, const QString& text, int left, int top, int width = 700)
{
    auto* b = new QRadioButton(text, parent);
    ui::setGeometryTwips(*b, left, top, width, 300);
    return b;
}

} // namespace

Form50::Form50(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(u8("選手データ登録 （ KDW版 ）"));
    setFixedSizeTwips(12000, 9300);
    Label1 = meetNameLabel(this, 120, 90, 7000);
    caption(this, u8("登録No."), 7300, 120, 800);
    Text3 = textBox(this, 5, 8100, 90, 900);
    Text3->setAlignment(Qt::AlignRight);
    QFont bold = Text3->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    Text3->setFont(bold);
    const char* arrows[] = {"|<", "<", ">", ">|"};
    // Steps of 650 twips put the last arrow at 11150; with its width of 600 it ends at 11750,
    // inside the window's 12000.
    for (int k = 0; k < 4; ++k)
        SSCommand[static_cast<std::size_t>(k)] = button(this, u8(arrows[k]), 9200 + k * 650, 60, 600);
    buildSwimmerFrame();
    buildEntryFrame();
    buildButtons();
    Label2 = hintLine(this, 120, 8350, 11700);
    ui::connect(SSCommand[0], &QPushButton::clicked, this, &Form50::SSCommandA_Click);
    ui::connect(SSCommand[1], &QPushButton::clicked, this, &Form50::SSCommandB_Click);
    ui::connect(SSCommand[2], &QPushButton::clicked, this, &Form50::SSCommandC_Click);
    ui::connect(SSCommand[3], &QPushButton::clicked, this, &Form50::SSCommandD_Click);
    activations_ = new ui::ActivationWatch(*this);
    // Comes last, because it fills, orders and shows data in the widgets made above.
    openScreen();
}

// Clears the flags here too, so that a window destroyed without Command10_Click() does not leave
// them set.
Form50::~Form50()
{
    swgene::gForm50OpenFlg = false;
    swgene::gSenshuPickFlg = false;
}

void Form50::buildSwimmerFrame()
{
    // All the radio buttons have this window as parent. Without the two groups they would exclude
    // one another, and a choice among the affiliations would clear the sex.
    auto* sexGroup = new QButtonGroup(this);
    Option1[0] = option(this, u8("男子"), 300, 600);
    Option1[1] = option(this, u8("女子"), 1100, 600);
    sexGroup->addButton(Option1[0]);
    sexGroup->addButton(Option1[1]);
    caption(this, u8("氏  名"), 2000, 600, 700);
    ImText1 = textBox(this, sjis::TextLimit::bytes(30), 2700, 570, 3600, true);
    caption(this, u8("ﾖﾐｶﾞﾅ"), 6500, 600, 700);
    Text5 = textBox(this, sjis::TextLimit::bytes(30), 7200, 570, 3600, true);
    auto* mainGroup = new QButtonGroup(this);
    const char* rows[] = {"所属１", "所属２", "所属３"};
    for (std::size_t k = 0; k < 3; ++k) {
        const int top = 1000 + static_cast<int>(k) * 380;
        // Option3 is used from index 1 and the box arrays from 0, so the boxes of row k belong to
        // Option3[k + 1].
        Option3[k + 1] = option(this, u8(rows[k]), 300, top, 1000);
        mainGroup->addButton(Option3[k + 1]);
        affNumber[k] = textBox(this, 4, 1400, top - 30, 700);
        affNumber[k]->setAlignment(Qt::AlignRight);
        affName[k] = textBox(this, sjis::TextLimit::bytes(16), 2200, top - 30, 2600, true);
        affKana[k] = textBox(this, sjis::TextLimit::bytes(16), 4900, top - 30, 2600, true);
    }
    // 1760 is the top of the third row (1000 + 2 * 380), so this fourth choice stands beside it.
    // It has no boxes of its own.
    Option3[4] = option(this, u8("設定値"), 7700, 1760, 1100);
    mainGroup->addButton(Option3[4]);
    caption(this, u8("学校･学年"), 300, 2200, 1000);
    Combo2 = new QComboBox(this);
    Combo2->setEditable(true);
    ui::keepFieldText(Combo2->lineEdit(), {});
    ui::setGeometryTwips(*Combo2, 1400, 2170, 1000, 330);
    SUB_SchoolComboSet(Combo2);
    Text16 = textBox(this, 1, 2500, 2170, 400);
    Text16->setAlignment(Qt::AlignRight);
    caption(this, u8("生年月日"), 3100, 2200, 900);
    Text6 = textBox(this, 10, 4000, 2170, 1300);
    caption(this, u8("団体No."), 5500, 2200, 800);
    Text14 = textBox(this, 3, 6300, 2170, 500);
    Text14->setAlignment(Qt::AlignRight);
    Combo4 = new QComboBox(this);
    ui::setGeometryTwips(*Combo4, 6900, 2170, 1800, 330);
    // A pick from the opened list is stored at once: F5 or F10 may follow without leaving it.
    Combo4->view()->installEventFilter(this);
    // activated() is sent for the operator's choices and not for an index set by code, so filling
    // the box from a record does not run this.
    ui::connect(Combo4, &QComboBox::activated, this, [this] {
        if (organisationDropped_)
            organisationPicked();
    });
    caption(this, u8("日水連ｺｰﾄﾞ"), 300, 2600, 1100);
    Text10 = textBox(this, sjis::TextLimit::bytes(7), 1400, 2570, 1100);
    caption(this, u8("検索ｺｰﾄﾞ"), 2700, 2600, 900);
    Text17 = textBox(this, 20, 3600, 2570, 2400);
    Text15 = textBox(this, 2, 0, 0, 300);
    Text15->hide();
    caption(this, u8("旧日水連ｺｰﾄﾞ"), 6200, 2600, 1300);
    Text7 = textBox(this, sjis::TextLimit::bytes(12), 7500, 2570, 1600);
}

void Form50::buildEntryFrame()
{
    const char* headings[] = {"No.", "種目", "距離", "ｸﾗｽ", "ｴﾝﾄﾘｰﾀｲﾑ", "不参加"};
    const int lefts[] = {300, 800, 2300, 3400, 5600, 7100};
    for (int k = 0; k < 6; ++k) {
        QLabel* heading = caption(this, u8(headings[k]), lefts[k], 3050, 1000);
        if (k == 3)
            classHeading = heading;
    }
    List1 = fixedList(this, 300, 3350, 8400, 10);
    Combo1 = new QComboBox(this);
    ui::setGeometryTwips(*Combo1, 300, 6050, 600, 330);
    // The numbers are fixed, however many lines the list shows; the handler of Combo1 below allows
    // for that.
    for (int n = 1; n <= EntryTable::kLines; ++n)
        Combo1->addItem(QString::number(n).rightJustified(2));
    // The stroke and distance boxes are wide enough for "メドレーリレー" and " 100m" beside
    // their drop-down buttons; the class box gives up as much.
    Combo6 = new QComboBox(this);
    ui::setGeometryTwips(*Combo6, 1000, 6050, 1700, 330);
    Combo7 = new QComboBox(this);
    ui::setGeometryTwips(*Combo7, 2750, 6050, 1000, 330);
    Combo8 = new QComboBox(this);
    Combo8->setEditable(true);
    ui::keepFieldText(Combo8->lineEdit(), {});
    ui::setGeometryTwips(*Combo8, 3800, 6050, 1700, 330);
    Text8 = textBox(this, 8, 5600, 6050, 1100);
    Check1 = new QCheckBox(u8("不参加"), this);
    ui::setGeometryTwips(*Check1, 6800, 6050, 1000, 330);
    Command[1] = button(this, u8("ｴﾝﾄﾘｰ(F1)"), 8900, 5950, 1300);
    ui::connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { List1_Click(List1->row(item)); });
    ui::connect(Combo1, &QComboBox::activated, this, [this](int index) {
        // A number beyond the list is cut to its last line: with 4 lines shown, picking 9 (index
        // 8) acts on index 3.
        List1_Click(std::min(index, List1->count() - 1));
    });
}

void Form50::buildButtons()
{
    Command[2] = button(this, u8("複写(F2)"), 8900, 3400, 1300);
    Command[3] = button(this, u8("削除(F3)"), 8900, 4000, 1300);
    const char* captions[] = {"印刷(F4)", "登録(F5)", "検索(F6)", "複写(F7)", "削除(F8)", "ｷｬﾝｾﾙ(F9)", "終了(F10)"};
    // captions starts at F4, hence k - 4. The seventh button begins at 120 + 6 * 1680 = 10200 and
    // ends at 11800, so a wider step would run out of the window.
    for (int k = 4; k <= 10; ++k)
        Command[static_cast<std::size_t>(k)] = button(this, u8(captions[k - 4]), 120 + (k - 4) * 1680, 7650, 1600);
    // Index k stands for function key Fk here and in Command alike; slot 0 is a filler that the
    // loop leaves out.
    void (Form50::*clicks[])() = {nullptr, &Form50::Command1_Click, &Form50::Command2_Click, &Form50::Command3_Click,
                                  &Form50::Command4_Click, &Form50::Command5_Click, &Form50::Command6_Click,
                                  &Form50::Command7_Click, &Form50::Command8_Click, &Form50::Command9_Click,
                                  &Form50::Command10_Click};
    // Command[1] is made in buildEntryFrame(), which therefore has to run before this method.
    for (std::size_t k = 1; k <= 10; ++k)
        ui::connect(Command[k], &QPushButton::clicked, this, clicks[k]);
    setWayOut([this] { Command10_Click(); });
}

void Form50::bindKeys(ui::KeyCommands& keys)
{
    for (int k = 1; k <= 10; ++k)
        keys.bind(Qt::Key_F1 + k - 1, [this, k] {
            QPushButton* b = Command[static_cast<std::size_t>(k)];
            // The key acts through its button, so disabling a button disables the key as well.
            // setEditMode() relies on this for F4, F6 and F7.
            if (b->isEnabled())
                b->click();
        });
}

bool Form50::previewKey(QKeyEvent& event, QWidget* target)
{
    // The mask leaves out the keypad modifier, so Enter on the number pad counts as pressed with
    // nothing held.
    const auto held = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event.key() >= Qt::Key_F1 && event.key() <= Qt::Key_F10 && held != Qt::NoModifier)
        return true; // with Shift, Ctrl or Alt held a function key does nothing
    // Enter on the entry list or a button (no field of its own) moves on as it does in a field.
    const bool control = target == List1 || qobject_cast<QPushButton*>(target) != nullptr;
    if (control && (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && held == Qt::NoModifier) {
        focusNextChild();
        return true;
    }
    return ui::Screen::previewKey(event, target);
}

void Form50::openScreen()
{
    swgene::gForm50OpenFlg = true;
    Ｓｙｓｄ取得(0);
    swgene::gSenshuNo = 0;
    Label2->setText(u8("処理を選択してください｡"));
    Disp_Clear();
    fillEntryLists();
    // The order of the fields: the name boxes come last, after the entry area.
    QWidget* order[] = {Text3, Option1[0], Option1[1], Text5, Option3[1], affNumber[0], affKana[0], Option3[2],
                        affNumber[1], affKana[1], Option3[3], affNumber[2], affKana[2], Option3[4], Combo2, Text16,
                        Text6, Text14, Combo4, Text10, Text17, Text7, List1, Combo1, Combo6, Combo7, Combo8, Text8,
                        Check1, Command[1], ImText1, affName[0], affName[1], affName[2]};
    // setTabOrder() links one pair at a time, so each call starts from the widget at which the one
    // before ended.
    for (std::size_t k = 1; k < std::size(order); ++k)
        setTabOrder(order[k - 1], order[k]);
    for (QWidget* w : order)
        w->installEventFilter(this);
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(u8("選手データ")));
    int start = 1;
    // When there is no last number or the read fails, start stays 1 and the window still has a
    // number to show.
    proc.run([&] {
        if (const auto last = lastSwimmerNumber(*swgene::gDB))
            start = *last;
    });
    showSwimmer(start);
    putNumber(QString::number(start));
    SUB_FormCenter(this);
}

// Turns the open window into one for correcting a given swimmer. It marks the mode, takes the
// number box and three commands out of use, sets the shared pick flag and then loads the swimmer.
void Form50::setEditMode(const QString& numberText)
{
    editMode_ = true;
    setWindowTitle(u8("選手データ修正"));
    putNumber(numberText);
    // The casts give the list one common type, which the loop needs. The number box goes out of
    // use together with F4, F6 and F7; the arrow buttons are not touched here.
    for (QWidget* w : {static_cast<QWidget*>(Text3), static_cast<QWidget*>(Command[4]),
                       static_cast<QWidget*>(Command[6]), static_cast<QWidget*>(Command[7])})
        w->setEnabled(false);
    swgene::gSenshuPickFlg = true;
    // Text that is not a number gives 0, and then the swimmer already on screen stays.
    const int number = Text3->text().trimmed().toInt();
    if (number > 0) {
        showSwimmer(number);
        putNumber(numberText);
    }
}

void Form50::showEvent(QShowEvent* event)
{
    ui::Screen::showEvent(event);
    common::refreshMeetName(*Label1);
    // Only the first showing moves the focus to the name; a later one leaves it where the operator
    // had it.
    if (!opened_) {
        opened_ = true;
        ImText1->setFocus();
    }
}

void Form50::changeEvent(QEvent* event)
{
    ui::Screen::changeEvent(event);
    if (cameToFront(*event))
        activated();
}

void Form50::activated()
{
    // Done on each activation, even one that the watch turns down just below.
    common::refreshMeetName(*Label1);
    // A message box closing over the window gives the activation back: that is no return.
    if (!activations_->takeActivation())
        return;
    showAgainAsStored();
}

void Form50::showAgainAsStored()
{
    swgene::gSenshuNo = static_cast<short>(FNC_StrToInt(Text3->text().trimmed()));
    if (swgene::gSenshuNo == 0)
        return;
    const int number = swgene::gSenshuNo;
    // gSenshuNo is only borrowed to narrow the number and is 0 again before the swimmer is shown.
    swgene::gSenshuNo = 0;
    // Typed and not yet saved, a number half typed in the number box too ("07" where the
    // screen put "7" as well): kept.
    if (number != shown_.選手番号 || Text3->text() != numberPut_ || typedSinceShown())
        return;
    // Read afresh (another terminal may have changed the swimmer meanwhile), with the focus and
    // the caret where the operator left them: the switch was no move of the operator's.
    const CaretKept caret(*this);
    // caret is destroyed after this call returns, and so restores the position in the box once it
    // has been filled again.
    showSwimmer(number, Reading::Quiet);
}

// Navigation over the registered numbers; each step leaves the swimmer on screen first.

bool Form50::registerEmpty()
{
    // True tells the caller to stop, for either of two reasons: there is no swimmer, and the
    // message below has said so, or the read itself failed.
    std::optional<int> last;
    DbProcedure proc(windowTitle());
    if (!proc.run([&] { last = lastSwimmerNumber(*swgene::gDB); }))
        return true;
    if (last)
        return false;
    ui::msgBox(u8("レコードは登録されていません。"), ui::MsgButtons::Ok, ui::MsgIcon::Information, windowTitle());
    return true;
}

// The common path of the first, previous and last buttons. The target is looked up before the
// current swimmer is left, so a search that finds nothing only shows noneText and never starts the
// check on leaving. A failed read also ends the move with the screen unchanged.
void Form50::moveTo(const std::function<std::optional<int>()>& find, const char* noneText, bool information,
                    bool leaveFirst)
{
    if (registerEmpty())
        return;
    std::optional<int> target;
    DbProcedure proc(windowTitle());
    if (!proc.run([&] { target = find(); }))
        return;
    if (!target) {
        ui::msgBox(u8(noneText), ui::MsgButtons::Ok, information ? ui::MsgIcon::Information : ui::MsgIcon::Exclamation,
                   windowTitle());
        return;
    }
    // The check is skipped altogether when leaveFirst is false; otherwise any result but 0 keeps
    // the current swimmer on screen.
    if (!leaveFirst || FNC_SenshuSaveBeforeLeave(currentNumber_) == 0)
        showSwimmer(*target);
}

void Form50::SSCommandA_Click()
{
    // Searching upward from 0, below the registered numbers, finds the first swimmer.
    moveTo([] { return neighbourSwimmerNumber(*swgene::gDB, 0, true); }, "レコードは登録されていません。", true);
}

void Form50::SSCommandB_Click()
{
    previous(true);
}

// Apart from the button's handler so that a caller can step back without the check on leaving.
void Form50::previous(bool leaveFirst)
{
    moveTo([this] { return neighbourSwimmerNumber(*swgene::gDB, currentNumber_, false); }, "先頭のレコードです。", false,
           leaveFirst);
}

// Unlike the other steps, this one can go past the last swimmer to a blank one. With the last
// swimmer, 12, on screen there is no next but a record here, so blank number 13 is shown. Pressed
// again while 13 is unregistered, it finds neither and stays.
void Form50::SSCommandC_Click()
{
    if (registerEmpty())
        return;
    // Tested before the reads, since the blank step at the end would otherwise offer a number
    // above the limit.
    if (currentNumber_ >= kLastSwimmerNumber) {
        ui::msgBox(u8("これより大きい登録Ｎｏ．は使用できません。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                   windowTitle());
        return;
    }
    std::optional<int> next;
    std::optional<TSenshuRecord> here;
    DbProcedure proc(windowTitle());
    // Both reads share one run, so a failure in either ends the step before anything is left or
    // shown.
    if (!proc.run([&] {
            next = neighbourSwimmerNumber(*swgene::gDB, currentNumber_, true);
            here = readSwimmer(*swgene::gDB, currentNumber_);
        }))
        return;
    if (!next && !here)
        return; // already past the last swimmer
    if (FNC_SenshuSaveBeforeLeave(currentNumber_) != 0)
        return;
    if (next) {
        showSwimmer(*next);
        ImText1->setFocus();
    } else {
        showBlank(currentNumber_ + 1);
    }
}

void Form50::SSCommandD_Click()
{
    // Counted, then emptied by another terminal before the move: the cursor stands after the last row.
    moveTo([] { return lastSwimmerNumber(*swgene::gDB); }, "最後のレコードです。", true);
}

void Form50::Command4_Click()
{
    if (FNC_SenshuSaveBeforeLeave(currentNumber_) == 0)
        shell::openScreen(QStringLiteral("Form54"), this);
}

void Form50::Command6_Click()
{
    if (FNC_SenshuSaveBeforeLeave(currentNumber_) != 0)
        return;
    // Cleared before the opening, so that Form52 does not start with an older number in the shared
    // variable.
    swgene::gSenshuNo = 0;
    shell::openScreen(QStringLiteral("Form52"), this);
}

void Form50::Command10_Click()
{
    // Any result but 0 calls off the ending: the window stays open and both flags keep their
    // values.
    if (FNC_SenshuSaveBeforeLeave(currentNumber_) != 0)
        return;
    // The flags go down before unload(), so code that runs during the unloading already finds them
    // cleared.
    swgene::gSenshuPickFlg = false;
    swgene::gForm50OpenFlg = false;
    unload();
}

} // namespace swimmers
