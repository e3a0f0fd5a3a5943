/*
 * Builds the qualifier screen, fills its swimmer and team lists from the registers, and handles
 * the choice of output folder, the keys and the notice on activation. The constructor creates the
 * controls before load fills them and sets their defaults. Dir1 holds the output folder, and the
 * drive box and file list are brought into line with it after a change. The ticks and radio
 * buttons are turned into JudgeOptions by options(), and the list items carry their register
 * numbers for whoever reads the selection.
 */
#include "records/form20.h"

#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/profile.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"
#include "records/qualifier_run.h"
#include "setup/screen_parts.h"
#include "shell/folder_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace records {

using namespace setup::parts;

namespace {

QGroupBox* frame(QWidget* parent, const QString& title, int left, int top, int width, int height)
{
    auto* box = new QGroupBox(title, parent);
    ui::setGeometryTwips(*box, left, top, width, height);
    return box;
}

QListWidget* slotList(QWidget* parent, int left, int top)
{
    QListWidget* list = fixedList(parent, left, top, 3495, 7);
    // Several entries can be chosen by plain clicks, and selectAll has an effect, which it would
    // not have in single selection.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    return list;
}

} // namespace

Form20::Form20(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(QStringLiteral("標準記録突破者処理 （ KDW版 ）"));
    setFixedSizeTwips(9390, 6780);
    buildControls();
    // Leaving by the way out runs the same handler as the button and F10, so there is one path for
    // closing.
    setWayOut([this] { Command10_Click(); });
    load();
}

void Form20::buildControls()
{
    Label1 = meetNameLabel(this, 90, 135, 9135);
    QGroupBox* output = frame(this, QStringLiteral("出力先"), 135, 495, 5325, 1950);
    Drive1 = new shell::DriveList(output);
    ui::setGeometryTwips(*Drive1, 120, 300, 2400, 300);
    Dir1 = new shell::FolderList(output);
    ui::setGeometryTwips(*Dir1, 120, 690, 2400, 1140);
    File1 = new QListWidget(output);
    ui::setGeometryTwips(*File1, 2640, 300, 2555, 1530);
    QGroupBox* precision = frame(this, QStringLiteral("判定の対象"), 5715, 495, 3525, 735);
    Option1[0] = new QRadioButton(QStringLiteral("1/10秒"), precision);
    Option1[1] = new QRadioButton(QStringLiteral("1/100秒"), precision);
    ui::setGeometryTwips(*Option1[0], 300, 285, 1300, 300);
    ui::setGeometryTwips(*Option1[1], 1680, 285, 1300, 300);
    QGroupBox* extra = frame(this, QStringLiteral("正式時間の判定"), 5715, 1305, 3525, 1140);
    Check1 = new QCheckBox(QStringLiteral("自由形1500mの800mを判定する"), extra);
    Check2 = new QCheckBox(QStringLiteral("リレーの第１泳者を判定する"), extra);
    Check3 = new QCheckBox(QStringLiteral("ﾒﾄﾞﾚｰﾘﾚｰの第１泳者を判定する"), extra);
    int top = 270;
    // The boxes are stacked 270 twips apart, at 270, 540 and 810.
    for (QCheckBox* check : {Check1, Check2, Check3}) {
        ui::setGeometryTwips(*check, 120, top, 3300, 270);
        top += 270;
    }
    caption(this, QStringLiteral("特枠選手：選手選択"), 180, 2565, 3000);
    List2 = slotList(this, 180, 2790);
    Command22 = button(this, QStringLiteral("選択解除"), 2520, 4905, 1095);
    caption(this, QStringLiteral("特枠チーム：チーム選択"), 3870, 2565, 3000);
    List1 = slotList(this, 3870, 2790);
    Command1 = button(this, QStringLiteral("選択解除"), 6210, 4905, 1095);
    Combo1 = new QComboBox(this);
    Combo1->addItems({QStringLiteral("ﾌﾟﾘﾝﾀ"), QStringLiteral("ﾌﾟﾚﾋﾞｭｰｳｲﾝﾄﾞｳ")});
    ui::setGeometryTwips(*Combo1, 7560, 2790, 1575, 300);
    Command4 = button(this, QStringLiteral("印刷(F4)"), 7920, 3330, 1230);
    Label6 = new QLabel(QStringLiteral("登録No. "), this);
    Label6->setStyleSheet(QStringLiteral("background: rgb(255, 255, 192); border: 1px solid gray"));
    ui::setGeometryTwips(*Label6, 405, 5400, 1575, 255);
    Label9 = new QLabel(QStringLiteral("抽出者　"), this);
    Label9->setStyleSheet(QStringLiteral("background: rgb(192, 255, 255); border: 1px solid gray"));
    ui::setGeometryTwips(*Label9, 2205, 5400, 1455, 255);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->hide();
    ui::setGeometryTwips(*ProgressBar1, 405, 5760, 5820, 255);
    Command5 = button(this, QStringLiteral("実行(F5)"), 6480, 5535, 1230);
    Command10 = button(this, QStringLiteral("終了(F10)"), 7965, 5535, 1230);
    Label2 = hintLine(this, 90, 6180, 9135);

    // The focus goes back to the list, so that choosing can go on from the keyboard after the
    // button was pressed.
    ui::connect(Command1, &QPushButton::clicked, this, [this] { List1->clearSelection(); List1->setFocus(); });
    ui::connect(Command22, &QPushButton::clicked, this, [this] { List2->clearSelection(); List2->setFocus(); });
    // Item 0 is the printer and the other item the preview window, so the order of the items added
    // above must stay as it is.
    ui::connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int item) {
        CR1.setDestination(item == 0 ? report::Destination::Printer : report::Destination::Window);
    });
    ui::connect(Command4, &QPushButton::clicked, this, &Form20::Command4_Click);
    ui::connect(Command5, &QPushButton::clicked, this, &Form20::Command5_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &Form20::Command10_Click);
    ui::connect(Drive1, &QComboBox::activated, this, &Form20::driveChosen);
    ui::connect(Dir1, &QListWidget::itemDoubleClicked, this, [this] { showFiles(); });
}

// Order matters here: the default affiliation is read before fillLists uses it, and the folder is
// set before the drive box and the file list are derived from it.
void Form20::load()
{
    SUB_FormCenter(this);
    classDivision_ = クラス有無取得();
    defaultAffiliation_ = 使用所属取得();
    const QString tempPath = QDir(programFolder()).filePath(QStringLiteral("TEMP.MDB"));
    try {
        // TEMP.MDB in the program folder is opened when it exists and created otherwise, so the
        // first run needs no preparation.
        swgene::gTempDB = QFile::exists(tempPath) ? swgene::gWs->openDatabase(tempPath) : swgene::gWs->createDatabase(tempPath);
        recreateStagingTable(*swgene::gTempDB);
    } catch (const dao::DaoError& error) {
        // The failure is reported and loading goes on, so the screen still opens with its lists
        // filled. If opening or creating threw, gTempDB keeps the value it had before.
        ui::msgBox(dao::messageText(error) + QLatin1Char('(') + QString::number(error.number()) + QLatin1Char(')'),
                   ui::MsgButtons::Ok, ui::MsgIcon::None, windowTitle());
    }
    fillLists();
    CR1.setParentWidget(this);
    CR1.setReportFileName(swgene::gPntPath + QStringLiteral("標準突破者.rpt"));
    CR1.setDataFiles(0, swgene::gPrintMdbPath);
    // Index 0 is already current since the items were added, so this call emits no change signal.
    // The destination is therefore set directly on the next line.
    Combo1->setCurrentIndex(0);
    CR1.setDestination(report::Destination::Printer);
    Option1[0]->setChecked(true);
    for (QCheckBox* check : {Check1, Check2, Check3})
        check->setChecked(true);
    Label1->setText(大会名取得());
    Label2->setText(QStringLiteral("出力先を選択してください"));
    Dir1->setFolder(QDir::currentPath());
    Drive1->showDriveOf(Dir1->folder());
    showFiles();
}

void Form20::fillLists()
{
    // Emptied first, so that filling again does not double the entries.
    List1->clear();
    List2->clear();
    DbProcedure proc(windowTitle());
    // The numbers 1 and 2 are the values gTaishoNo takes in the block below, so it must be set
    // before the matching table is opened.
    proc.setDataLine(1, dberr::dataLine(QStringLiteral("選手データ")));
    proc.setDataLine(2, dberr::dataLine(QStringLiteral("エントリーデータ")));
    proc.run([&] {
        swgene::gTaishoNo = 1;
        dao::Recordset swimmers = swgene::gDB->openRecordset(QStringLiteral("選手マスター"), dao::RecordsetType::Snapshot);
        for (; !swimmers.eof(); swimmers.moveNext()) {
            const int number = swimmers.field(QStringLiteral("選手番号")).toInt();
            const int main = FNC_FieldConv(swimmers.field(QStringLiteral("主所属")), kFieldInteger, 0).toInt();
            // Code 4 stands for the default affiliation; 1 to 3 name a column directly. With a
            // default of 2, code 4 reads 所属名称2. A result outside 1 to 3, such as the 0 used for a
            // null, leaves the affiliation null instead of asking for a column that does not
            // exist.
            const int k = main == 4 ? defaultAffiliation_ : main;
            const QVariant affiliation = k >= 1 && k <= 3 ? swimmers.field(QStringLiteral("所属名称") + QString::number(k)) : QVariant();
            // The number is right-aligned in 5 places, 42 becoming three blanks and 42, so the
            // names line up in a fixed-width font. Giving List2 as parent adds the item to the
            // list, which then owns it.
            auto* item = new QListWidgetItem(QString::number(number).rightJustified(5) + QLatin1Char(' ') +
                                                 FNC_FieldConv(swimmers.field(QStringLiteral("氏名")), kFieldFixedText, 12).toString() +
                                                 QLatin1Char(' ') + FNC_FieldConv(affiliation, kFieldFixedText, 12).toString(),
                                             List2);
            // The number is kept beside the text, so a selected entry can be identified without
            // parsing its caption.
            item->setData(Qt::UserRole, number);
        }
        swgene::gTaishoNo = 2;
        dao::Recordset teams = swgene::gDB->openRecordset(QStringLiteral("チームマスター"), dao::RecordsetType::Snapshot);
        for (; !teams.eof(); teams.moveNext()) {
            // Teams follow the same pattern, but their name takes 28 bytes, as there is no
            // affiliation to show.
            const int number = teams.field(QStringLiteral("チーム番号")).toInt();
            auto* item = new QListWidgetItem(QString::number(number).rightJustified(5) + QLatin1Char(' ') +
                                                 FNC_FieldConv(teams.field(QStringLiteral("チーム名")), kFieldFixedText, 28).toString(),
                                             List1);
            item->setData(Qt::UserRole, number);
        }
    });
}

// A drive without a medium is asked for until it is there, or the operator gives up and the
// drive in use before comes back. A drive that is there but cannot be listed keeps the
// folder in use; the operator chooses whether the file list is shown again.
void Form20::driveChosen()
{
    // Taken before the first attempt, so the drive box can be put back to the folder that was in
    // use.
    const QString before = Dir1->folder();
    // Runs until the folder is accepted. Asking for the medium and getting OK leads back to this
    // test, which tries the drive again.
    while (!Dir1->setFolder(Drive1->drive())) {
        // An existing path means the medium is there and the listing itself failed, so asking for
        // a disk would not help.
        if (QFileInfo::exists(Drive1->drive())) {
            const bool goOn = ui::msgBox(QStringLiteral("エラーです。続けますか？"), ui::MsgButtons::OkCancel, ui::MsgIcon::Question,
                                         dberr::appTitle()) == ui::MsgAnswer::Ok;
            Drive1->showDriveOf(before);
            // Leaves without refreshing, so the file list stays as it was; the other ways out of
            // the loop reach showFiles below.
            if (!goOn)
                return;
            break;
        }
        if (ui::msgBox(QStringLiteral("ディスクをセットしてください。"), ui::MsgButtons::OkCancel, ui::MsgIcon::None,
                       dberr::appTitle()) == ui::MsgAnswer::Cancel) {
            Drive1->showDriveOf(before);
            break;
        }
    }
    showFiles();
}

void Form20::showFiles()
{
    File1->clear();
    // Takes plain files sorted by name, without folders; a folder that cannot be read gives an
    // empty list.
    File1->addItems(QDir(outputFolder()).entryList(QDir::Files, QDir::Name));
}

QString Form20::outputFolder() const { return Dir1->folder(); }

JudgeOptions Form20::options() const
{
    // The values are positional and must follow the field order of JudgeOptions. The first is true
    // for 1/10 second; the two radio buttons share a group box and exclude each other, so false
    // means 1/100.
    return {Option1[0]->isChecked(), Check1->isChecked(), Check2->isChecked(), Check3->isChecked()};
}

void Form20::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F4, [this] { Command4_Click(); });
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    // Escape starts the same command as F5 and does not close the screen; closing is on F10.
    keys.bind(Qt::Key_Escape, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

bool Form20::previewKey(QKeyEvent& event, QWidget* target)
{
    // The modifiers must be exactly Shift: with Ctrl held as well, the key goes on to the base
    // class.
    if (event.key() == Qt::Key_A && event.modifiers() == Qt::ShiftModifier) {
        SUB_TokuwakuAllSelect();
        return true;
    }
    return ui::Screen::previewKey(event, target);
}

void Form20::SUB_TokuwakuAllSelect()
{
    List1->selectAll();
    List2->selectAll();
}

void Form20::changeEvent(QEvent* event)
{
    // The event is handed on to the base class whether or not the notice was shown.
    if (cameToFront(*event))
        activated();
    ui::Screen::changeEvent(event);
}

void Form20::activated()
{
    if (noticeOpen_)
        return;
    // Set before the box opens, because activation events can arrive while it is running and would
    // otherwise open a second notice. It is cleared 250 ms after the box closes.
    noticeOpen_ = true;
    ui::msgBox(QStringLiteral("標準記録が設定されている競技のみ出力されます。"), ui::MsgButtons::Ok,
               ui::MsgIcon::Information, windowTitle());
    // The window becomes active again once the box has gone; that is not a return to it.
    ui::singleShot(250, this, [this] { noticeOpen_ = false; });
}

void Form20::Command10_Click() { unload(); }

} // namespace records
