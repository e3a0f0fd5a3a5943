/*
 * Builds the certificate print screen and keeps its event grid in step with a work table in
 * gPrintDB. On opening, load fills the font and day lists, then dayChosen rebuilds the table for
 * the chosen day and showGrid reads it back into the grid; a cell the operator edits is stored to
 * the table again. Activation checks the print settings and settles the font and layout name, so
 * the font list must be filled by then. Two flags keep this apart: running_ holds off closing and
 * activation checks during a run, and filling_ marks the program's own writes to the grid.
 */
#include "certificate/crs220.h"

#include "certificate/crs00.h"
#include "certificate/crs_globals.h"
#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/db_tools.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/platform_error.h"
#include "platform/printer/font_mapping.h"
#include "platform/printer/surface.h"
#include "platform/printer/system_printer.h"
#include "platform/ui/activation_watch.h"
#include "platform/ui/desktop.h"
#include "platform/ui/field_text_delegate.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/text_box.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTableWidget>

namespace crs {

namespace {

const QString kTitle = QStringLiteral("賞状印刷");
// Zero-based column of the event's class. buildControls leaves its heading blank and load fills it
// in when the meet uses classes.
constexpr int kClassColumn = 4;

QLabel* label(QWidget* parent, const QString& text, int left, int top)
{
    auto* l = new QLabel(text, parent);
    ui::setGeometryTwips(*l, left, top, 1400, 300);
    return l;
}

QLineEdit* rankBox(QWidget* parent, int left)
{
    auto* box = new QLineEdit(parent);
    ui::keepFieldText(box, sjis::TextLimit::characters(3));
    ui::setGeometryTwips(*box, left, 7110, 555, 375);
    return box;
}

QPushButton* button(QWidget* parent, const QString& caption, int left, int top, int width)
{
    auto* b = new QPushButton(caption, parent);
    ui::setGeometryTwips(*b, left, top, width, 405);
    // In a dialog an auto-default button can be pressed by Enter from another field. Turning this
    // off keeps Enter in a rank box from starting a run or closing the screen.
    b->setAutoDefault(false);
    return b;
}

// The 全体フォント row as the screen keeps it: one row, its font and decided layout.
struct Decision {
    QString font;
    short layoutNo = 0;
};

// Repeats until the table holds one row. With three rows, the first pass shows the message and
// deletes them all, and the second finds none, inserts firstFont and returns it with layout 0. The
// caller therefore gets a usable decision or an exception from the database.
Decision settleDecision(dao::Database& db, const QString& firstFont)
{
    for (;;) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 全体フォント"), dao::RecordsetType::Snapshot);
        const int rows = rs.recordCount();
        if (rows == 0) {
            db.execute(QStringLiteral("INSERT INTO 全体フォント (全体フォント) VALUES (?)"), {firstFont});
            return {firstFont, 0};
        }
        if (rows == 1) {
            // A row without a font (as the database is delivered) prints in the list's first font.
            const QString font = FNC_FieldConv(rs.field(QStringLiteral("全体フォント")), kFieldValueOrEmpty, 0).toString();
            // The substitute font is returned but not written, so a blank row stays blank and is
            // substituted again at the next activation.
            return {font.trimmed().isEmpty() ? firstFont : font,
                    short(FNC_FieldConv(rs.field(QStringLiteral("決定")), kFieldInteger, 0).toInt())};
        }
        // Closed before the message and the DELETE, so the snapshot is not held open on the table
        // while its rows are removed.
        rs.close();
        ui::msgBox(QStringLiteral("何らかの原因でレイアウト変更が複数登録されています。\r\nレイアウトデータを初期状態に戻します。"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Critical, appTitle());
        db.execute(QStringLiteral("DELETE FROM 全体フォント"));
    }
}

} // namespace

CRS220::CRS220(QWidget* parent) : ui::Screen(parent)
{
    // The printer is looked up at each call and not once here, so print asks about the printer
    // current at that moment.
    paperSupported = [](short code) { return printer::systemPrinter().surface().takesPaper(code); };
    buildControls();
    activations_ = std::make_unique<ui::ActivationWatch>(*this);
    setWayOut([this] { closeScreen(); });
}

// Defined here because the header merely declares ActivationWatch, and the unique_ptr needs the
// complete type to destroy it.
CRS220::~CRS220() = default;

void CRS220::buildControls()
{
    setWindowTitle(kTitle);
    setFixedSizeTwips(11610, 7575);
    label(this, QStringLiteral("対象日時"), 180, 180);
    Combo1 = new QComboBox(this);
    ui::setGeometryTwips(*Combo1, 1260, 120, 2655, 345);
    Check1 = new QCheckBox(QStringLiteral("すべて選択"), this);
    ui::setGeometryTwips(*Check1, 4920, 120, 1575, 375);
    // The seven columns follow the order in which showGrid writes an EventRow and chosenEvents
    // reads it back: number, sex, stroke, distance, class, heats, round. All of these work by
    // position, so a moved column must be moved in each.
    PROG_GRID = new QTableWidget(0, 7, this);
    ui::setGeometryTwips(*PROG_GRID, 1200, 720, 9255, 4635);
    PROG_GRID->setHorizontalHeaderLabels({QStringLiteral("FLDA"), QStringLiteral("FLDB"), QStringLiteral("FLDC"),
                                          QStringLiteral("FLDD"), QString(), QStringLiteral("FLDF"), QStringLiteral("FLDG")});
    // Every column seen at once, the round last, taking what the others leave.
    const int columnTwips[] = {750, 750, 1800, 900, 1800, 600};
    // The six widths add up to 6600 of the grid's 9255 twips, which leaves 2655, less the frame
    // and row header, for the stretched seventh column.
    for (int c = 0; c < 6; ++c)
        PROG_GRID->setColumnWidth(c, ui::twipsToPixels(columnTwips[c]));
    PROG_GRID->horizontalHeader()->setStretchLastSection(true);
    PROG_GRID->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode a plain click toggles a row, so several events can be chosen without holding a
    // key.
    PROG_GRID->setSelectionMode(QAbstractItemView::MultiSelection);
    PROG_GRID->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    PROG_GRID->setItemDelegate(new ui::FieldTextDelegate(PROG_GRID));
    // itemChanged is also emitted when the program sets items. Without the filling_ test, showGrid
    // would write every cell it fills straight back to the database. storeEventCell is given a row
    // position and no event number, so the grid must keep the order showGrid gave it; do not turn
    // on sorting.
    ui::connect(PROG_GRID, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_)
            return;
        DbProcedure proc(kTitle, DbProcedure::Kind::Editor);
        proc.run([&] { storeEventCell(*swgene::gPrintDB, item->row(), item->column(), item->text()); });
    });
    label(this, QStringLiteral("現在使われているレイアウト名"), 570, 6300)->setFixedWidth(ui::twipsToPixels(2600));
    lblCurR = new QLabel(this);
    lblCurR->setFrameShape(QFrame::Box);
    lblCurR->move(ui::twipsToPixels(3210), ui::twipsToPixels(6240));
    Combo2 = new QComboBox(this); // the certificate font, never shown
    // Editable so that setCurrentText in activate can hold a stored font that is missing from the
    // list. A combo box that is not editable would ignore such a name.
    Combo2->setEditable(true);
    ui::keepFieldText(Combo2->lineEdit(), {});
    Combo2->hide();
    Text3 = new QLineEdit(QStringLiteral("0"), this); // certificates collected, never shown
    ui::keepFieldText(Text3, {});
    Text3->hide();
    buildBottomRow();
    ui::connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { dayChosen(); });
}

void CRS220::buildBottomRow()
{
    label(this, QStringLiteral("除外順位"), 510, 7200);
    Text2 = rankBox(this, 1590);
    label(this, QStringLiteral("位まで"), 2220, 7200);
    label(this, QStringLiteral("順位指定"), 3630, 7200);
    Text1 = rankBox(this, 4710);
    label(this, QStringLiteral("位"), 5340, 7200);
    PRV_CHK = new QCheckBox(QStringLiteral("ﾌﾟﾚﾋﾞｭｰ出力"), this);
    ui::setGeometryTwips(*PRV_CHK, 6030, 6780, 1575, 255);
    SSCommand4 = button(this, QStringLiteral("印刷(F5)"), 6060, 7080, 1575);
    SSCommand2 = button(this, QStringLiteral("中止(F9)"), 7800, 7080, 1455);
    SSCommand3 = button(this, QStringLiteral("閉じる(F10)"), 9630, 7050, 1455);
    // Stopping makes sense during a run alone: print enables this button and setIdle disables it
    // again.
    SSCommand2->setEnabled(false);
    ui::connect(SSCommand4, &QPushButton::clicked, this, &CRS220::print);
    ui::connect(SSCommand2, &QPushButton::clicked, this, &CRS220::stop);
    ui::connect(SSCommand3, &QPushButton::clicked, this, &CRS220::closeScreen);
}

void CRS220::bindKeys(ui::KeyCommands& keys)
{
    // The keys call the methods directly and so work even while the matching button is disabled.
    // print and closeScreen must therefore test running_ themselves.
    keys.bind(Qt::Key_F5, [this] { print(); });
    keys.bind(Qt::Key_F9, [this] { stop(); });
    keys.bind(Qt::Key_F10, [this] { closeScreen(); });
    keys.bind(Qt::Key_Escape, [this] { closeScreen(); });
}

void CRS220::load()
{
    ui::WaitCursor wait;
    DbProcedure proc(kTitle);
    proc.run([] { SUB_PrintTableClear(QStringLiteral("CRS40")); });
    ProgCount = 0;
    // Must come before the first activation, which takes entry 0 as the font for a table that has
    // none stored.
    Combo2->addItems(printer::printerFontNames());
    PROG_GRID->horizontalHeaderItem(kClassColumn)->setText(swgene::gSysd[1].toBool() ? QStringLiteral("クラス") : QString());
    // Adding the first entry to an empty combo box changes its index from -1 to 0 and would signal
    // dayChosen. With the signals blocked, the work table is built once, by the direct call below.
    const QSignalBlocker quiet(Combo1);
    Combo1->addItems(dayList(swgene::gSysd[24].toString(), swgene::gSysd[25].toString()));
    if (Combo1->count() > 0) {
        Combo1->setCurrentIndex(0);
        dayChosen();
    }
}

void CRS220::dayChosen()
{
    // Cleared first, because a failure in SUB_ProgGridSet skips the assignment below. The count
    // then stays 0 rather than keeping the previous day's value.
    ProgCount = 0;
    const Period period = periodOf(Combo1->currentIndex(), Combo1->currentText(), swgene::gSysd[24].toString(),
                                   swgene::gSysd[25].toString());
    DbProcedure proc(QStringLiteral("賞状印刷データ一覧作成"), DbProcedure::Kind::Editor);
    proc.setDataLine(kTargetProgramme, dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    proc.setDataLine(kTargetWorkTable, dberr::dataLine(QStringLiteral("賞状印刷データ一覧作成")));
    proc.setOnError([] { ui::resetPointer(); });
    proc.run([&] {
        ui::WaitCursor wait;
        ProgCount = SUB_ProgGridSet(*swgene::gDB, *swgene::gPrintDB, swgene::gSysd[1].toBool(), period);
    });
    showGrid();
    SSCommand4->setEnabled(ProgCount > 0);
}

void CRS220::showGrid()
{
    std::vector<EventRow> rows;
    DbProcedure proc(kTitle);
    proc.run([&] { rows = eventRows(*swgene::gPrintDB); });
    // Put back when the scope ends, also when an exception leaves it, so the operator's later
    // edits are stored again.
    const QScopedValueRollback filling(filling_, true);
    PROG_GRID->clearSelection();
    PROG_GRID->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const EventRow& e = rows[size_t(r)];
        const QStringList cells = {QString::number(e.number), e.sex, e.stroke, e.distance, e.klass,
                                   QString::number(e.heats), e.round};
        // The table owns the new items, and setItem deletes the item it replaces, so refilling
        // does not leak the old cells.
        for (int c = 0; c < cells.size(); ++c)
            PROG_GRID->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

// Missing settings are noted in a flag and handled after run returns, when the recordset is
// already gone. An error thrown inside leaves the flag false, so it is not mistaken for missing
// settings.
bool CRS220::activate()
{
    bool noSettings = false;
    DbProcedure proc(kTitle);
    proc.setDataLine(QStringLiteral("(対象：CRSYS.mdb)"));
    proc.setOnError([] { ui::resetPointer(); });
    proc.run([&] {
        dao::Database& db = *swgene::gPrintDB;
        const dao::Recordset settings = db.openRecordset(QStringLiteral("SELECT * FROM CRS210 WHERE FLDA = ?"),
                                                         dao::RecordsetType::Snapshot, 0, {swgene::gTaikaiNo});
        if (settings.eof()) {
            noSettings = true;
            return;
        }
        const Decision decision = settleDecision(db, Combo2->itemText(0));
        Combo2->setCurrentText(decision.font);
        const dao::Recordset name = db.openRecordset(QStringLiteral("SELECT savename FROM 保存名 WHERE SaveNumber = ?"),
                                                     dao::RecordsetType::Snapshot, 0, {decision.layoutNo});
        // Layout 0 is looked up like the others, so 保存名 needs a row for it too. Number 3021 is
        // DAO's own "no current record" error, raised here by hand because the query simply came
        // back empty.
        if (name.eof())
            throw platform::Error(3021, QStringLiteral("カレント レコードがありません。"));
        gSaveName = FNC_FieldConv(name.field(0), kFieldValueOrEmpty, 0).toString();
        // The blanks keep the name off the box frame. The label was given a position but no size,
        // so it is fitted to the text here.
        lblCurR->setText(QStringLiteral("  ") + gSaveName + QStringLiteral("  "));
        lblCurR->adjustSize();
    });
    if (!noSettings)
        return true;
    ui::msgBox(QStringLiteral("賞状印刷処理の印刷設定で\n設定処理をしてから印刷処理をしてください｡ "), ui::MsgButtons::Ok,
               ui::MsgIcon::Exclamation, kTitle);
    unload();
    return false;
}

void CRS220::activateOnce()
{
    // The result of activate can be dropped, since activate has already closed the screen when it
    // returns false.
    if (activations_->takeActivation())
        activate();
}

void CRS220::changeEvent(QEvent* event)
{
    ui::Screen::changeEvent(event);
    // A run handles pending events, so an activation can arrive in the middle of it. The checks
    // wait then, because they could reset the font or unload the screen under the run.
    if (cameToFront(*event) && !running_)
        activateOnce();
}

// Merely leaves a request. The collection callback in print reads it after the next certificate,
// so the run ends there and not at once.
void CRS220::stop() { StopFlg = true; }

void CRS220::closeScreen()
{
    if (running_)
        return; // the run ends first
    DbProcedure proc(kTitle);
    proc.run([] { SUB_PrintTableClear(QStringLiteral("CRS30")); });
    unload();
}

void openCRS220()
{
    // A screen already loaded is brought forward without load, which would empty the work table
    // and drop the chosen day and edits.
    if (CRS220* open = ui::forms::findLoaded<CRS220>()) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto& screen = ui::forms::instance<CRS220>();
    CRS00& main = mainWindow();
    // The flags are passed on because setParent without them would turn the window into a plain
    // child widget.
    screen.setParent(&main, screen.windowFlags());
    main.placeInClientArea(screen);
    screen.load();
    screen.showModeless();
    // Last on purpose: the checks need what load filled, and they may unload the screen, after
    // which it must not be used here.
    screen.activateOnce();
}

} // namespace crs
