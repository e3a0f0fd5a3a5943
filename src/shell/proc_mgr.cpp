/*
 * Polls the process registry and paints it into a grid, with buttons to clear it or switch files.
 * The constructor lays out an all-unused grid and starts the timer; each tick runs refresh, which
 * reads the registry once and draws row after row through DrawCell and SetCell. Events run in the
 * middle of a pass, so refreshing_ keeps passes from nesting. path_ names the file for reading and
 * deleting, and changeFile replaces it only after the new file has opened.
 */
#include "shell/proc_mgr.h"

#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_box.h"
#include "platform/ui/twips.h"
#include "shell/process_monitor_cells.h"

#include <QApplication>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>

namespace shell {
namespace {

const QString kCaption = QStringLiteral("プロセス管理モニタ （ KDW版 ）");
// Meet numbers double as grid row numbers, because row 0 holds the headings.
constexpr short kFirstMeet = 1;
constexpr short kLastMeet = 99;

QPushButton* button(QWidget* parent, const QString& caption, int left)
{
    auto* b = new QPushButton(caption, parent);
    ui::setGeometryTwips(*b, left, 5535, left == 135 ? 1725 : 1590, 375);
    b->setAutoDefault(false);
    return b;
}

QString askWithInputDialog(const QString& prompt, const QString& title, const QString& value)
{
    // The callback takes the prompt first and askText the title first. All three are strings, so a
    // mix-up would still compile.
    return ui::askText(title, prompt, value);
}

} // namespace

ProcMgr::ProcMgr(QString registryPath) : path_(std::move(registryPath))
{
    askFileName = askWithInputDialog;
    setFixedSizeTwips(5565, 6630);

    // 100 rows: the heading row 0 and meets 1 to 99, so meet n sits in row n without an offset.
    Grid1 = new QTableWidget(kLastMeet + 1, 4, this);
    ui::setGeometryTwips(*Grid1, 810, 675, 3435, 2355);
    Grid1->horizontalHeader()->hide();
    Grid1->verticalHeader()->hide();
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionMode(QAbstractItemView::NoSelection);
    const int widths[] = {600, 1200, 2200, 1200};
    const char* headers[] = {"NO", "使用状態", "ﾌﾟﾛｸﾞﾗﾑ種別", "ﾌﾟﾛｸﾞﾗﾑ実行数"};
    for (short col = 0; col < 4; ++col) {
        Grid1->setColumnWidth(col, ui::twipsToPixels(widths[col]));
        SetCell(Grid1, col, 0, QString::fromUtf8(headers[col]));
    }
    for (short n = kFirstMeet; n <= kLastMeet; ++n) {
        SetCell(Grid1, 0, n, QString::number(n));
        // A default row has kind 0 and draws as unused, which fills the grid until the first tick.
        DrawCell(ProcRow{}, n, Grid1);
    }

    Command3 = button(this, QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽ変更"), 135);
    Command2 = button(this, QStringLiteral("全情報削除"), 2025);
    Command1 = button(this, QStringLiteral("閉じる"), 3825);
    ui::connect(Command3, &QPushButton::clicked, this, &ProcMgr::changeFile);
    ui::connect(Command2, &QPushButton::clicked, this, &ProcMgr::deleteAll);
    ui::connect(Command1, &QPushButton::clicked, this, [this] { unload(); });
    setWayOut([this] { unload(); });

    ProgressBar1 = new QProgressBar(this);
    // The range equals the meet numbers, so refresh can pass the meet as the progress value.
    ProgressBar1->setRange(kFirstMeet, kLastMeet);
    ProgressBar1->setValue(kFirstMeet);
    ProgressBar1->setTextVisible(false);
    ui::setGeometryTwips(*ProgressBar1, 0, 6000, 5535, 255);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    ui::setGeometryTwips(*StatusBar1, 0, 6300, 5565, 330);

    setCaption();
    // The first refresh comes with the first tick.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    ui::connect(Timer1, &QTimer::timeout, this, &ProcMgr::refresh);
    Timer1->start();
    ui::centerOnScreen(*this);
}

void ProcMgr::setCaption() { setWindowTitle(kCaption + QStringLiteral("[") + path_ + QStringLiteral("]")); }

void ProcMgr::DrawCell(const ProcRow& row, short meetNo, QTableWidget* grid)
{
    const MonitorCells cells = monitorCells(row);
    SetCell(grid, 1, meetNo, cells.usage);
    SetCell(grid, 2, meetNo, cells.kind);
    SetCell(grid, 3, meetNo, cells.count);
}

QString ProcMgr::GetCell(QTableWidget* grid, short col, short row)
{
    // Qt wants the row first, while these helpers take the column first.
    const QTableWidgetItem* item = grid->item(row, col);
    return item != nullptr ? item->text() : QString();
}

void ProcMgr::SetCell(QTableWidget* grid, short col, short row, const QString& text)
{
    // Existing items are reused, as each pass rewrites the same cells; a new item belongs to the
    // grid, which deletes it.
    if (QTableWidgetItem* item = grid->item(row, col))
        item->setText(text);
    else
        grid->setItem(row, col, new QTableWidgetItem(text));
}

void ProcMgr::refresh()
{
    // A tick arriving while a pass lets events run starts no second pass.
    if (refreshing_)
        return;
    // Must be set before the loop, whose event processing can deliver another tick or a button
    // click.
    refreshing_ = true;
    // One read serves the whole pass; a registry held at this moment shows every meet unused.
    const auto rows = readAllRows(path_);
    for (short n = kFirstMeet; n <= kLastMeet; ++n) {
        ProcRow row;
        if (rows) {
            if (const auto found = rows->find(n); found != rows->end())
                row = found->second;
        }
        // A meet without a registry row is drawn from the default ProcRow, which clears what an
        // earlier pass showed.
        DrawCell(row, n, Grid1);
        ProgressBar1->setValue(n);
        ui::processPendingEvents();
    }
    ProgressBar1->setValue(kFirstMeet);
    refreshing_ = false;
}

void ProcMgr::deleteAll()
{
    if (ui::msgBox(QStringLiteral("すべての管理情報を削除してよろしいですか？"), ui::MsgButtons::OkCancel,
                   ui::MsgIcon::Question, QStringLiteral("zu")) != ui::MsgAnswer::Ok)
        return;
    // Meet 0 stands for all rows. The result can be ignored here because the function shows its
    // own message on failure.
    SUB_ProcDelete(path_, 0);
    // Shows the outcome without waiting for the tick; if a pass is already under way this returns
    // at once and the next tick shows it.
    refresh();
}

void ProcMgr::changeFile()
{
    // The boxes below run their own event loops, in which ticks would go on redrawing the grid
    // from the old file.
    Timer1->stop();
    QString name = path_;
    for (;;) {
        // The last answer is offered again, so a mistyped name can be corrected; an empty answer
        // leaves path_ as it was.
        name = askFileName(QStringLiteral("ProcMgr表が格納されているデータベースファイル名を指定してください。"),
                           QStringLiteral("データベース変更"), name);
        if (name.isEmpty())
            break;
        if (registryOpens(name)) {
            path_ = name;
            setCaption();
            break;
        }
        QApplication::beep();
        ui::msgBox(QStringLiteral("データベースがオープンできません。\r[") + name + QStringLiteral("]"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, QStringLiteral("zu"));
    }
    // Reached on success and on cancel alike. The interval starts over, so the next refresh comes
    // a full second later.
    Timer1->start();
}

} // namespace shell
