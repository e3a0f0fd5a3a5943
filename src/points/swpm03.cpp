/*
 * Assigns point systems to events in a grid and stores the whole list on leaving. Constructing the
 * screen loads the settings, fills the choices and lists the events, keeping the listed rows in
 * listed_. Applying a choice changes only the grid's cells. Command10_Click() then pairs each grid
 * row with the listed row at the same position and passes both states to the save, so the grid's
 * order must not change in between.
 */
#include "points/swpm03.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/meet_name_line.h"
#include "common/settings_cache.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/spread_grid.h"
#include "points/event_grid.h"
#include "points/point_assignment.h"
#include "points/programme_set_print.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

namespace points {

namespace {
// Stands in grid column 2 for a calculated event; the save turns it into a flag by exact
// comparison.
const QString kCalculated = QStringLiteral("●");
} // namespace

SWPM03::SWPM03(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(assignmentTitle());
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    Label2->setStyleSheet(QStringLiteral("color: blue"));
    Combo1 = new QComboBox(this);
    SPRD_EVT = new ui::SpreadGrid(8, this);
    Option1[0] = new QRadioButton(QStringLiteral("全競技印刷"), this);
    Option1[1] = new QRadioButton(QStringLiteral("対象競技のみ印刷"), this);
    Command4 = new QPushButton(QStringLiteral("印刷(F4)"), this);
    Command5 = new QPushButton(QStringLiteral("適用(F5)"), this);
    Command9 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ(F9)"), this);
    Command10 = new QPushButton(QStringLiteral("終了(F10)"), this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("使用得点選択"), this), 1, 0);
    layout->addWidget(Combo1, 1, 1, 1, 3);
    layout->addWidget(SPRD_EVT, 2, 0, 1, 4);
    layout->addWidget(Option1[0], 3, 0);
    layout->addWidget(Option1[1], 3, 1);
    layout->addWidget(Command4, 4, 0);
    layout->addWidget(Command5, 4, 1);
    layout->addWidget(Command9, 4, 2);
    layout->addWidget(Command10, 4, 3);
    layout->addWidget(Label2, 5, 0, 1, 4);
    resize(760, 520);
    ui::connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    ui::connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    ui::connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    ui::connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    setWayOut([this] { Command10_Click(); });

    // The settings come first, because slot 1 of the cache decides the headers and whether class
    // names are listed.
    Ｓｙｓｄ取得(1);
    // Filled before the events are listed, since the listing is handed this box as well.
    SUB_PointComboSet();
    setEventGridHeaders(*SPRD_EVT, swgene::gSysd[1].toBool());
    SUB_KyogiPointListSet();
    Option1[0]->setChecked(true);
    CrystalReport1.setParentWidget(this);
    common::showMeetNameOnEveryActivation(*this, *Label1, Label2,
                                          QStringLiteral("競技を選択しポイント体系を決定して適用ボタンをクリックします"));
}

void SWPM03::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F4, [this] { Command4_Click(); });
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F9, [this] { Command9_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

void SWPM03::SUB_PointComboSet() { fillPointSystemChoices(Combo1); }

void SWPM03::SUB_KyogiPointListSet()
{
    const bool division = swgene::gSysd[1].toBool();
    // The class name is looked up only when the division setting is on; otherwise the callback
    // gives an empty text.
    listed_ = listEventsIntoGrid(*SPRD_EVT, Combo1, assignmentTitle(),
                       [division](const EventRow& row) { return division ? クラス名取得(row.classNo) : QString(); });
}

void SWPM03::Command4_Click()
{
    Command4->setEnabled(false);
    // 0 prints all events, 1 only the target ones. The grid is not passed, so assignments not yet
    // stored do not reach the print through this call.
    SUB_ProgramSetPrint(CrystalReport1, Option1[0]->isChecked() ? 0 : 1);
    Command4->setEnabled(true);
}

void SWPM03::Command5_Click()
{
    // Cut to 12 bytes, the width of the system column, so that it can be compared with the cell.
    // The first two characters are the system number.
    const QString chosen = FNC_ByteMid(Combo1->currentText(), 1, 12);
    for (int row : SPRD_EVT->selectedRowNumbers()) {
        const int event = FNC_StrToInt(SPRD_EVT->text(row, 1));
        // Selected rows without an event number from 1 to 999 are passed over.
        if (event < 1 || event > 999)
            continue;
        // Must be compared before column 3 is overwritten below.
        const bool changed = chosen != SPRD_EVT->text(row, 3);
        // A choice without a number of at least 1 takes the assignment away: system and mark are
        // both blanked.
        if (FNC_StrToInt(chosen.left(2)) < 1) {
            SPRD_EVT->setText(row, 3, QString(12, QLatin1Char(' ')));
            SPRD_EVT->setText(row, 2, QStringLiteral("  "));
        } else {
            SPRD_EVT->setText(row, 3, chosen);
            // Only a real change resets the mark. A calculated event on system 03 that gets 05
            // turns to ○ and is saved as not calculated; given 03 again with the same text, it
            // keeps its ●.
            if (changed)
                SPRD_EVT->setText(row, 2, QStringLiteral("○"));
        }
    }
}

void SWPM03::Command9_Click()
{
    // Asked each time, without checking whether the grid was changed.
    if (ui::msgBox(QStringLiteral("データが変更されている可能性があります。保存せずに終了しますか？"), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Question, assignmentTitle()) == ui::MsgAnswer::Yes)
        unload();
}

void SWPM03::Command10_Click()
{
    std::vector<Assignment> assignments;
    for (int row = 1; row <= SPRD_EVT->maxRows(); ++row) {
        // Takes the event number from column 1, the system from the first two bytes of column 3
        // and the calculated flag from column 2.
        Assignment a{FNC_StrToInt(SPRD_EVT->text(row, 1)), FNC_StrToInt(FNC_ByteMid(SPRD_EVT->text(row, 3), 1, 2)),
                     SPRD_EVT->text(row, 2) == kCalculated};
        // The state at listing time travels with the current one. Grid rows beyond listed_ have no
        // such state and keep the defaults of Assignment.
        if (row <= static_cast<int>(listed_.size())) {
            const EventRow& listed = listed_[static_cast<size_t>(row - 1)];
            a.listedSystem = listed.systemNumber;
            a.listedCalculated = listed.mark == kCalculated;
        }
        assignments.push_back(a);
    }
    // A failed save keeps the screen and its grid, so that nothing typed is lost.
    std::vector<int> gone;
    // Fills gone with the numbers of events that another terminal has deleted meanwhile.
    if (!SUB_PointSetToroku(assignments, gone))
        return;
    // Deleted events are only reported: the save has succeeded, and the screen closes after the
    // message.
    if (!gone.empty()) {
        QStringList numbers;
        for (int event : gone)
            numbers << QString::number(event);
        ui::msgBox(QStringLiteral("競技No.%1は他の端末で削除されました。").arg(numbers.join(QStringLiteral("、"))),
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, assignmentTitle());
    }
    unload();
}

} // namespace points
