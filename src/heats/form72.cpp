// Form72: the frame of the screen, its loading, pickers, mode and print options, and the
// withdrawal list.
#include "heats/form72.h"

#include "print/rnk_tip.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/settings_cache.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "common/vocabulary.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"
#include "reports/start_list.h"
#include "setup/screen_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace heats {

using namespace setup::parts;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// The picker line: number (3), blank, sex (4), 2 blanks, stroke (14), blank, distance (5),
// blank, round (10), blank, the class name's first 10 bytes or 10 blanks.
QString pickerLine(const FinalEvent& e, bool classDivision)
{
    // The number must stay in the first three characters: comboPicked reads it back with left(3),
    // and the event boxes find a line by the same padded text. With a class name or its blanks the
    // line comes to 3+1+4+2+14+1+5+1+10+1+10 = 52 half-width columns, provided that the sex,
    // stroke and distance texts have their stated widths.
    return FNC_BytePadLeft(QString::number(e.number), 3) + QLatin1Char(' ') + FNC_SeibetsuText(static_cast<short>(e.sex))
        + QStringLiteral("  ") + e.stroke + QLatin1Char(' ') + e.distance + QLatin1Char(' ') + FNC_ByteMid(e.round, 1, 10)
        + QLatin1Char(' ')
        + (classDivision ? FNC_ByteMid(クラス名取得(static_cast<short>(e.classNo)), 1, 10) : QString(10, QLatin1Char(' ')));
}

} // namespace

// The widgets must exist before load() fills them, so buildControls() comes first. Both hooks are
// set before that and can be replaced by the owner once the constructor has returned.
Form72::Form72(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(finalSeedingCaption());
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    setFixedSizeTwips(10455, 7650);
    // Enter is handled by previewKey instead, since what it does depends on the box: it checks an
    // event, starts a run or moves to the next lane.
    setEnterMovesToNextField(false);
    setWayOut([this] { Command10_Click(); });
    CrystalReport1.setParentWidget(this);
    printStartList = [this](int eventNo, int preliminaryNo) {
        return スタートリスト印刷種目セット(CrystalReport1, eventNo, 1, static_cast<short>(preliminaryNo));
    };
    // classDivision_ is read when the prompt is shown, not when the lambda is made; at this point
    // load() has not set it yet.
    showResultPrompt = [this](const QString& eventText, const QString& classText) {
        print::showEventResultPrompt(this, eventText, classText, classDivision_);
    };
    buildControls();
    load();
}

// The control arrays are used from index 1, so that slot 1 to 3 and lane 1 to kMaxLanes serve
// directly as indexes. Element 0 of Text1 and Combo1 stays null and must not be dereferenced.
void Form72::buildControls()
{
    Label1 = meetNameLabel(this, 120, 60, 10200);
    const std::array<QString, 4> rowCaptions = {QString(), QStringLiteral("　　予選."), QStringLiteral("Ｂ－決勝."),
                                                QStringLiteral("Ａ－決勝")};
    for (int i = 1; i <= 3; ++i) {
        const int top = 480 + (i - 1) * 380;
        caption(this, rowCaptions[static_cast<size_t>(i)], 120, top, 1000);
        Text1[static_cast<size_t>(i)] = textBox(this, 3, 1140, top, 500);
        QFont bold = Text1[static_cast<size_t>(i)]->font();
        bold.setBold(true);
        Text1[static_cast<size_t>(i)]->setFont(bold);
        Combo1[static_cast<size_t>(i)] = new QComboBox(this);
        ui::setGeometryTwips(*Combo1[static_cast<size_t>(i)], 1700, top, 6000, 330);
        Text1[static_cast<size_t>(i)]->installEventFilter(this);
        Combo1[static_cast<size_t>(i)]->installEventFilter(this);
        // activated is sent for a choice by the user, not for setCurrentIndex(), so the code can
        // reset or move a picker without re-entering comboPicked.
        ui::connect(Combo1[static_cast<size_t>(i)], &QComboBox::activated, this, [this, i] { comboPicked(i); });
    }
    // Second caption line of the third row, which serves both the A final and the single final:
    // that row starts at 480 + 760 = 1240, and this line lies 240 twips below.
    caption(this, QStringLiteral("(決　勝)"), 120, 480 + 2 * 380 + 240, 1000);

    Frame2 = new QGroupBox(QStringLiteral("モード"), this);
    ui::setGeometryTwips(*Frame2, 7900, 420, 2400, 1200);
    Option1 = new QRadioButton(QStringLiteral("自動"), Frame2);
    Option2 = new QRadioButton(QStringLiteral("手動"), Frame2);
    ui::setGeometryTwips(*Option1, 240, 360, 900, 300);
    ui::setGeometryTwips(*Option2, 1200, 360, 900, 300);
    Option1->setChecked(true);
    Check3 = new QCheckBox(QStringLiteral("複数ｸﾗｽに班組"), Frame2);
    ui::setGeometryTwips(*Check3, 240, 240, 2000, 270);
    ui::connect(Check3, &QCheckBox::clicked, this, &Form72::Check3_Click);
    // Clicking an option takes the focus away from the event boxes; this returns it to the box
    // last in use. A disabled box cannot take the focus, hence the test.
    const auto backToBox = [this] {
        if (Text1[static_cast<size_t>(mKyogiIdx)]->isEnabled())
            Text1[static_cast<size_t>(mKyogiIdx)]->setFocus();
    };
    ui::connect(Option1, &QRadioButton::clicked, this, backToBox);
    ui::connect(Option2, &QRadioButton::clicked, this, backToBox);

    buildLaneGrid();

    Frame1 = new QGroupBox(QStringLiteral("印刷設定"), this);
    ui::setGeometryTwips(*Frame1, 120, 5280, 3600, 1200);
    Check1 = new QCheckBox(QStringLiteral("スタートリストを印刷する"), Frame1);
    Check2 = new QCheckBox(QStringLiteral("種目別競技結果を印刷する"), Frame1);
    Check4 = new QCheckBox(QStringLiteral("ｽﾀｰﾄﾘｽﾄに予選Noを入れる"), Frame1);
    ui::setGeometryTwips(*Check1, 120, 270, 3400, 270);
    ui::setGeometryTwips(*Check2, 120, 570, 3400, 270);
    ui::setGeometryTwips(*Check4, 120, 870, 3400, 270);
    Check1->setChecked(true);
    Check2->setChecked(true);
    Check4->setChecked(true);
    // The preliminary number is an addition to the start list, so its option can be used just
    // while the start list is to be printed. Both boxes start checked and enabled, which agrees
    // with this link before its first signal.
    ui::connect(Check1, &QCheckBox::toggled, Check4, &QCheckBox::setEnabled);
    for (QCheckBox* c : {Check1, Check2, Check4})
        ui::connect(c, &QCheckBox::clicked, this, backToBox);

    caption(this, QStringLiteral("棄権選択"), 3840, 5280, 1200);
    List1 = fixedList(this, 3840, 5580, 4600, 4); // down to the hint line
    // In this mode a click toggles one row and leaves the others, so List1_Click can tell from the
    // row's new state whether a withdrawal was added or taken back.
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    List1->installEventFilter(this);
    ui::connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { List1_Click(List1->row(item)); });
    caption(this, QStringLiteral("対象"), 8600, 5280, 600);
    Label15 = caption(this, QString(), 9200, 5280, 900);
    Label15->setFrameShape(QFrame::Box);
    Command0 = button(this, QStringLiteral("全ての選択の解除"), 8600, 5700, 1700);
    ui::connect(Command0, &QPushButton::clicked, this, &Form72::Command0_Click);

    Label2 = hintLine(this, 120, 6600, 10200);
    Command5 = button(this, QString(), 6600, 7020, 1700);
    Command10 = button(this, QString(), 8600, 7020, 1700);
    ui::connect(Command5, &QPushButton::clicked, this, &Form72::Command5_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &Form72::Command10_Click);
    setPhaseCaptions(false);
}

void Form72::load()
{
    ui::setHourglass(true);
    move(0, 0);
    Ｓｙｓｄ取得(0);
    // Must be known before the picker lines are made, because pickerLine fills or blanks the class
    // column by it.
    classDivision_ = swgene::gSysd[1].toBool();
    readProgramme();
    for (const FinalEvent& e : programme_) {
        // The A final and the single final share slot 3. A round that belongs to none of the three
        // boxes gives 0 and is left out of the pickers.
        const int slot = e.roundCode == kRoundPreliminary ? 1
            : e.roundCode == kRoundBFinal                ? 2
            : (e.roundCode == kRoundAFinal || e.roundCode == kRoundFinal) ? 3
                                                          : 0;
        if (slot)
            Combo1[static_cast<size_t>(slot)]->addItem(pickerLine(e, classDivision_), e.number);
    }
    Label1->setText(大会名取得());
    // The class row moves the mode buttons down; without class division it is hidden.
    Check3->setVisible(classDivision_);
    for (QRadioButton* option : {Option1, Option2})
        option->move(option->x(), ui::twipsToPixels(classDivision_ ? 500 : 360));
    // The boxes start as three blanks, the width of a padded number. The index has to be reset
    // after the filling because Qt selects the first item added to an empty combo box. With the
    // flag set, the first choice in each picker applies its event.
    for (int i = 1; i <= 3; ++i) {
        Text1[static_cast<size_t>(i)]->setText(QStringLiteral("   "));
        Combo1[static_cast<size_t>(i)]->setCurrentIndex(-1);
        // An empty programme, also after a failed read, leaves the pickers disabled.
        Combo1[static_cast<size_t>(i)]->setEnabled(!programme_.empty());
        mComboPickFlg[static_cast<size_t>(i)] = true;
    }
    // Keeps the lane count within the grid: a setting of 0 gives one lane, and one above kMaxLanes
    // is cut to kMaxLanes, so the loops over lanes stay inside the arrays.
    finalLanes_.lanes = std::clamp(swgene::gSysd[6].toInt(), 1, kMaxLanes);
    SUB_LaneBoxClear(0);
    // Rows beyond the pool's lanes are hidden for both finals, for example rows 9 and 10 with
    // eight lanes. Text6 and Label9 stay visible because reserve places are not lanes.
    for (int lane = finalLanes_.lanes + 1; lane <= kMaxLanes; ++lane) {
        for (QWidget* w : std::initializer_list<QWidget*>{Label10[static_cast<size_t>(lane)], Text4[static_cast<size_t>(lane)],
                                                          Label7[static_cast<size_t>(lane)], Text5[static_cast<size_t>(lane)],
                                                          Label8[static_cast<size_t>(lane)]})
            w->hide();
    }
    // There is nothing to withdraw until a preliminary is given: SUB_KikenListSet opens the list,
    // and the first selected row enables the button.
    List1->setEnabled(false);
    Command0->setEnabled(false);
    ui::setHourglass(false);
    // A warning only: the screen opens all the same. It comes after the hourglass has been
    // switched off, so that the message is answered with the normal pointer.
    if (programme_.size() >= 989)
        ui::msgBox(QStringLiteral("スイムオフ発生時に割り当てる競技No.の空きがありません。"), MsgButtons::Ok,
                   MsgIcon::Exclamation, QString());
}

// The programme as stored now: every event look-up reads it again, so that the boxes and
// the finals found for a preliminary are those another terminal has left.
void Form72::readProgramme()
{
    // The assignment takes place after the read has returned, so a read that throws leaves the
    // former programme_ in place. A successful one replaces the vector, and pointers into it from
    // before must not be used afterwards. The pickers are not refilled here: an event added since
    // load() can be typed but not picked.
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    proc.setOnError([] { ui::setHourglass(false); });
    proc.run([&] { programme_ = readFinalProgramme(*swgene::gDB); });
}

void Form72::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

// A choice from the opened list (and the first one after loading) applies the event; moving
// through the closed picker with the arrow keys only copies its number into the box.
void Form72::comboPicked(int slot)
{
    QComboBox* combo = Combo1[static_cast<size_t>(slot)];
    Text1[static_cast<size_t>(slot)]->setText(combo->currentText().left(3));
    if (!mComboPickFlg[static_cast<size_t>(slot)])
        return;
    // Cleared before the event is applied, so that further arrow moves in the closed picker just
    // copy numbers. eventFilter sets it again when the list is opened.
    mComboPickFlg[static_cast<size_t>(slot)] = false;
    mKyogiIdx = slot;
    readProgramme();
    // This stores the event but neither looks for finals nor starts a run; that happens on Enter
    // in the box, which is why the focus goes there next. For slot 1 a different number also
    // empties the withdrawal list.
    SUB_KyogiJohoSet(slot, FNC_StrToInt(combo->currentText().left(3)));
    Text1[static_cast<size_t>(slot)]->setFocus();
}

void Form72::Check3_Click()
{
    mMultiClassFlg = Check3->isChecked();
    // The run over several classes finds the finals of each class itself and seats them
    // automatically, so the preliminary is the one event the operator gives. The other boxes and
    // the mode are locked meanwhile.
    for (QWidget* w : std::initializer_list<QWidget*>{Text1[2], Text1[3], Combo1[2], Combo1[3], Option1, Option2})
        w->setEnabled(!mMultiClassFlg);
    if (mMultiClassFlg) {
        Option1->setChecked(true);
        // Boxes 2 and 3 have just been disabled and could not take the focus set below.
        mKyogiIdx = 1;
    }
    Text1[static_cast<size_t>(mKyogiIdx)]->setFocus();
}

// Keeps mKiken in step with the selected rows. The row's state has already changed when the click
// arrives, so a selected row means a new withdrawal. The swimmer's number is read from the first
// five characters of the line.
void Form72::List1_Click(int row)
{
    QListWidgetItem* item = List1->item(row);
    const int number = FNC_StrToInt(item->text().left(5));
    if (item->isSelected()) {
        // Tested before the number is added: with seven chosen the eighth is accepted, with eight
        // the ninth is refused. The row is deselected again so that the list does not show a
        // withdrawal that mKiken lacks.
        if (mKiken.size() >= 8) {
            item->setSelected(false);
            ui::msgBox(QStringLiteral("棄権選択数は最大で８です。"), MsgButtons::Ok, MsgIcon::Exclamation, QString());
            return;
        }
        Command0->setEnabled(true);
        mKiken.push_back(number);
    } else {
        std::erase(mKiken, number);
        if (mKiken.empty())
            Command0->setEnabled(false);
    }
}

void Form72::Command0_Click()
{
    if (List1->count() > 0) {
        // Clearing the selection sends no itemClicked, so List1_Click does not run and mKiken has
        // to be emptied separately.
        List1->clearSelection();
        mKiken.clear();
    }
    Text1[static_cast<size_t>(mKyogiIdx)]->setFocus();
}

void showForm72(QWidget* caller)
{
    // The screen lives on the stack and is destroyed on return, so showModal() has to last until
    // it is closed. A later call builds and loads a new one.
    Form72 screen(caller);
    screen.showModal();
}

} // namespace heats
