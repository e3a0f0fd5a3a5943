/*
 * Builds the event scoreboard screen and holds its state between runs. The constructor lays out
 * the controls, then loads the settings, layout modes, event list and, with class division, the
 * class ranges. Each call of activate() selects the first layout mode again and checks the typed
 * event against the stored programme. Failed preparation is kept in mCannotRun and mClosed, which
 * activate() turns into a message or a refusal. Function keys click the buttons, whose handlers do
 * nothing while the page cycle runs.
 */
#include "board/form30.h"

#include "board/event_board_link.h"
#include "common/choice_list_readers.h"
#include "common/choice_lists.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/event_lines.h"
#include "common/form_helpers.h"
#include "common/list_helpers.h"
#include "common/profile.h"
#include "common/settings_cache.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "common/swim_ini.h"
#include "live/den_patterns.h"
#include "platform/dao/database.h"
#include "platform/ui/activation_watch.h"
#include "platform/ui/drop_down_combo.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/key_commands.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_box.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace board {

namespace {

const QString kCaption = QStringLiteral("電光（種目別）出力 （ KDW版 ）");

QLineEdit* numberBox(int maxLength, QWidget* parent, const QRect& geometry)
{
    auto* box = new QLineEdit(parent);
    ui::keepFieldText(box, sjis::TextLimit::characters(maxLength));
    box->setAlignment(Qt::AlignRight);
    box->setGeometry(geometry);
    return box;
}

QString denkoSetting(const QString& key)
{
    QString folder;
    return GetProfileEx(FNC_SwimIniPath(folder), swim_ini::key::kDenko, key);
}

} // namespace

Form30::Form30(QWidget* parent)
    : ui::Screen(parent)
{
    setWindowTitle(kCaption);
    setFixedSizeTwips(10770, 7600);
    setEnterMovesToNextField(false);
    mCycle.emplace(mFields, scoreboardLineLink());
    buildControls();
    mDenkoMode = FNC_StrToInt(denkoSetting(swim_ini::key::kDenkoMode));
    loadLayoutModes();
    // Comes before the first read of gSysd: element 1 below turns class division on, element 8
    // shapes the class ranges.
    Ｓｙｓｄ取得(0);
    mClasses = FNC_FieldConv(swgene::gSysd[1], kFieldInteger, 0).toInt() != 0;
    Label4->setVisible(mClasses);
    heading(10)->setVisible(mClasses);
    Combo4->setVisible(mClasses);
    Combo4->setEnabled(mClasses);
    if (mClasses)
        SUB_ClassComboAllSet(Combo4);
    // The classes are read only after the event list was read, so one database failure does not
    // bring up a second message.
    if (loadEventList() && mClasses)
        loadClassRanges();
    mActivations = std::make_unique<ui::ActivationWatch>(*this);
    mActivations->takeActivation(); // its opener runs the first activation before showing it
}

Form30::~Form30() = default;

void Form30::buildControls()
{
    Label1 = new QLabel(大会名取得(), this);
    Label1->setGeometry(8, 4, 700, 20);
    (new QLabel(QStringLiteral("競技No."), this))->setGeometry(8, 44, 60, 24);
    Text1 = numberBox(3, this, {70, 42, 50, 26});
    Combo1 = new QComboBox(this);
    Combo1->setGeometry(130, 44, 520, 24);
    mHeadings = addEventListHeadings(*this, Combo1->x(), 26);
    Label4 = new QLabel(QStringLiteral("対象ｸﾗｽ"), this);
    Label4->setGeometry(8, 76, 60, 24);
    Combo4 = new QComboBox(this);
    Combo4->setEditable(true);
    ui::keepFieldText(Combo4->lineEdit(), {});
    Combo4->setGeometry(70, 76, 200, 24);
    (new QLabel(QStringLiteral("電光出力モード"), this))->setGeometry(300, 76, 100, 24);
    Combo2 = new ui::DropDownCombo(mCombo2Dropped, this);
    Combo2->setGeometry(400, 76, 200, 24);
    auto* frame = new QGroupBox(QStringLiteral("表示設定"), this);
    frame->setGeometry(8, 106, 640, 56);
    // Entry 0 is a filler, so captions and Option share the option numbers 1 to 3. The buttons
    // start at 10, 140 and 270 and are 70 wide, which puts Text2 at 210 and Text3 at 340 directly
    // beside the second and third.
    const char* captions[] = {"", "全員表示", "順位", "人数"};
    for (int n = 1; n <= 3; ++n) {
        Option[n] = new QRadioButton(QString::fromUtf8(captions[n]), frame);
        Option[n]->setGeometry(10 + (n - 1) * 130, 22, 70, 24);
        ui::connect(Option[n], &QRadioButton::clicked, this, [this, n] { chooseOption(n); });
    }
    Text2 = numberBox(3, frame, {210, 22, 40, 24});
    Text3 = numberBox(3, frame, {340, 22, 40, 24});
    (new QLabel(QStringLiteral("表示間隔"), frame))->setGeometry(400, 22, 60, 24);
    Combo3 = new ui::DropDownCombo(mCombo3Dropped, frame);
    Combo3->setGeometry(460, 22, 60, 24);
    for (int s = 5; s <= 20; ++s)
        Combo3->addItem(QString::number(s).rightJustified(2, QLatin1Char(' ')));
    (new QLabel(QStringLiteral("秒間隔"), frame))->setGeometry(525, 22, 60, 24);
    List2 = new QListWidget(this);
    List2->setGeometry(8, 170, 640, 186);
    List3 = new QListWidget(this);
    List3->setGeometry(8, 362, 640, 108);
    Label2 = new QLabel(this);
    Label2->setGeometry(8, 480, 400, 20);
    Label2->setStyleSheet(QStringLiteral("color: blue"));
    const struct {
        QPushButton** button;
        const char* caption;
        int left;
    } buttons[] = {{&Command3, "消去(F3)", 420}, {&Command5, "表示(F5)", 520}, {&Command10, "終了(F10)", 620}};
    for (const auto& b : buttons) {
        *b.button = new QPushButton(QString::fromUtf8(b.caption), this);
        (*b.button)->setGeometry(b.left, 476, 90, 28);
        (*b.button)->setAutoDefault(false);
        (*b.button)->setFocusPolicy(Qt::NoFocus);
    }
    // eventFilter shows hints and handles keys for the boxes registered here; a box added to its
    // hint table needs an entry in this list as well.
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2), static_cast<QWidget*>(Text3),
                       static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Combo3), static_cast<QWidget*>(Combo4)})
        w->installEventFilter(this);
    // A click while a page cycle runs is refused, as its key is: no run inside another, no
    // clear or close under one.
    const auto unlessCycling = [this](std::function<void()> command) {
        return [this, command = std::move(command)] {
            if (!mCycle->running())
                command();
        };
    };
    ui::connect(Command3, &QPushButton::clicked, this, unlessCycling([this] { clearBoard(); }));
    ui::connect(Command5, &QPushButton::clicked, this, unlessCycling([this] {
                // Stays disabled until the start returns, message boxes and page cycle included,
                // so F5 cannot start a second run from inside the first. Combo4 is visible only
                // with class division, which decides where the run starts.
                Command5->setEnabled(false);
                Combo4->isVisible() ? startFromClass() : startFromEvent();
                Text1->setFocus();
                Command5->setEnabled(true);
            }));
    ui::connect(Command10, &QPushButton::clicked, this, unlessCycling([this] { unload(); }));
    // Leaving the screen goes through the button's handler, so it too is refused during a page
    // cycle.
    setWayOut([this] { Command10->click(); });
    ui::connect(Combo1, &QComboBox::activated, this, [this](int index) {
        // List lines begin with the event number right-aligned in three characters, so event 7
        // puts two spaces and a 7 in Text1. Qt emits activated only for the operator's choice;
        // FNC_KyogiNoCheck selecting a line does not come through here.
        Text1->setText(Combo1->itemText(index).left(3));
        (mClasses ? static_cast<QWidget*>(Combo4) : Text1)->setFocus();
    });
    ui::connect(Combo2, &QComboBox::activated, this, &Form30::layoutModeChosen);
    // Row 0 holds 5 seconds and row 15 holds 20, hence the 5 added to the index; a change to the
    // list's first value must be made here too.
    ui::connect(Combo3, &QComboBox::currentIndexChanged, this, [this](int index) { mInterval = static_cast<float>(index + 5); });
    ui::connect(Combo3, &QComboBox::activated, this, [this] {
        if (mCombo3Dropped) {
            mCombo3Dropped = false;
            Text1->setFocus();
        }
    });
    chooseOption(1);
    showListsEmpty();
    mCombo3Dropped = false;
    Combo3->setCurrentIndex(0);
}

// The button colour marks lists without content; runEvent sets the viewports back to Base when it
// fills them.
void Form30::showListsEmpty()
{
    for (QListWidget* list : {List2, List3}) {
        list->clear();
        list->viewport()->setBackgroundRole(QPalette::Button);
    }
}

void Form30::loadLayoutModes()
{
    fillEventBoardLayoutCombo(Combo2);
    // The mode last chosen, as the pattern file and the setting keep it.
    live::SUB_DenPatternRead(live::eventBoard(), mPatternCode);
    selectMode(swgene::gSelDen3);
}

bool Form30::loadEventList()
{
    DbProcedure proc(kCaption);
    proc.setDataLine(1, dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    return proc.run([&] {
        swgene::gTaishoNo = 1;
        mRsProgram = swgene::gDB->openRecordset(QStringLiteral("SELECT * FROM プログラム ORDER BY 競技番号"),
                                                dao::RecordsetType::Dynaset, dao::RecordsetOption::ReadOnly);
        FNC_ProgramComboSet(mRsProgram, Combo1, 1);
        // An empty programme is no read failure: the function still returns true, and activate()
        // shows the message and closes.
        mCannotRun = Combo1->count() == 0;
    });
}

void Form30::loadClassRanges()
{
    DbProcedure proc(kCaption);
    proc.setDataLine(2, dberr::dataLine(QStringLiteral("クラスデータ")));
    std::vector<ClassRow> rows;
    // Cleared before the read, so a failed read leaves no ranges of an earlier load behind.
    swgene::gClassRange.fill(QString());
    if (!proc.run([&] {
            swgene::gTaishoNo = 2;
            rows = readClassRows();
        }))
        return;
    if (rows.empty()) {
        ui::msgBox(QStringLiteral("クラス登録がありません。登録を行ってください。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, kCaption);
        // This runs inside the constructor, so the opener learns of the closing through mClosed:
        // loadedOk() and activate() then return false.
        mClosed = true;
        unload();
        return;
    }
    setClassRanges(FNC_FieldConv(swgene::gSysd[8], kFieldInteger, 0).toInt(), rows, swgene::gClassRange);
}

bool Form30::activate()
{
    if (mClosed)
        return false;
    if (Combo2->count() > 0)
        selectMode(static_cast<short>(Combo2->itemData(0).toInt()));
    // An event number that is not in the programme is not kept.
    if (!FNC_KyogiNoCheck().event)
        Text1->setText(QString(3, QLatin1Char(' ')));
    Text1->setFocus();
    SUB_TextSelectAll(Text1); // as its focus handler does, also before the window is shown
    if (mCannotRun) {
        Label2->clear();
        ui::msgBox(QStringLiteral("プログラム登録がありません。登録を行ってください。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, kCaption);
        // Set before unload(), so an activation arriving while the screen closes ends at the first
        // test.
        mClosed = true;
        unload();
        return false;
    }
    return true;
}

// Change events already arrive while the constructor runs, for instance from setting the title,
// when mActivations is still null; cameToFront must therefore be tested first.
void Form30::changeEvent(QEvent* event)
{
    ui::Screen::changeEvent(event);
    // Not under a running page cycle: its board mode and event stay as the run began.
    if (cameToFront(*event) && mActivations->takeActivation()
        && !mCycle->running())
        activate();
}

// Selects the entry that carries this mode; a mode not in the list leaves nothing selected and
// writes nothing. setCurrentIndex does not emit activated, so layoutModeChosen is called directly.
void Form30::selectMode(short mode)
{
    const int index = FNC_ListDataIndex(Combo2, mode);
    Combo2->setCurrentIndex(index);
    if (index >= 0)
        layoutModeChosen();
}

void Form30::layoutModeChosen()
{
    const int index = Combo2->currentIndex();
    if (index < 0)
        return;
    live::chooseDenLayoutMode(live::eventBoard(), static_cast<short>(Combo2->itemData(index).toInt()), mPatternCode, 3);
    if (mCombo2Dropped) {
        mCombo2Dropped = false;
        Text1->setFocus();
    }
}

void Form30::chooseOption(int n)
{
    for (int k = 1; k <= 3; ++k)
        Option[k]->setChecked(k == n);
    // Enabled before the setFocus calls below, since Qt gives a disabled widget no focus. With
    // kShowAll both boxes are closed.
    Text2->setEnabled(n == kShowPlacesUpTo);
    Text3->setEnabled(n == kShowFirstLines);
    if (n == kShowPlacesUpTo)
        Text2->setFocus();
    else if (n == kShowFirstLines)
        Text3->setFocus();
}

int Form30::displayOption() const
{
    return Option[kShowPlacesUpTo]->isChecked() ? kShowPlacesUpTo : Option[kShowFirstLines]->isChecked() ? kShowFirstLines : kShowAll;
}

void Form30::bindKeys(ui::KeyCommands& keys)
{
    // Each key clicks its button, which refuses while a page cycle runs.
    const struct {
        int key;
        QPushButton* Form30::*button;
    } commands[] = {{Qt::Key_F3, &Form30::Command3}, {Qt::Key_F5, &Form30::Command5}, {Qt::Key_F10, &Form30::Command10}};
    // Each handler copies its table row, because the table is gone when bindKeys returns, and
    // reads the button pointer only when the key is pressed.
    for (const auto& c : commands)
        keys.bind(c.key, [this, c] {
            if ((this->*c.button)->isEnabled())
                (this->*c.button)->click();
        });
}

bool Form30::previewKey(QKeyEvent& event, QWidget* target)
{
    // Escape is consumed even when no cycle was running, so the base class's previewKey does not
    // get to act on it. The message appears only when stopByOperator() reports a stop.
    if (event.key() == Qt::Key_Escape) {
        if (mCycle->stopByOperator()) {
            ui::msgBox(QStringLiteral("処理を中止しました"), ui::MsgButtons::Ok, ui::MsgIcon::Information, kCaption);
        }
        return true;
    }
    return ui::Screen::previewKey(event, target);
}

} // namespace board
