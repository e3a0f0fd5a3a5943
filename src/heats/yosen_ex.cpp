/*
 * Builds the seeding screen, fills its lists and keeps the class controls in step with the
 * multi-class box. The constructor creates the controls and then loads the data, and from then on
 * the signals and function keys lead into the same handlers. Seeding and printing take the events
 * from the selected rows of LsProg and the class order from LsSort. The choices pass through
 * swgene::gYosenOpt, whose last three entries are also read back when the screen is set up.
 */
#include "heats/yosen_ex.h"

#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/byte_text.h"
#include "common/form_helpers.h"
#include "common/list_helpers.h"
#include "common/settings_cache.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/twips.h"
#include "setup/screen_parts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace heats {

using namespace setup::parts;

namespace {

const QString kEventHint = QStringLiteral("班組み対象競技を選択して下さい。複数選択可能です。");
const QString kClassHint = QStringLiteral("班組み対象クラスを選択して下さい。");

// The height follows from the number of items, 240 twips each plus 60: five methods give 1260, two
// choices 540.
QListWidget* choiceList(QWidget* parent, const QString& title, const QStringList& items, int left, int top)
{
    caption(parent, title, left, top, 1500);
    auto* list = new QListWidget(parent);
    list->addItems(items);
    ui::setGeometryTwips(*list, left, top + 300, 1500, static_cast<int>(items.size()) * 240 + 60);
    return list;
}

// The order in the pair matters: storeChoices() stores 0 when the first button is checked and 1
// otherwise.
std::array<QRadioButton*, 2> optionPair(QGroupBox* frame, const QString& title, const QString& first,
                                        const QString& second, int top)
{
    caption(frame, title, 120, top, 900);
    std::array<QRadioButton*, 2> pair{new QRadioButton(first, frame), new QRadioButton(second, frame)};
    ui::setGeometryTwips(*pair[0], 1050, top, 1300, 270);
    ui::setGeometryTwips(*pair[1], 2400, top, 1300, 270);
    // Each pair is exclusive on its own, not with the other pairs of the frame.
    auto* group = new QButtonGroup(frame);
    for (QRadioButton* b : pair)
        group->addButton(b);
    return pair;
}

// Checking one button is enough, as the exclusive group of the pair clears the other.
void select(std::array<QRadioButton*, 2>& pair, bool second)
{
    pair[second ? 1 : 0]->setChecked(true);
}

} // namespace

YosenEX::YosenEX(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(seedingCaption());
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setFixedSizeTwips(12600, 8400);
    CrystalReport1.setParentWidget(this);
    CrystalReport2.setParentWidget(this);
    // The control pointers have no initial value, so buildControls() must run before load() or any
    // handler touches them.
    buildControls();
    load();
}

void YosenEX::buildControls()
{
    Label1 = meetNameLabel(this, 240, 120, 12120);
    LsProg = fixedList(this, 240, 600, 6600, 16);
    // Several events can be selected at once, so seeding and printing go by isSelected(), while F8
    // takes the current row alone.
    LsProg->setSelectionMode(QAbstractItemView::ExtendedSelection);
    caption(this, QStringLiteral("競技を選択して下さい。複数選択すると選択されたﾌﾟﾛｸﾞﾗﾑをすべて班組みします。"), 240, 4560, 6800);
    caption(this, QStringLiteral("エントリー一覧"), 240, 4920, 3000);
    List5 = fixedList(this, 240, 5220, 6600, 7); // down to the hint line
    Command2 = button(this, QStringLiteral("班組済みﾁｪｯｸ"), 5400, 4860, 1440);
    ui::setGeometryTwips(*Command2, 5400, 4870, 1440, 340); // beside its caption, above the list

    auto* frame1 = new QGroupBox(QStringLiteral("処理設定"), this);
    ui::setGeometryTwips(*frame1, 7080, 600, 5280, 2280);
    // The row number is stored and later cast to SeedMethod, so the order of these items must
    // agree with that enum. The same holds for row 4, which shows Frame2.
    List6 = choiceList(frame1, QStringLiteral("班組方法"),
                       {QStringLiteral("単純"), QStringLiteral("平均"), QStringLiteral("混合"),
                        QStringLiteral("単純（逆順）"), QStringLiteral("自由設定")}, 120, 300);
    // Row 0 means yes in this list and the next: choices() tests the stored row for 0.
    List7 = choiceList(frame1, QStringLiteral("数平均化"), {QStringLiteral("行う"), QStringLiteral("行わない")}, 1800, 300);
    List8 = choiceList(frame1, QStringLiteral("スタートリスト"), {QStringLiteral("印刷する"), QStringLiteral("印刷しない")}, 3480, 300);

    Frame2 = new QGroupBox(QStringLiteral("自由設定"), this);
    ui::setGeometryTwips(*Frame2, 7080, 2940, 5280, 1320);
    Option1 = optionPair(Frame2, QStringLiteral("優先順位"), QStringLiteral("ﾀｲﾑ順"), QStringLiteral("登録No.順"), 300);
    Option2 = optionPair(Frame2, QStringLiteral("組内優先"), QStringLiteral("ｾﾝﾀｰｺｰｽ"), QStringLiteral("水路順"), 630);
    Option3 = optionPair(Frame2, QStringLiteral("開始組"), QStringLiteral("１組目"), QStringLiteral("最終組"), 960);
    Frame2->hide();

    Check1 = new QCheckBox(QStringLiteral("複数クラス指定"), this);
    ui::setGeometryTwips(*Check1, 7080, 4320, 2000, 300);
    LsClass = fixedList(this, 7080, 4680, 2520, 6);
    LsClass->setSelectionMode(QAbstractItemView::MultiSelection);
    caption(this, QStringLiteral("班組対象クラス"), 9840, 4380, 1300);
    LsSort = fixedList(this, 9840, 4680, 2520, 6);
    Command1 = button(this, QStringLiteral("選択クリア"), 11160, 4300, 1200);
    ui::setGeometryTwips(*Command1, 11160, 4300, 1200, 360); // beside the list's caption, above the list
    Frame5 = new QGroupBox(QStringLiteral("複数クラス指定処理"), this);
    ui::setGeometryTwips(*Frame5, 7080, 6240, 5280, 600);
    // These two need no QButtonGroup: radio buttons with the same parent exclude each other by
    // default, and Frame5 holds no others.
    Option7 = {new QRadioButton(QStringLiteral("優先順なし(混在)"), Frame5),
               new QRadioButton(QStringLiteral("優先順あり(対象設定順)"), Frame5)};
    ui::setGeometryTwips(*Option7[0], 120, 270, 2400, 270);
    ui::setGeometryTwips(*Option7[1], 2580, 270, 2600, 270);
    Option7[0]->setChecked(true);

    Label2 = hintLine(this, 240, 7080, 12120);
    // The captions of the five buttons are set later by SUB_ButtonSet().
    Command5 = button(this, QString(), 2400, 7680, 1800);
    Command6 = button(this, QString(), 4440, 7680, 1800);
    Command7 = button(this, QString(), 6480, 7680, 1800);
    Command8 = button(this, QString(), 8520, 7680, 1800);
    Command10 = button(this, QString(), 10560, 7680, 1800);

    ui::connect(Command5, &QPushButton::clicked, this, &YosenEX::Command5_Click);
    ui::connect(Command6, &QPushButton::clicked, this, &YosenEX::Command6_Click);
    ui::connect(Command7, &QPushButton::clicked, this, &YosenEX::Command7_Click);
    ui::connect(Command8, &QPushButton::clicked, this, &YosenEX::Command8_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &YosenEX::Command10_Click);
    setWayOut([this] { Command10_Click(); });
    ui::connect(Command2, &QPushButton::clicked, this, &YosenEX::Command2_Click);
    ui::connect(Command1, &QPushButton::clicked, this, &YosenEX::Command1_Click);
    // List5 may still show the entries of another event, so a click on an event empties it.
    ui::connect(LsProg, &QListWidget::itemClicked, List5, &QListWidget::clear);
    // currentRowChanged also fires when code changes the row, so the frame follows the row set in
    // SUB_ButtonSet() as well.
    ui::connect(List6, &QListWidget::currentRowChanged, Frame2, [this](int row) { Frame2->setVisible(row == 4); });
    // clicked() is not emitted for changes made by code, which is why load() calls Check1_Click()
    // itself.
    ui::connect(Check1, &QCheckBox::clicked, this, &YosenEX::Check1_Click);
    ui::connect(LsClass, &QListWidget::itemClicked, this, &YosenEX::LsClass_Click);
    for (QRadioButton* b : Option7)
        ui::connect(b, &QRadioButton::clicked, this, &YosenEX::Option7_Click);
}

void YosenEX::load()
{
    SUB_FormCenter(this);
    ui::setHourglass(true);
    mMultiClassFlg = false;
    Label1->setText(大会名取得());
    Ｓｙｓｄ取得(0);
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    proc.setOnError([] { ui::setHourglass(false); });
    // The trailing * lets a round text match whatever follows the round name, so padded values are
    // found too.
    proc.run([&] {
        dao::Recordset rs = swgene::gDB->openRecordset(
            QStringLiteral("SELECT * FROM プログラム WHERE (予決 LIKE '予選*' OR 予決 LIKE 'タイム決勝*') ORDER BY 競技番号"),
            dao::RecordsetType::Snapshot);
        FNC_ProgramComboSet(rs, LsProg, 1);
    });
    // The length in bytes of the first line stands for all lines. lineOf() cuts at this length to
    // drop the seeded mark, so the lines must be equally long; an empty list leaves it at 0.
    if (LsProg->count() > 0)
        mProgLineLen = FNC_ByteLen(LsProg->item(0)->text());
    // gSysd[1] is the class division setting. Without it the class lists stay empty and their
    // controls disabled.
    if (swgene::gSysd[1].toBool()) {
        SUB_ClassListSet();
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{LsClass, LsSort, Command1, Check1, Option7[0], Option7[1]})
            w->setEnabled(false);
    }
    // Must follow SUB_ClassListSet(), which enables the class controls when there are classes:
    // with the box unticked this disables them again, except the box itself.
    Check1_Click();
    SUB_ButtonSet();
    // Must follow SUB_ButtonSet(), which selects row 0; the screen thus opens with 行わない.
    List7->setCurrentRow(1);
    Label2->setText(kEventHint);
    ui::setHourglass(false);
}

void YosenEX::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F6, [this] { Command6_Click(); });
    keys.bind(Qt::Key_F7, [this] { Command7_Click(); });
    keys.bind(Qt::Key_F8, [this] { Command8_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

void YosenEX::SUB_ButtonSet()
{
    Command5->setText(QStringLiteral("実行(F5)"));
    Command6->setText(QStringLiteral("参加一覧(F6)"));
    Command7->setText(QStringLiteral("ｽﾀｰﾄﾘｽﾄ(F7)"));
    Command8->setText(QStringLiteral("ｴﾝﾄﾘｰ状況(F8)"));
    Command10->setText(QStringLiteral("終了(F10)"));
    for (QWidget* w : std::initializer_list<QWidget*>{Command5, Command6, Command7, Command8, Command10, List6, List7, List8})
        w->setEnabled(true);
    // The three lists start at row 0 on each call, while the option pairs below take up the values
    // last stored in gYosenOpt.
    List6->setCurrentRow(0);
    List7->setCurrentRow(0);
    List8->setCurrentRow(0);
    select(Option1, swgene::gYosenOpt[4] != 0);
    select(Option2, swgene::gYosenOpt[5] != 0);
    select(Option3, swgene::gYosenOpt[6] != 0);
}

void YosenEX::SUB_ClassListSet()
{
    // Both lists are emptied before the reload; a class left in LsSort would otherwise appear in
    // both.
    LsSort->clear();
    LsClass->clear();
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("クラスデータ")));
    proc.run([&] {
        dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("Select * from クラス Order by 番号;"),
                                                       dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            const int number = rs.field(QStringLiteral("番号")).toInt();
            // The class number travels with the item as data, so that classChoice() need not parse
            // it out of the text.
            SUB_AddItemData(LsClass, FNC_BytePadLeft(QString::number(number), 2) + QLatin1Char(' ')
                                         + FNC_ByteMid(rs.field(QStringLiteral("クラス名称")).toString(), 1, 20), number);
        }
    });
    // With no class in the table the whole multi-class part is disabled, the tick box included.
    const bool any = LsClass->count() > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{LsClass, LsSort, Command1, Check1, Frame5, Option7[0], Option7[1]})
        w->setEnabled(any);
    LsClass->setCurrentRow(-1);
}

void YosenEX::Check1_Click()
{
    // The flag is kept apart from the box because SUB_EntryListShow() and classChoice() read it.
    mMultiClassFlg = Check1->isChecked();
    if (swgene::gSysd[1].toBool() && LsClass->count() > 0)
        for (QWidget* w : std::initializer_list<QWidget*>{Command1, LsClass, LsSort, Frame5, Option7[0], Option7[1]})
            w->setEnabled(mMultiClassFlg);
    LsClass->setCurrentRow(-1);
    Label2->setText(mMultiClassFlg ? kClassHint : kEventHint);
}

void YosenEX::LsClass_Click()
{
    // A class moves over as it is clicked, so LsSort holds the classes in click order, which is
    // the priority order when 優先順あり is chosen.
    if (LsClass->currentRow() >= 0)
        SUB_ListMoveSelected(LsClass, LsSort);
}

void YosenEX::Option7_Click()
{
    Label2->setText(Option7[0]->isChecked()
                        ? QStringLiteral("班組み対象クラスを選択して下さい。選択されたクラスが対象になります｡ ")
                        : QStringLiteral("班組み対象クラスを選択して下さい。選択順に優先になります。優先順に選択して下さい。"));
}

// Clearing the choice reads the classes again from the database, which also picks up changes made
// to them since.
void YosenEX::Command1_Click() { SUB_ClassListSet(); }

void YosenEX::Command10_Click() { unload(); }

void showYosenEX() { ui::forms::instance<YosenEX>().showModeless(); }

} // namespace heats
