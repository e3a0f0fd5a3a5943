/*
 * Lets the operator pick events and an output folder, then writes the results of the picked
 * events. List1 holds the events left out and List2 those to be written; the texts of List2 are
 * what SUB_ResultsDatWrite receives. The folder lives in outFolder_ and is changed through
 * setOutFolder, which keeps the drive box and the folder lists in step. During a run check_ holds
 * a copy of the folder, and callbacks connect the disk check and the writer to the labels, the bar
 * and that folder.
 */
#include "exchange/jpn_output.h"

#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/list_helpers.h"
#include "common/list_pair.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "exchange/jpn_output_list.h"
#include "exchange/jpn_results_writer.h"
#include "platform/dao/database.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"
#include "setup/screen_parts.h"
#include "transfer/diskette_lists.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStorageInfo>

namespace exchange {

namespace {

using namespace setup::parts;

const QString kAborted = QStringLiteral("処理を中止しました。");

// Sorting is on, so entries moved from one list to the other fall into order by their text without
// further code. The fixed-width font keeps the columns inside an entry aligned.
QListWidget* eventList(QWidget* parent, int top)
{
    auto* list = new QListWidget(parent);
    list->setSortingEnabled(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    ui::setGeometryTwips(*list, 225, top, 9015, 1860);
    return list;
}

// Takes a copy of the texts in displayed order, independent of later changes to the list.
QStringList entriesOf(const QListWidget* list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return entries;
}

} // namespace

JPNOutput::JPNOutput(QWidget* parent) : ui::Screen(parent), check_(transfer::DisketteVariant::Export, QString())
{
    // Closing deletes the object, so a pointer to this screen must not be used after it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("JPNSYS記録データ出力 （ KDW版 ）"));
    // check_ is constructed before the window has its title and is therefore given the title here.
    check_.screenTitle = windowTitle();
    setFixedSizeTwips(9600, 7800);
    Label1 = meetNameLabel(this, 270, 45, 5295);
    Label7 = caption(this, QString(), 285, 405, 8895);
    List1 = eventList(this, 645);
    // The move buttons are 375 twips high in 8.25 point, ending above the lower list's heading.
    QFont moveFont = font();
    moveFont.setPointSizeF(8.25);
    const auto moveButton = [this, &moveFont](const QString& text, int left) {
        QPushButton* b = button(this, text, left, 2610, 1215);
        ui::setGeometryTwips(*b, left, 2610, 1215, 375);
        b->setFont(moveFont);
        return b;
    };
    CommandA = moveButton(QStringLiteral("▼"), 1425);
    CommandB = moveButton(QStringLiteral("▲"), 2745);
    CommandC = moveButton(QStringLiteral("▼▼"), 5385);
    CommandD = moveButton(QStringLiteral("▲▲"), 6705);
    Label5 = caption(this, QString(), 285, 3075, 8895);
    List2 = eventList(this, 3315);
    List1->setObjectName(QStringLiteral("List1"));
    List2->setObjectName(QStringLiteral("List2"));
    // The headings use the lists' font so that their columns stand above those of the entries.
    for (QLabel* header : {Label7, Label5})
        header->setFont(List1->font());
    Label2 = hintLine(this, 240, 5265, 9030);
    caption(this, QStringLiteral("出力先"), 135, 5625, 1000);
    caption(this, QStringLiteral("ドライブ選択"), 360, 5850, 1500);
    Drive1 = new QComboBox(this);
    ui::setGeometryTwips(*Drive1, 345, 6075, 2055, 300);
    Dir1 = new QListWidget(this);
    ui::setGeometryTwips(*Dir1, 345, 6525, 2055, 720);
    File1 = new QListWidget(this);
    ui::setGeometryTwips(*File1, 2505, 6075, 2055, 1170);
    Label3 = caption(this, QString(), 6165, 5715, 2760);
    Label4 = caption(this, QString(), 6165, 6075, 2760);
    ProgressBar1 = new QProgressBar(this);
    ui::setGeometryTwips(*ProgressBar1, 6165, 6435, 2760, 285);
    Command5 = button(this, QStringLiteral("実行(F5)"), 6165, 6885, 1320);
    Command10 = button(this, QStringLiteral("終了(F10)"), 7605, 6885, 1320);
    ui::connect(CommandA, &QPushButton::clicked, this, &JPNOutput::CommandA_Click);
    ui::connect(CommandB, &QPushButton::clicked, this, &JPNOutput::CommandB_Click);
    ui::connect(CommandC, &QPushButton::clicked, this, &JPNOutput::CommandC_Click);
    ui::connect(CommandD, &QPushButton::clicked, this, &JPNOutput::CommandD_Click);
    ui::connect(Command5, &QPushButton::clicked, this, &JPNOutput::Command5_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &JPNOutput::Command10_Click);
    SUB_ListPairWatch(List1, List2, {CommandA, CommandB, CommandC, CommandD});
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        Drive1->addItem(volume.rootPath());
    // The activated signal answers the operator's choice only. The setCurrentText call in
    // setOutFolder does not raise it, so the two do not call each other in a circle.
    ui::connect(Drive1, &QComboBox::activated, this,
            [this] { setOutFolder(transfer::folderOnDriveChosen(Drive1->currentText(), outFolder_)); });
    // The entry ".." works like the others: from /data/out it gives /data/out/.., which
    // setOutFolder reduces to /data.
    ui::connect(Dir1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { setOutFolder(QDir(outFolder_).absoluteFilePath(item->text())); });
    // Two folders count as being on the same volume when their storage roots are equal. Being a
    // stored function, the test can be replaced.
    onProgramVolume = [](const QString& folder) {
        return QStorageInfo(folder).rootPath() == QStorageInfo(QCoreApplication::applicationDirPath()).rootPath();
    };
    setWayOut([this] { Command10_Click(); });
    SUB_FormCenter(this);
    // Comes last because it fills the lists, labels and folder boxes created above.
    SUB_EventListInit();
}

void JPNOutput::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
    keys.bind(Qt::Key_Escape, [this] { Command10_Click(); });
}

// Succeeds when the read worked and 大会設定 has exactly one row. Otherwise bPrtNoUse_ keeps its
// former value.
bool JPNOutput::FNC_PrtNoSettingGet()
{
    bool oneRow = false;
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会設定データ")));
    const bool read = proc.run([&] {
        auto rs = swgene::gDB->openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Snapshot);
        oneRow = rs.recordCount() == 1;
        if (oneRow)
            bPrtNoUse_ = rs.field(QStringLiteral("印刷用競技番号")).toInt() == 1;
    });
    return read && oneRow;
}

// The heading and the entries are built from the same two flags, which keeps their columns in
// agreement. SUB_EventListInit must have set both flags before. The list is cleared before the
// read, so it is left empty if the read throws.
void JPNOutput::fillList(QListWidget* list)
{
    Label7->setText(eventListHeader(bPrtNoUse_, classDivision_));
    Label5->setText(Label7->text());
    list->clear();
    list->addItems(readEventListEntries(*swgene::gDB, bPrtNoUse_, classDivision_));
}

// The settings are read before the events because the form of the entries depends on them. Each
// failure returns early, so loadedOk_ is set only when both reads have succeeded.
void JPNOutput::SUB_EventListInit()
{
    if (!FNC_PrtNoSettingGet()) {
        ui::msgBox(QStringLiteral("大会設定読み込み時のエラー"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, windowTitle());
        return;
    }
    classDivision_ = クラス有無取得();
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    if (!proc.run([this] { fillList(List1); }))
        return;
    List2->clear();
    // The output folder starts as the folder of the meet database.
    setOutFolder(QFileInfo(swgene::gSwimMdbPath).absolutePath());
    Label1->setText(大会名取得());
    Label2->setText(QStringLiteral("出力する大会プログラムを下のリストに移動し、出力先を選択してください"));
    loadedOk_ = true;
}

// The drive box, the folder list and the folder chooser of the disk check all come through here.
// The path is made absolute first, since the drive lookup and the listings are derived from it.
void JPNOutput::setOutFolder(const QString& folder)
{
    outFolder_ = QDir(folder).absolutePath();
    // A root that is not among the listed drives leaves the box as it is.
    Drive1->setCurrentText(QStorageInfo(outFolder_).rootPath());
    refreshFolderLists();
}

void JPNOutput::refreshFolderLists()
{
    const QDir dir(outFolder_);
    Dir1->clear();
    // The filter below excludes "..", so it is added by hand; without it the list would offer no
    // way up.
    Dir1->addItem(QStringLiteral(".."));
    Dir1->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
    File1->clear();
    File1->addItems(dir.entryList(QDir::Files, QDir::Name));
}

void JPNOutput::CommandA_Click() { SUB_ListMove1To2(this); }
void JPNOutput::CommandB_Click() { SUB_ListMove2To1(this); }

// Reads all events afresh into List2 instead of moving items, so the result does not depend on
// what either list held. List1 is emptied second and so keeps its entries if the read throws.
void JPNOutput::CommandC_Click()
{
    fillList(List2);
    List1->clear();
}

// The same in the other direction: every event goes back to List1 and none remains selected for
// output.
void JPNOutput::CommandD_Click()
{
    fillList(List1);
    List2->clear();
}

void JPNOutput::Command5_Click()
{
    Command5->setEnabled(false);
    if (List2->count() == 0) {
        ui::msgBox(QStringLiteral("出力対象プログラムを選択してください。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical,
                   dberr::appTitle());
        Command5->setEnabled(true);
        return;
    }
    // The check is set up again on each run, so it starts from the folder now on screen and from
    // the current mediumOf and chooseFolder.
    check_.folder = outFolder_;
    check_.mediumOf = mediumOf;
    // A folder picked during the check is also shown on the screen, because it goes through
    // setOutFolder.
    check_.chooser = {chooseFolder, [this](const QString& folder) { setOutFolder(folder); }};
    check_.statusLine1 = [this](const QString& text) { Label3->setText(text); };
    check_.statusLine2 = [this](const QString& text) { Label4->setText(text); };
    check_.refreshLists = [this] { refreshFolderLists(); };
    // Queued rather than called directly, because the check that asks for it is a member of this
    // screen and is still running at that moment.
    check_.closeScreen = [this] { ui::runQueued(this, [this] { unload(); }); };
    // An answer of -1 ends the run before the writer is started.
    if (check_.SUB_OutputDiskCheck(QString(), 0) == -1) {
        ui::msgBox(kAborted, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, windowTitle());
    } else {
        ResultsOutput out;
        out.folder = outFolder_;
        // Games.Dat is taken from beside the meet database, not from the output folder.
        out.gamesDatPath = QFileInfo(swgene::gSwimMdbPath).absolutePath() + QStringLiteral("/Games.Dat");
        // The writer calls this for further disk checks during the run. The lambda refers to the
        // local out, so it must not be kept beyond this block.
        out.diskCheck = [this, &out](const QString& label, int volume) {
            const short nCancel = check_.SUB_OutputDiskCheck(label, volume);
            out.folder = check_.folder; // the prompt may have pointed at another folder
            return nCancel;
        };
        // Free space and volume are asked of check_ at the time of the call, so they follow a
        // change of folder made during the run.
        out.freeBytes = [this] { return check_.medium().freeBytes(); };
        out.onProgramVolume = [this] { return onProgramVolume(check_.folder); };
        out.statusLine = [this](const QString& text) { Label3->setText(text); };
        out.eventLine = [this](const QString& text) { Label4->setText(text); };
        out.progress = [this](int maximum, int value) {
            // The maximum is set first because QProgressBar ignores a value outside its range:
            // with a maximum of 10, a value of 50 would be dropped.
            ProgressBar1->setMaximum(maximum);
            ProgressBar1->setValue(value);
        };
        const bool aborted = SUB_ResultsDatWrite(*swgene::gDB, entriesOf(List2), out);
        // Refreshed before the message and after an abort too, so that File1 shows what the folder
        // holds now.
        refreshFolderLists();
        if (aborted)
            ui::msgBox(kAborted, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, windowTitle());
        else
            ui::msgBox(QStringLiteral("処理を完了しました。"), ui::MsgButtons::Ok, ui::MsgIcon::Information, windowTitle());
    }
    Command5->setEnabled(true);
}

void JPNOutput::Command10_Click()
{
    unload();
}

} // namespace exchange
