// Form27: the split grid of the lap time tab. Each lane in use shows its split cells in its
// row; a double-click or Enter on a cell aims the correction box at it.
#include "online/form27.h"

#include "online/form27_layout.h"
#include "platform/ui/guarded_handler.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

namespace online {

// Builds the grid without rows or columns; shapeSplitGrid gives it those and showSplitCells the
// texts. Its cells are not edited in place: the correction box Text8 is laid over one instead.
void Form27::buildSplitGrid()
{
    using namespace layout;
    splitGrid_ = new QTableWidget(tabPage[1]);
    splitGrid_->setFrameShape(QFrame::NoFrame);
    splitGrid_->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    splitGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    splitGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    splitGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    splitGrid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    // The heading row stands level with the page's headings, and each lane's row with the
    // lane's controls beside the tab.
    splitGrid_->verticalHeader()->hide();
    splitGrid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    splitGrid_->verticalHeader()->setMinimumSectionSize(kRowPitch);
    splitGrid_->verticalHeader()->setDefaultSectionSize(kRowPitch);
    // The grid starts at page height 2 and this row is 26 - 2 = 24 high, so lane 1 begins at 26,
    // level with its controls.
    splitGrid_->horizontalHeader()->setFixedHeight(kPageFirstRow - kHeadingTop);
    splitGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    splitGrid_->horizontalHeader()->setDefaultSectionSize(kSplitWidth);
    splitGrid_->horizontalHeader()->setSectionsClickable(false);
    splitGrid_->installEventFilter(this);
    ui::connect(splitGrid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) { aimCorrectionBox(row + 1, column + 1); });
}

void Form27::shapeSplitGrid()
{
    using namespace layout;
    const int lanes = heat_.laneCount();
    const int splits = heat_.splitCount;
    splitGrid_->clear();
    splitGrid_->setRowCount(lanes);
    splitGrid_->setColumnCount(splits);
    for (int cell = 1; cell <= splits; ++cell)
        splitGrid_->setHorizontalHeaderItem(cell - 1, new QTableWidgetItem(metresText(cell * heat_.lapLength).trimmed() + QLatin1Char('m')));
    // Every cell gets an item here, because showSplitCells uses the item without testing it for
    // null.
    for (int row = 0; row < lanes; ++row)
        for (int column = 0; column < splits; ++column)
            splitGrid_->setItem(row, column, new QTableWidgetItem);
    // Six columns take 6 * 66 = 396 of the 398 pixels and fit; a seventh brings the scroll bar,
    // whose height is added below so that it does not cover the last lane.
    const bool scrolls = splits * kSplitWidth > kSplits.width;
    const int height = kPageFirstRow - kHeadingTop + lanes * kRowPitch
                       + (scrolls ? splitGrid_->horizontalScrollBar()->sizeHint().height() : 0);
    splitGrid_->setGeometry(kSplits.left, kHeadingTop, kSplits.width, height);
    splitGrid_->setHorizontalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    splitGrid_->setVisible(splits >= 1);
}

void Form27::showSplitCells()
{
    const results::LaneModel& m = heat_.model();
    for (int row = 0; row < splitGrid_->rowCount(); ++row) {
        const int lane = row + 1;
        for (int column = 0; column < splitGrid_->columnCount(); ++column) {
            QTableWidgetItem* item = splitGrid_->item(row, column);
            // Columns count from 0 and the model's cells from 1. Only the eight characters of the
            // time are shown, not the one stored after them.
            item->setText(m.inUse(lane) ? m.mLapCell[lane][column + 1].left(8) : QString());
            item->setFlags(m.inUse(lane) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
        }
    }
}

QString Form27::aimedCellText() const
{
    // editCell_ counts from 0, unlike editLane_, hence the added 1.
    return heat_.model().mLapCell[editLane_][editCell_ + 1].left(8);
}

// True means the key was used: Enter on a current cell aims the correction box. Everything else
// returns false.
bool Form27::splitGridEvent(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || splitGrid_->currentItem() == nullptr)
        return false;
    aimCorrectionBox(splitGrid_->currentRow() + 1, splitGrid_->currentColumn() + 1);
    return true;
}

// Lane and cell count from 1. A target outside the heat or in a lane not in use is ignored, and
// the box stays where it was.
void Form27::aimCorrectionBox(int lane, int cell)
{
    if (lane < 1 || lane > heat_.laneCount() || cell < 1 || cell > heat_.splitCount || !heat_.model().inUse(lane))
        return;
    editLane_ = static_cast<short>(lane);
    editCell_ = static_cast<short>(cell - 1);
    SSTab1->setCurrentIndex(1);
    splitGrid_->setCurrentCell(lane - 1, cell - 1);
    // The cell is scrolled into view before it is measured, since scrolling moves its rectangle.
    splitGrid_->scrollToItem(splitGrid_->currentItem());
    const QRect shown = splitGrid_->visualItemRect(splitGrid_->currentItem());
    // The rectangle is in viewport coordinates, while the box is placed on the tab page, so it is
    // mapped across.
    Text8->setGeometry(QRect(splitGrid_->viewport()->mapTo(tabPage[1], shown.topLeft()), shown.size()));
    Text8->setText(aimedCellText());
    Text8->setEnabled(true);
    Text8->show();
    Text8->raise();
    Text8->setFocus();
}

} // namespace online
