/*
 * Runs the start-up window, from the check for a second copy to the hand-over to the main window.
 * load sets the settings path, the data root, the workspace and the general database before it
 * lists the meets, because the listing needs them all. The listing goes into the CRSSEL table and
 * from there into the grid; the current row is copied to two labels, and the choice is made from
 * those labels rather than from the grid. A failure while opening the general database ends the
 * program, but a failed listing leaves the window open for another folder.
 */
#include "certificate/crssel.h"

#include "certificate/crs00.h"
#include "certificate/crs_globals.h"
#include "certificate/meet_listing.h"
#include "certificate/program.h"
#include "certificate/selection_errors.h"
#include "common/conversion.h"
#include "common/meet_database.h"
#include "common/profile.h"
#include "common/swgene.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/fs/paths.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace crs {

namespace {

const QString kCaption = QStringLiteral("ＴＡＶＥＬ賞状印刷システム ［競 泳］ Ver.1.00");
const QString kTitle = QStringLiteral("大会選択");
// Shown both when the listing fails because a file or folder is missing and when the root has no
// numbered folders.
const QString kMeetDbMissing = QStringLiteral("zuＤＢ（SWIM.mdb）が見つかりません｡ ");

QPushButton* button(QWidget* parent, const QString& caption, int left, int top)
{
    auto* b = new QPushButton(caption, parent);
    ui::setGeometryTwips(*b, left, top, 1455, 495);
    b->setAutoDefault(false);
    return b;
}

// The folder as the settings write it, with "/" separators and the trailing one.
QString asRoot(const QString& folder)
{
    QString root = fs::normalizeSeparators(folder.trimmed());
    // Folder numbers are joined straight onto the root, so the slash is required: "C:/meets/" and
    // "07" give "C:/meets/07", where "C:/meets" would give "C:/meets07".
    if (!root.endsWith(u'/'))
        root += u'/';
    return root;
}

} // namespace

CRSSEL::CRSSEL(QWidget* parent) : ui::Screen(parent)
{
    // gWs is read when the function is called, not here, so it is fine that load creates the
    // workspace after this constructor has run.
    openMeetDatabase = [](const QString& path) { return common::openMeetDatabase(*swgene::gWs, path); };
    buildControls();
    setWayOut([this] { quit(); });
}

void CRSSEL::buildControls()
{
    setWindowTitle(kCaption);
    setFixedSizeTwips(9600, 6300);
    auto* label = new QLabel(QStringLiteral("データベース："), this);
    ui::setGeometryTwips(*label, 240, 180, 1400, 300);
    txtDBFolder = new QLineEdit(this);
    // Read-only because the root changes through the folder search, which lists the new root
    // before adopting it.
    txtDBFolder->setReadOnly(true);
    ui::setGeometryTwips(*txtDBFolder, 1640, 150, 5800, 360);
    SSCommand3 = button(this, QStringLiteral("検索（F8）"), 7800, 90);
    GRD1 = new QTableWidget(0, 4, this);
    GRD1->setHorizontalHeaderLabels({QStringLiteral("FLDA"), QStringLiteral("FLDB"), QStringLiteral("FLDE"), QStringLiteral("FLDF")});
    GRD1->verticalHeader()->hide();
    GRD1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GRD1->setSelectionBehavior(QAbstractItemView::SelectRows);
    GRD1->setSelectionMode(QAbstractItemView::SingleSelection);
    GRD1->setColumnWidth(1, 260);
    ui::setGeometryTwips(*GRD1, 240, 720, 7300, 4500);
    LBL1 = new QLabel(this);
    LBL1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LBL2 = new QLabel(this);
    for (QLabel* l : {LBL1, LBL2}) {
        l->setAutoFillBackground(true);
        l->setStyleSheet(QStringLiteral("background-color: #c0ffc0;"));
    }
    ui::setGeometryTwips(*LBL1, 240, 5340, 700, 360);
    ui::setGeometryTwips(*LBL2, 1000, 5340, 6540, 360);
    SSCommand1 = button(this, QStringLiteral("選択(F5)"), 7800, 720);
    SSCommand2 = button(this, QStringLiteral("終了(F10)"), 7800, 1320);

    ui::connect(SSCommand1, &QPushButton::clicked, this, &CRSSEL::chooseMeet);
    ui::connect(SSCommand2, &QPushButton::clicked, this, &CRSSEL::quit);
    ui::connect(SSCommand3, &QPushButton::clicked, this, &CRSSEL::searchFolder);
    // The signal also carries the column and the previous cell; the lambda takes just its first
    // argument, the new row.
    ui::connect(GRD1, &QTableWidget::currentCellChanged, this, [this](int row) { copyRow(row); });
    // The row is copied first because chooseMeet works from the labels and does not look at the
    // grid.
    ui::connect(GRD1, &QTableWidget::cellActivated, this, [this](int row) {
        copyRow(row);
        chooseMeet();
    });
}

void CRSSEL::bindKeys(ui::KeyCommands& keys)
{
    // The keys press the buttons instead of calling the methods, so a key has no effect while its
    // button is disabled.
    keys.bind(Qt::Key_F5, [this] { SSCommand1->click(); });
    keys.bind(Qt::Key_F8, [this] { SSCommand3->click(); });
    keys.bind(Qt::Key_F10, [this] { SSCommand2->click(); });
    keys.bind(Qt::Key_Escape, [this] { SSCommand2->click(); });
}

bool CRSSEL::load()
{
    // Tested before anything else, so a second copy ends without having touched the settings or
    // emptied the CRSSEL table that the first one is using.
    if (!acquireInstance()) {
        ui::msgBox(QStringLiteral("このシステムは２重起動できません。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, kCaption);
        endProgram();
        return false;
    }
    ui::WaitCursor wait;
    ui::centerOnScreen(*this);
    swgene::gTrapErrNo.fill(0);
    const QString folder = programFolder();
    iniPath_ = folder + QStringLiteral("/CRSYS.ini");
    gCrsysPath = folder + QStringLiteral("/CRSYS.mdb");
    const QString root = GetProfileEx(iniPath_, QStringLiteral("D_B"), QStringLiteral("DB_Path"));
    if (root.trimmed().isEmpty()) {
        // The wait pointer set above is still on, so it is taken off before a box that waits for
        // the operator.
        ui::resetPointer();
        ui::msgBox(QStringLiteral("初期設定ファイルのエラー") + QStringLiteral("（rariviパス識別不能）"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, appTitle());
        endProgram();
        return false;
    }
    dbFolder_ = asRoot(root);
    GetProfileEx(iniPath_, QStringLiteral("CRD"), QStringLiteral("R_Type"));
    GetProfileEx(iniPath_, QStringLiteral("Denko"), QStringLiteral("Stx_Etx"));
    // The workspace comes first because it opens the database. The DELETE clears the list left by
    // an earlier start, so a listing that fails later does not leave old meets in the table.
    try {
        swgene::gWs = std::make_shared<dao::Workspace>();
        swgene::gPrintDB = swgene::gWs->openDatabase(gCrsysPath);
        swgene::gPrintMdbPath = gCrsysPath;
        swgene::gPrintDB->execute(QStringLiteral("DELETE FROM CRSSEL"));
    } catch (const platform::Error& error) {
        reportSelectionError(error, {75, 76, dao::err::FileNotFound},
                             QStringLiteral("zuＤＢ（SWIM.mdb）、または、汎用ＤＢ（CRSYS.mdb）が見つかりません｡ "));
        // Works however far the steps above got, since resetting a pointer that is still empty
        // does nothing.
        quit();
        return false;
    }
    // Its outcome does not change the result of load: without a usable list the operator can still
    // search for another folder.
    SUB_TaikaiGridSet(dbFolder_);
    return true;
}

// Reading the folders and writing the table are the steps that may fail here with a message. On
// such an error the method returns before the remembered list, the grid, the settings file or
// dbFolder_ is touched.
void CRSSEL::SUB_TaikaiGridSet(const QString& root)
{
    ui::WaitCursor wait;
    MeetListing listing;
    try {
        listing = listMeets(*swgene::gWs, root);
        writeMeetTable(*swgene::gPrintDB, listing);
    } catch (const platform::Error& error) {
        reportSelectionError(error, {5, 52, 75, 76, dao::err::FileNotFound}, kMeetDbMissing);
        return;
    }
    rememberMeetList(listing);
    refreshGrid();
    // A root without numbered folders has already replaced the grid's contents, but returning here
    // keeps it out of the settings file and dbFolder_.
    if (listing.numberedFolders == 0) {
        ui::resetPointer();
        ui::msgBox(kMeetDbMissing, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, kTitle);
        return;
    }
    if (SetProfileEx(iniPath_, QStringLiteral("D_B"), QStringLiteral("DB_Path"), root)) {
        txtDBFolder->setText(root);
        dbFolder_ = root;
    }
}

void CRSSEL::refreshGrid()
{
    // The table is opened by name without an order, so rows appear as the database delivers them.
    // The fields are read by position: the first four must stay number, name and the two further
    // columns.
    dao::Recordset rs = swgene::gPrintDB->openRecordset(QStringLiteral("CRSSEL"), dao::RecordsetType::Snapshot);
    GRD1->setRowCount(0);
    for (int row = 0; !rs.eof(); rs.moveNext(), ++row) {
        GRD1->insertRow(row);
        for (int column = 0; column < 4; ++column)
            GRD1->setItem(row, column, new QTableWidgetItem(rs.field(column).toString()));
    }
}

void CRSSEL::copyRow(int row)
{
    // Qt reports row -1 when no cell is current; the labels then keep their texts.
    if (row < 0 || row >= GRD1->rowCount())
        return;
    // The items can be used without a null test because refreshGrid fills all four columns of a
    // row it inserts.
    LBL1->setText(GRD1->item(row, 0)->text());
    LBL2->setText(GRD1->item(row, 1)->text());
}

void CRSSEL::searchFolder()
{
    const QString chosen = chooseFolder();
    // An empty answer means no folder was chosen, and the present list stays as it is.
    if (!chosen.isEmpty())
        SUB_TaikaiGridSet(asRoot(chosen));
}

void CRSSEL::chooseMeet()
{
    swgene::gTrapErrNo.fill(0);
    // Opening a meet can take time and show questions; with the grid disabled, a second
    // double-click cannot start another choice meanwhile.
    GRD1->setEnabled(false);
    if (!openChosenMeet()) {
        // A refused choice leaves the list usable for another one.
        GRD1->setEnabled(true);
        return;
    }
    CRS00& main = mainWindow();
    // The labels belong to this window, so their texts are handed over before unload. After it,
    // the method uses the main window alone.
    main.setMeetTexts(QStringLiteral("大会No.") + LBL1->text(), LBL2->text());
    ui::resetPointer();
    unload();
    main.show();
}

void CRSSEL::quit()
{
    // The database is released before the workspace that opened it.
    swgene::gPrintDB.reset();
    swgene::gWs.reset();
    unload();
    endProgram();
}

} // namespace crs
