/*
 * Builds and runs the entry screen of one heat. A load fills session_ and draws the lanes from its
 * model; entries change that model, and SUB_LaneRefresh and SUB_PageShow draw it again, so the
 * boxes hold nothing of their own except typing not yet confirmed. Closing and printing first take
 * that typing into the model with takeTypedTimes, and only then does saveHeat write it. loaded_
 * guards both: it is set by a successful load and cleared when the heat is lost, after which
 * closing stores nothing. Lanes and columns count from 1, pages from 0.
 */
#include "results/form28.h"

#include "common/byte_text.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/swgene.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/row_look.h"
#include "platform/ui/text_box.h"
#include "results/form28_print.h"
#include "results/heat_open.h"
#include "results/heat_save.h"
#include "results/lane_view.h"
#include "results/reasons.h"
#include "results/record_tables.h"
#include "results/result_entry.h"
#include "shell/click_label.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace results {

namespace {

// Positions in pixels of the twip layout (15 twips a pixel).
constexpr int rowTop(int lane) { return 40 + (lane - 1) * 16; }
// Column 3 starts at 136 + 2 * 56 = 248; a cell is 54 wide, which leaves a gap of 2 before the
// next.
constexpr int columnLeft(int column) { return 136 + (column - 1) * 56; }

// A lane's reason list, telling the screen when it is dropped down.
class ReasonCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Runs before the list opens, so mComboDrop is already -1 when the pick from that list
    // arrives.
    std::function<void()> onDropDown;
    void showPopup() override
    {
        if (onDropDown)
            onDropDown();
        QComboBox::showPopup();
    }
};

QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

Form28::Form28(QWidget* parent)
    : ui::Screen(parent)
{
    setWindowTitle(kEntryScreenTitle);
    setFixedSizeTwips(11400, 5400);
    // Enter confirms an entry and chooses the next lane in the screen's own key handling, so the
    // general move to the next field has to be off.
    setEnterMovesToNextField(false);
    move(16, 95);
    (new QLabel(QStringLiteral("ｺｰｽ"), this))->setGeometry(4, 24, 30, 16);
    Label2 = new QLabel(this);
    Label2->setGeometry(40, 24, 90, 16);
    for (int c = 1; c <= kColumns; ++c) {
        Label3[c] = new QLabel(this);
        Label3[c]->setGeometry(columnLeft(c), 24, 54, 16);
        Label3[c]->hide();
    }
    (new QLabel(QStringLiteral("Goal"), this))->setGeometry(592, 24, 60, 16);
    (new QLabel(QStringLiteral("事由"), this))->setGeometry(656, 24, 60, 16);
    (new QLabel(QStringLiteral("ｺｰｽ"), this))->setGeometry(728, 24, 30, 16);
    // Rows are built for all kLanes lanes once; load then shows only those up to the heat's
    // mLaneCount.
    for (int lane = 1; lane <= kLanes; ++lane)
        buildLaneRow(lane);
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setGeometry(136, rowTop(11) + 4, 449, 16);
    HScroll1->hide();
    ui::connect(HScroll1, &QScrollBar::valueChanged, this, [this](int page) { showPage(page); });
    List3 = new QListWidget(this);
    List3->setGeometry(136, rowTop(12) + 8, 449, 80);
    List3->setFocusPolicy(Qt::NoFocus);
    for (int key = 1; key <= 10; ++key) {
        buttons_[key] = new QPushButton(QStringLiteral("F%1").arg(key), this);
        buttons_[key]->setGeometry(4 + (key - 1) * 76, 334, 72, 24);
        // A click must not take the focus: a split cell that loses it drops its unconfirmed
        // typing, and takeTypedTimes looks for a split only in the focused cell.
        buttons_[key]->setFocusPolicy(Qt::NoFocus);
        buttons_[key]->setAutoDefault(false);
    }
    ui::connect(buttons_[1], &QPushButton::clicked, this, [this] { showPage(session_.model.mPage - 1); });
    ui::connect(buttons_[2], &QPushButton::clicked, this, [this] { showPage(session_.model.mPage + 1); });
    ui::connect(buttons_[9], &QPushButton::clicked, this, &Form28::leaveWithoutSaving);
    ui::connect(buttons_[10], &QPushButton::clicked, this, &Form28::saveAndClose);
    setWayOut([this] { saveAndClose(); });
    // The order matters: typed times must reach the model before saveHeat writes it, and a refused
    // time stops the save.
    printing_ = std::make_unique<ResultPrinting>(*this, *buttons_[6], *buttons_[7],
                                                 [this] { return loaded_ && takeTypedTimes() && saveHeat(); });
    ui::connect(buttons_[6], &QPushButton::clicked, this, [this] { printing_->printHeat(); });
    ui::connect(buttons_[7], &QPushButton::clicked, this, [this] { printing_->printEvent(); });
}

Form28::~Form28() = default;

void Form28::buildLaneRow(int lane)
{
    const int top = rowTop(lane);
    auto* left = new shell::ClickLabel(QString::number(lane).rightJustified(4, QLatin1Char(' ')), this);
    left->setGeometry(4, top, 30, 16);
    auto* right = new shell::ClickLabel(QString::number(lane).rightJustified(4, QLatin1Char(' ')), this);
    right->setGeometry(728, top, 30, 16);
    for (auto* label : {left, right})
        ui::connect(label, &shell::ClickLabel::clicked, this, [this, lane] { openLaneByHand(lane); });
    Label17[lane] = left;
    Label31[lane] = right;
    Label26[lane] = new QLabel(this);
    Label26[lane]->setGeometry(40, top, 94, 16);
    for (int c = 1; c <= kColumns; ++c) {
        auto* cell = new QLineEdit(this);
        ui::keepFieldText(cell, sjis::TextLimit::characters(8));
        cell->setGeometry(columnLeft(c), top, 54, 16);
        cell->hide();
        // The filter sees the focus come and go: it selects the text on entry and restores the
        // stored time on leaving.
        cell->installEventFilter(this);
        cells_[lane][c] = cell;
    }
    Text1[lane] = new QLineEdit(this);
    ui::keepFieldText(Text1[lane], {});
    Text1[lane]->setGeometry(592, top, 60, 16);
    Text1[lane]->installEventFilter(this);
    auto* reasons = new ReasonCombo(this);
    reasons->setGeometry(656, top, 72, 16);
    reasons->onDropDown = [this] { mComboDrop = -1; };
    ui::connect(reasons, &QComboBox::activated, this, [this, lane](int position) {
        if (mComboDrop != -1)
            return; // a selection moved without the list dropped down is no choice
        reasonPicked(lane, position);
        focusGoal(lane);
    });
    Combo1[lane] = reasons;
}

// Refills the list only when its items differ, since clearing a combo box also loses its current
// selection. After a refill the caller has to set the position again, as SUB_LaneRefresh does.
void Form28::fillReasonList(int lane, const QStringList& items)
{
    QComboBox* box = Combo1[lane];
    if (itemsOf(box) != items) {
        box->clear();
        box->addItems(items);
    }
}

void Form28::reasonPicked(int lane, int position)
{
    // Reset before the refresh, because SUB_LaneRefresh skips the reason lists while this is -1
    // and the new reason would not be shown.
    mComboDrop = 0;
    if (applyReason(session_.model, lane, position))
        SUB_LaneRefresh(2);
}

bool Form28::load()
{
    // On failure nothing below runs, and loaded_ stays false so that saveAndClose only closes.
    loaded_ = openHeatForEntry(session_, swgene::gDB, currentHeatEvent());
    if (!loaded_)
        return false;
    const LaneModel& m = session_.model;
    Label2->setText(m.ev.relay() ? QStringLiteral("チーム名") : QStringLiteral("選手名　"));
    for (int lane = 1; lane <= kLanes; ++lane) {
        const bool shown = lane <= m.mLaneCount;
        for (QWidget* w : std::initializer_list<QWidget*>{Label17[lane], Label31[lane], Label26[lane], Text1[lane], Combo1[lane]}) {
            w->setVisible(shown);
            w->setEnabled(shown);
        }
        // Every lane gets the full list first, because the refresh below passes the items and
        // position of each list to laneView.
        Combo1[lane]->clear();
        Combo1[lane]->addItems(filledReasonList(m.ev.relay()).items);
    }
    buttons_[1]->setText(m.mSplitCount > kColumns ? QStringLiteral("前頁") : QStringLiteral("F1"));
    buttons_[2]->setText(m.mSplitCount > kColumns ? QStringLiteral("次頁") : QStringLiteral("F2"));
    buttons_[1]->setEnabled(m.mSplitCount > kColumns);
    buttons_[2]->setEnabled(m.mSplitCount > kColumns);
    for (int key : {3, 4, 5, 8})
        buttons_[key]->setEnabled(false);
    printing_->reset();
    buttons_[9]->setText(QStringLiteral("ｷｬﾝｾﾙ"));
    buttons_[10]->setText(QStringLiteral("終了"));
    HScroll1->setVisible(m.mSplitCount > kColumns);
    HScroll1->setRange(0, m.mPageCount - 1);
    List3->clear();
    List3->addItems(recordListLines(m.mRecord, m.ev.classNo));
    SUB_LaneRefresh(1);
    swgene::gKyogiSetFlg = 1;
    return true;
}

// Redraws the lanes in use from the model, then the current page of splits. Mode 1 also rewrites
// the names; mode 2 leaves them, which is enough after a change of times or reasons.
void Form28::SUB_LaneRefresh(int mode)
{
    const LaneModel& m = session_.model;
    for (int lane = 1; lane <= m.mLaneCount; ++lane) {
        const LaneView v = laneView(m, lane, {itemsOf(Combo1[lane]), Combo1[lane]->currentIndex()});
        for (QWidget* w : std::initializer_list<QWidget*>{Label26[lane], Text1[lane], Combo1[lane]}) {
            w->setEnabled(v.enabled);
            ui::showRowInUse(*w, v.enabled);
        }
        // Only the look of the row is set here; whether a cell is enabled or visible is decided in
        // SUB_PageShow.
        for (int c = 1; c <= kColumns; ++c)
            ui::showRowInUse(*cells_[lane][c], v.enabled);
        if (!v.enabled)
            continue;
        if (mode == 1)
            Label26[lane]->setText(FNC_ByteMidChar(m.mLaneText[lane], 1, 12).trimmed());
        // Without a goal text from the view the box is left alone, so typing not yet confirmed
        // survives a redraw. Code that wants such a box empty has to clear it itself.
        if (v.goalText)
            Text1[lane]->setText(*v.goalText);
        // A dropped list must keep its items and position, or the operator's pick could land on
        // another reason.
        if (mComboDrop == -1)
            continue;
        fillReasonList(lane, v.reasonItems);
        Combo1[lane]->setCurrentIndex(v.reasonPosition);
    }
    SUB_PageShow(m.mPage);
}

void Form28::SUB_PageShow(int page)
{
    const PageView v = pageView(session_.model, page);
    for (int c = 1; c <= kColumns; ++c) {
        Label3[c]->setText(v.header[c]);
        Label3[c]->setVisible(!v.header[c].isEmpty());
        // Runs over all kLanes lanes, not just those in use, so cells left over from a heat with
        // more lanes follow the view too.
        for (int lane = 1; lane <= kLanes; ++lane) {
            const CellView& cv = v.cells[lane][c];
            cells_[lane][c]->setVisible(cv.visible);
            cells_[lane][c]->setEnabled(cv.enabled);
            // Setting the text also clears the modified mark of the box, so takeTypedTimes does
            // not take a redrawn time for typing.
            cells_[lane][c]->setText(cv.text);
        }
    }
}

void Form28::showPage(int page)
{
    LaneModel& m = session_.model;
    // F1 on page 0 asks for page -1 and is ignored here, as is F2 on the last page.
    if (page < 0 || page >= m.mPageCount)
        return;
    m.mPage = static_cast<short>(page);
    // Moving the bar signals valueChanged, which calls showPage again with the same page. That
    // second call finds the bar already there, so no further signal follows.
    HScroll1->setValue(page);
    SUB_PageShow(page);
}

bool Form28::saveAndClose()
{
    // Typed results are never dropped: the screen stays open when a lane was not stored. A
    // screen whose heat could not be loaded holds nothing to store.
    if (loaded_ && (!takeTypedTimes() || !saveHeat()))
        return false;
    unload();
    return true;
}

bool Form28::heatLostToAReopen()
{
    // A loaded heat whose recordset is no longer open is the sign of the loss; a screen that never
    // loaded one is not reported.
    if (!loaded_ || session_.mRsKiroku.isOpen())
        return false;
    DbProcedure proc(windowTitle());
    // Nothing is read here: the move is made for the error it raises on the closed recordset.
    proc.run([&] { session_.mRsKiroku.moveFirst(); }); // says why (3420)
    // With this off, a later saveAndClose goes straight to unload instead of trying the save
    // again.
    loaded_ = false;
    return true;
}

bool Form28::saveHeat()
{
    if (heatLostToAReopen()) {
        // A meet closed and opened again beside the screen (a transfer, an import) has taken the
        // heat it loaded: nothing typed can be stored through it, and the screen leaves, as when
        // the heat itself has gone. Nothing is written into the meet opened again.
        unload();
        return false;
    }
    SaveCheck check;
    const bool saved = SUB_KirokuKakuno(session_, 1, session_.model.mLaneCount, windowTitle(), &check);
    if (check.heatGone) {
        // Told by the save: the screen leaves, for nothing typed on it can be stored.
        loaded_ = false;
        unload();
        return false;
    }
    // Lanes that took what another terminal stored are shown afresh, as a load shows them.
    for (int lane : check.takenLanes())
        Text1[lane]->clear();
    // Mode 1 brings the names up to date as well. The taken lanes were emptied above because a
    // lane without a goal text would otherwise keep its old typing.
    SUB_LaneRefresh(1);
    return saved;
}

void Form28::leaveWithoutSaving()
{
    if (ui::msgBox(QStringLiteral("結果を保存せず終了しますか？"), ui::MsgButtons::YesNo, ui::MsgIcon::Question, windowTitle())
        == ui::MsgAnswer::Yes)
        unload();
}

// Blanks the times of all lanes on all pages, not just the page shown. Only the model changes: the
// stored heat keeps its times until the next save, and reasons are not touched here.
void Form28::clearAllTimes()
{
    if (ui::msgBox(QStringLiteral("全コースのラップ・ゴールを削除しますか？"), ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation,
                   windowTitle())
        != ui::MsgAnswer::Yes)
        return;
    LaneModel& m = session_.model;
    for (int lane = 1; lane <= kLanes; ++lane) {
        m.mChukan[lane] = m.mGoal[lane] = kBlank9;
        for (int k = 1; k <= kCells; ++k)
            m.mLapCell[lane][k] = kBlank9;
        // The refresh may leave a box without a goal alone, so its text has to be emptied here.
        Text1[lane]->setText(QString()); // emptied by the screen, not typed
    }
    SUB_LaneRefresh(2);
}

void Form28::openLaneByHand(int lane)
{
    if (!openEmptyLane(session_.model, lane))
        return;
    // The refresh comes first because it enables the boxes of the opened lane, and a disabled box
    // cannot take the focus.
    SUB_LaneRefresh(2);
    Text1[lane]->setText(kEmptyBoxText);
    focusGoal(lane);
}

} // namespace results
