/*
 * Shows the calculated events one at a time and stores corrected subtotals. The constructor copies
 * the hand-over into the combo box and LBL_TRANS; the first showing lists the line in LBL_TRANS,
 * and a choice in the combo box goes through the same listEvent. That fills event_ and rows_, from
 * which the grid is painted, grid row n being rows_[n - 1]. A click on a subtotal loads the number
 * box, and Command5_Click stores its value for the active row.
 */
#include "points/swpc02.h"

#include "common/byte_text.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/sjis/width_conversion.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/spread_grid.h"
#include "points/check_list_handover.h"
#include "points/point_options.h"
#include "points/point_targets.h"
#include "points/swpc01.h"
#include "points/target_code.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace points {

namespace {
const QString kLoadHint = QStringLiteral("表示選択コンボボックスで表示競技を切り替えます");
const QString kSubtotalHint = QStringLiteral("ポイント小計を編集できます（０．０～９９９９．９）");
const QString kOtherHint = QStringLiteral("終了ボタンを押して計算範囲選択画面に戻ります");
const QString kFieldHint = QStringLiteral("０．０～９９９９．９");
} // namespace

SWPC02::SWPC02(QWidget* calculation) : ui::Screen(calculation)
{
    setWindowTitle(calculationTitle());
    Label1 = new QLabel(this);
    Label1->setStyleSheet(QStringLiteral("background: white"));
    Label2 = new QLabel(this);
    Label2->setStyleSheet(QStringLiteral("color: blue"));
    CBX_EVT = new QComboBox(this);
    LBL_TRANS = new QLabel(this);
    LBL_TRANS->hide();
    VSS = new ui::SpreadGrid(4, this);
    const QStringList headings{QStringLiteral("対象コード"), QStringLiteral("計算対象名"), QStringLiteral("小計"),
                               QStringLiteral("総計")};
    for (int c = 1; c <= 4; ++c)
        VSS->setText(0, c, headings[c - 1]);
    // Cells are not edited in place; a new value goes through IMNsubp and the question in
    // Command5_Click.
    VSS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    IMNsubp = new ui::NumberBox(9999.9, 1, this);
    IMNsubp->installEventFilter(this);
    Command5 = new QPushButton(QStringLiteral("修正(F5)"), this);
    Command10 = new QPushButton(QStringLiteral("終了(F10)"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("表示選択"), this), 1, 0);
    layout->addWidget(CBX_EVT, 1, 1, 1, 2);
    layout->addWidget(Command10, 1, 3);
    layout->addWidget(VSS, 2, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("小計："), this), 3, 1);
    layout->addWidget(IMNsubp, 3, 2);
    layout->addWidget(Command5, 3, 3);
    layout->addWidget(Label2, 4, 0, 1, 4);
    setFixedSizeTwips(7455, 6840);

    // Load: the meet name, the hint, the correction not offered until a subtotal is chosen.
    Label1->setText(大会名取得());
    Label2->setText(kLoadHint);
    Command5->setEnabled(false);
    const CheckListHandOver& handOver = checkListHandOver();
    // The event number is kept as the item's data, where Command5_Click reads it back.
    for (const CheckListItem& item : handOver.events)
        CBX_EVT->addItem(item.text, item.event);
    LBL_TRANS->setText(handOver.transLabel);
    // Lists nothing yet, since activated fires only on the operator's choice. Index -1, for an
    // empty hand-over, makes CBX_EVT_Click and Command5_Click return at once.
    CBX_EVT->setCurrentIndex(handOver.events.empty() ? -1 : handOver.listIndex);

    ui::connect(CBX_EVT, &QComboBox::activated, this, [this] { CBX_EVT_Click(); });
    // The signal counts from 0 and VSS_Click from 1: the first row's subtotal arrives as (0, 2)
    // and is passed on as column 3, row 1.
    ui::connect(VSS, &QTableWidget::cellClicked, this, [this](int row, int column) { VSS_Click(column + 1, row + 1); });
    ui::connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    ui::connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    setWayOut([this] { Command10_Click(); });
}

void SWPC02::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F5, [this] {
        // The key does not pass through the button, so the button's state has to be tested here.
        if (Command5->isEnabled())
            Command5_Click();
    });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
    keys.bind(Qt::Key_Escape, [this] { Command10_Click(); });
}

void SWPC02::showEvent(QShowEvent* event)
{
    ui::Screen::showEvent(event);
    activate();
}

bool SWPC02::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == IMNsubp && event->type() == QEvent::FocusIn)
        Label2->setText(kFieldHint);
    return ui::Screen::eventFilter(watched, event);
}

void SWPC02::activate()
{
    if (LBL_TRANS->text().isEmpty())
        return;
    listEvent(LBL_TRANS->text());
    // Emptied so that a later showing does not go back to the event handed over and drop the one
    // chosen since.
    LBL_TRANS->clear();
}

void SWPC02::listEvent(const QString& line)
{
    event_ = readCheckListLine(line);
    // Without divisions the class counts as 0 whatever the line says; the listing and the stored
    // correction both use this value.
    if (!swgene::gSysd[1].toBool())
        event_.classNo = 0;
    ui::setHourglass(true);
    const std::optional<std::vector<QString>> rows = SUB_CheckList_Make(event_);
    // A failed build empties rows_ although the grid still shows the former event. Command5_Click
    // then finds every row out of range, so nothing is stored under the wrong event.
    rows_ = rows.value_or(std::vector<QString>{});
    // A failed build leaves the grid as it was until the next list.
    if (rows)
        SUB_CheckList_Show();
    VSS->setText(0, 4, checkListTotalHeading(sysdShort(44, 1), event_.sex));
    ui::resetPointer();
}

void SWPC02::CBX_EVT_Click()
{
    if (CBX_EVT->currentIndex() < 0)
        return;
    // The item text is the complete check list line, from which listEvent reads the event's
    // fields.
    listEvent(CBX_EVT->currentText());
}

void SWPC02::SUB_CheckList_Show()
{
    const short unit = sysdShort(43, 1);
    // A unit without a heading of its own keeps the headings in place.
    if (!unitCodeHeading(unit).isEmpty()) {
        VSS->setText(0, 1, unitCodeHeading(unit));
        VSS->setText(0, 2, unitNameHeading(unit));
    }
    VSS->setMaxRows(static_cast<int>(rows_.size()));
    for (size_t i = 0; i < rows_.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        // Rows are fixed-width records counted in bytes from 1: code 1 to 20, name 21 to 40,
        // subtotal 41 to 46, total 47 to 52. A change of these widths must be made wherever the
        // records are built or altered too.
        VSS->setText(row, 1, FNC_ByteMid(rows_[i], 1, 20));
        VSS->setText(row, 2, FNC_ByteMid(rows_[i], 21, 20));
        VSS->setText(row, 3, FNC_ByteMid(rows_[i], 41, 6));
        VSS->setText(row, 4, FNC_ByteMid(rows_[i], 47, 6));
    }
}

void SWPC02::VSS_Click(int column, int row)
{
    // A click outside the subtotal column withdraws the correction, so F5 does nothing until a
    // subtotal is picked again.
    if (column != 3) {
        Command5->setEnabled(false);
        Label2->setText(kOtherHint);
        return;
    }
    Command5->setEnabled(true);
    VSS->setCurrentCell(row - 1, 2);
    nSelRow = row;
    IMNsubp->setValueText(VSS->text(row, 3).trimmed());
    Label2->setText(kSubtotalHint);
}

void SWPC02::Command5_Click()
{
    const int row = VSS->activeRow();
    if (row < 1 || row > static_cast<int>(rows_.size()) || CBX_EVT->currentIndex() < 0)
        return;
    const int event = CBX_EVT->currentData().toInt();
    const QString target = FNC_ByteMid(VSS->text(row, 1), 1, 20);
    // Padded on the left to the six bytes of the subtotal field: 12.5 gets two blanks in front,
    // 9999.9 fills it.
    const QString typed = FNC_BytePadLeft(IMNsubp->valueText().trimmed(), 6);
    const QString question = QStringLiteral("対象コード 【") + sjis::toFullWidth(target.trimmed()) + QStringLiteral("】 の小計を ") +
                             sjis::toFullWidth(typed.trimmed()) + QStringLiteral(" に更新します。よろしいですか？");
    if (ui::msgBox(question, ui::MsgButtons::YesNo, ui::MsgIcon::Question, calculationTitle()) != ui::MsgAnswer::Yes)
        return;
    ui::setHourglass(true);
    // The grid is repainted from rows_, not from the number box, and only after the correction is
    // stored.
    if (storeCorrection(event, event_.classNo, event_.sex, target, typed, rows_[static_cast<size_t>(row - 1)]))
        SUB_CheckList_Show();
    ui::resetPointer();
}

void SWPC02::Command10_Click()
{
    if (ended_)
        return;
    // Set before unloading, so that a second call from button, key or way out neither unloads
    // again nor reports the end twice.
    ended_ = true;
    unload();
    // With no parent, or one of another class, nobody is told.
    if (auto* calculation = qobject_cast<SWPC01*>(parentWidget()))
        calculation->checkListEnded();
}

} // namespace points
