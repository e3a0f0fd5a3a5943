/*
 * Keeps a grid of events and runs the point calculation on the rows the operator picks, by number
 * range or by selection. Grid row n stands for rows_[n - 1], so the grid and rows_ are refreshed
 * together. Command5_Click gets the rows from chosenRows, asks once, calculates them one after
 * another and collects their lines in the shared hand-over. It then opens the check list, whose
 * end comes back through checkListEnded and lists the events anew.
 */
#include "points/swpc01.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/quiet_refresh.h"
#include "common/settings_cache.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/sjis/width_conversion.h"
#include "platform/ui/activation_watch.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/spread_grid.h"
#include "points/calculation_run.h"
#include "points/check_list_handover.h"
#include "points/event_grid.h"
#include "points/event_calculation.h"
#include "points/target_code.h"
#include "shell/screen_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace points {

namespace {
const QString kHint = QStringLiteral("計算範囲を選択し実行ボタンをクリックします");
const QString kRangeMessage = QStringLiteral("範囲を指定してください。");
} // namespace

SWPC01::SWPC01(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(calculationTitle());
    Label1 = new QLabel(this);
    Label1->setStyleSheet(QStringLiteral("background: white"));
    Label2 = new QLabel(this);
    Label2->setStyleSheet(QStringLiteral("color: blue"));
    Check1 = new QCheckBox(QStringLiteral("競技No.入力"), this);
    IMNsta = new ui::NumberBox(99999, 0, this);
    IMNend = new ui::NumberBox(99999, 0, this);
    Combo1 = new QComboBox(this);
    Combo1->hide();
    SPRD_EVT = new ui::SpreadGrid(8, this);
    Command5 = new QPushButton(QStringLiteral("実行(F5)"), this);
    Command10 = new QPushButton(QStringLiteral("終了(F10)"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 6);
    layout->addWidget(Check1, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("開始"), this), 1, 1);
    layout->addWidget(IMNsta, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("終了"), this), 1, 3);
    layout->addWidget(IMNend, 1, 4);
    layout->addWidget(SPRD_EVT, 2, 0, 1, 6);
    layout->addWidget(Command5, 3, 4);
    layout->addWidget(Command10, 3, 5);
    layout->addWidget(Label2, 4, 0, 1, 6);
    resize(760, 520);

    ui::connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    ui::connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    ui::connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    setWayOut([this] { Command10_Click(); });

    // The order of the next calls matters: the headings need the division setting, and the listing
    // is given Combo1, which has to be filled by then.
    Ｓｙｓｄ取得(1);
    SUB_KeisanPointComboSet();
    setEventGridHeaders(*SPRD_EVT, swgene::gSysd[1].toBool());
    // Called by hand so that the number boxes start disabled, in step with the unticked box.
    Check1_Click();
    // Listed with the rest of the opening's reads; the first activation finds it done.
    SUB_KeisanKyogiListSet();
    activations_ = new ui::ActivationWatch(*this);
    activations_->takeActivation();
    ui::runOnEveryActivation(*this, [this] {
        common::refreshMeetName(*Label1);
        showHint();
        // The operator's return (from another window, not a message box closing over this
        // one) shows the marks as they now stand, or keeps the list when it cannot be read.
        if (activations_->takeActivation())
            relistQuietly();
    });
}

void SWPC01::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
    keys.bind(Qt::Key_Escape, [this] { Command10_Click(); });
}

void SWPC01::showHint() { Label2->setText(kHint); }

void SWPC01::activate()
{
    common::refreshMeetName(*Label1);
    showHint();
    SUB_KeisanKyogiListSet();
}

void SWPC01::SUB_KeisanPointComboSet() { fillPointSystemChoices(Combo1); }

namespace {
// Given to the reported and to the quiet listing alike, so that both fill the class column the
// same way.
QString classColumn(const EventRow& row) { return row.classText; }
} // namespace

// Replaces rows_ along with the grid. A grid listed without its rows_ would make the run calculate
// other events than the ones shown.
void SWPC01::SUB_KeisanKyogiListSet() { rows_ = listEventsIntoGrid(*SPRD_EVT, Combo1, calculationTitle(), classColumn); }

void SWPC01::relistQuietly()
{
    // Without a result rows_ stays as it is and so still matches the grid.
    if (std::optional<std::vector<EventRow>> rows = relistEventsIntoGrid(*SPRD_EVT, Combo1, calculationTitle(), classColumn))
        rows_ = std::move(*rows);
}

void SWPC01::Check1_Click()
{
    numberMode_ = Check1->isChecked();
    IMNsta->setEnabled(numberMode_);
    IMNend->setEnabled(numberMode_);
    // Leaving the number mode empties both boxes, so an old range does not return when the mode is
    // switched on again.
    if (!numberMode_) {
        IMNsta->clear();
        IMNend->clear();
    }
}

// The grid rows the run works on, in grid order; nothing after the range message.
std::optional<std::vector<int>> SWPC01::chosenRows()
{
    std::vector<int> chosen;
    if (numberMode_) {
        int start = FNC_StrToInt(IMNsta->valueText());
        int end = FNC_StrToInt(IMNend->valueText());
        if (start < 1 || end < 0) {
            ui::msgBox(kRangeMessage, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, calculationTitle());
            return std::nullopt;
        }
        // Numbers typed the wrong way round are accepted: 12 and 5 become 5 to 12.
        if (start > end)
            std::swap(start, end);
        // The range takes only rows that have a mark. A range that meets none gives an empty list,
        // not nullopt, so no range message appears and the caller goes on with nothing to
        // calculate. Index 0 is pushed as grid row 1.
        for (size_t i = 0; i < rows_.size(); ++i)
            if (!rows_[i].mark.isEmpty() && rows_[i].event >= start && rows_[i].event <= end)
                chosen.push_back(static_cast<int>(i) + 1);
        return chosen;
    }
    // Selected rows are taken whether or not they have a mark; here an empty choice does bring the
    // range message.
    chosen = SPRD_EVT->selectedRowNumbers();
    if (!chosen.empty())
        return chosen;
    ui::msgBox(kRangeMessage, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, calculationTitle());
    return std::nullopt;
}

void SWPC01::Command5_Click()
{
    ui::setHourglass(true);
    const std::optional<std::vector<int>> chosen = chosenRows();
    if (!chosen) {
        ui::resetPointer();
        return;
    }
    CheckListHandOver& handOver = checkListHandOver();
    // Not named again below: it lives until this function returns, and so spans the question, the
    // loop and the opening of the check list.
    CalculationRun run;
    bool asked = false;
    for (int gridRow : *chosen) {
        const EventRow& row = rows_[static_cast<size_t>(gridRow - 1)];
        // Skipped before the question is asked, so a choice made up only of such rows never asks
        // it.
        if (row.event < 1 || row.event > 999)
            continue;
        SPRD_EVT->setActiveRow(gridRow);
        if (!asked) {
            asked = true;
            ui::resetPointer();
            if (ui::msgBox(QStringLiteral("計算を実行します。よろしいですか？"), ui::MsgButtons::YesNo, ui::MsgIcon::Question,
                           calculationTitle()) != ui::MsgAnswer::Yes)
                return;
            // Emptied only after a Yes; a refusal leaves the earlier hand-over untouched.
            handOver.clear();
        }
        Label2->setText(QStringLiteral("計算中・・・"));
        Label2->repaint();
        // The system number is the first two bytes of the grid's third column, so a cell starting
        // with 12 gives 12. A row that yields 0 is neither calculated nor handed over.
        const int system = FNC_StrToInt(FNC_ByteMid(SPRD_EVT->text(gridRow, 3), 1, 2));
        if (system == 0)
            continue;
        const bool division = swgene::gSysd[1].toBool();
        const QString line = checkListLine(row, division);
        ui::setHourglass(true);
        Label2->setText(QStringLiteral("現在計算中　競技Ｎｏ．") + sjis::toFullWidth(QString::number(row.event)));
        // The arguments are cut from the end of the line. For a line ending in 2107 the third
        // argument is 1, the fourth is 2 and the last is 7. The trim lets a one-digit number
        // padded with a blank convert as well.
        SUB_PointAutoCalc(static_cast<short>(row.event), static_cast<short>(system), line.right(3).left(1).toShort(),
                          line.right(4).left(1).toShort(), static_cast<short>(line.right(2).trimmed().toInt()));
        // The event number goes along with the line because the check list needs it later to store
        // a correction.
        handOver.add(line, row.event);
        ui::resetPointer();
        showHint();
    }
    // No row got as far as the question, so the hand-over may still hold earlier lines; the check
    // list must not show those.
    if (!asked)
        handOver.clear();
    ui::resetPointer();
    // The check list of the corrections work takes over when it is there; without it the
    // screen goes on as after the check list has closed.
    if (!shell::openScreen(checkListScreen(), this))
        checkListEnded();
}

void SWPC01::checkListEnded()
{
    Check1->setChecked(false);
    // setChecked does not emit clicked, so the handler is called directly to disable and empty the
    // range boxes.
    Check1_Click();
    activate();
}

void SWPC01::Command10_Click() { unload(); }

} // namespace points
