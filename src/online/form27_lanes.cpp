// Form27: drawing the lanes, the online mode, frames, reasons and the event ranking.
#include "online/form27.h"

#include "common/byte_text.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "online/event_ranking.h"
#include "online/frame_take.h"
#include "online/lane_reason.h"
#include "online/online_save.h"
#include "online/placing_list.h"
#include "platform/ui/message_box.h"
#include "platform/ui/row_look.h"
#include "results/reasons.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTimer>

namespace online {

QString Form27::panelText() const
{
    return SSPanel1->text();
}

// Carries the lane model and heat_.view into the controls. Mode 1 also rewrites the name and
// information boxes from the lane text; any other value, such as the 2 passed after a frame or a
// chosen reason, leaves those two as they are.
void Form27::SUB_LaneDisplay(int mode)
{
    const results::LaneModel& m = heat_.model();
    const QStringList reasons = results::reasonItems(m.ev.relay());
    const QString laneOrder = FNC_ByteLeft(swgene::gSysd[34].toString(), kLanes);
    for (int lane = 1; lane <= kLanes; ++lane) {
        const bool shown = lane <= heat_.laneCount();
        const std::initializer_list<QWidget*> row{txtName[lane], Combo1[lane], txtInfo[lane], Label24[lane], Label22[lane],
                                                  Label20[lane], Text1[lane],  Label27[lane], Label23[lane], Label21[lane]};
        Label17[lane]->setVisible(shown);
        Label31[lane]->setVisible(shown);
        for (QWidget* w : row)
            w->setVisible(shown);
        if (!shown)
            continue;
        const bool used = m.inUse(lane);
        SUB_LaneEnable(lane, used);
        if (!used)
            continue;
        const LaneView& v = heat_.view[lane];
        if (mode == 1) {
            txtName[lane]->setText(FNC_ByteMid(m.mLaneText[lane], 1, 12));
            txtInfo[lane]->setText(FNC_ByteMid(m.mLaneText[lane], 13, 58));
        }
        // While combo1Dropped_ is set no lane's combo is refilled or moved, so a frame arriving
        // meanwhile does not change a list the operator has open.
        if (!combo1Dropped_) {
            QStringList items = reasons;
            if (!v.comboMark.isEmpty())
                items << v.comboMark;
            // Refilled only when the count or the last item differs, which is where a record mark
            // comes and goes. With n reasons the mark stands at index n, the index showMarkItem
            // puts in comboIndex.
            if (Combo1[lane]->count() != items.size() || Combo1[lane]->itemText(items.size() - 1) != items.last()) {
                Combo1[lane]->clear();
                Combo1[lane]->addItems(items);
            }
            Combo1[lane]->setCurrentIndex(v.comboIndex < items.size() ? v.comboIndex : 0);
        }
        drawLaneTimes(lane, results::holdsTime(m.mGoal[lane]) ? m.mGoal[lane].left(8) : results::kEmptyBoxText);
        Label24[lane]->setText(v.distance);
        Label22[lane]->setText(v.place);
        // With no counter text yet, the distance of the lane's next touch is shown: lapNo 1 and a
        // lapLength of 50 give 50 m.
        Label23[lane]->setText(v.counter.isEmpty() ? metresText(v.lapNo * heat_.lapLength) + QLatin1Char('m') : v.counter);
        Label27[lane]->setText(QLatin1Char(' ') + laneOrder.mid(lane - 1, 1));
        {
            // setValue would otherwise signal a change as if the operator had moved the slider.
            const QSignalBlocker quiet(Slider1[lane]);
            Slider1[lane]->setValue(v.slider);
        }
        SUB_LaneColorSet(lane, v.red);
    }
    showSplitCells();
    List1->clear();
    List1->addItems(heat_.placing);
}

void Form27::SUB_LaneEnable(int lane, bool inUse)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtName[lane], txtInfo[lane], Label24[lane], Label22[lane], Text1[lane],
                                                      Label20[lane], Label21[lane], Label23[lane], Label27[lane], Combo1[lane]}) {
        w->setEnabled(inUse);
        ui::showRowInUse(*w, inUse);
    }
    Check1[lane]->setEnabled(inUse && heat_.splitCount >= 1);
    Slider1[lane]->setEnabled(inUse && Check1[lane]->isChecked());
}

void Form27::SUB_LaneColorSet(int lane, bool leader)
{
    // The leader's texts in red; the others in the colour their kind of control has by default.
    for (QWidget* w : std::initializer_list<QWidget*>{txtName[lane], txtInfo[lane], Label24[lane], Label22[lane],
                                                      Label20[lane], Label21[lane], Label23[lane], Label27[lane]}) {
        // The application's palette gives the normal colour, while the control's own palette is
        // copied so that its other roles survive. The disabled group keeps the normal colour even
        // for the leader.
        const QPalette normal = QApplication::palette(w);
        QPalette palette = w->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, w->foregroundRole(),
                             leader && group != QPalette::Disabled ? QColor(Qt::red) : normal.color(group, w->foregroundRole()));
        w->setPalette(palette);
    }
    // The lane numbers white on red.
    const QString colour = leader ? QStringLiteral("color: white; background: red;") : QString();
    Label17[lane]->setStyleSheet(colour);
    Label31[lane]->setStyleSheet(colour);
}

// Fills the goal box and the two last-time labels. A lane with a reason gets eight blanks in all
// three, whatever times the model holds for it.
void Form27::drawLaneTimes(int lane, const QString& goal)
{
    const results::LaneModel& m = heat_.model();
    const LaneView& v = heat_.view[lane];
    const QString blank8(8, QLatin1Char(' '));
    if (hasReason(heat_, lane)) {
        // The box and the labels share no setText, but both classes have a text property.
        for (QWidget* w : {static_cast<QWidget*>(Text1[lane]), static_cast<QWidget*>(Label20[lane]), static_cast<QWidget*>(Label21[lane])})
            w->setProperty("text", blank8);
        return;
    }
    const bool atGoal = v.distance.trimmed().isEmpty() || v.distance == QStringLiteral("Goal");
    // lapNo is the cell the next touch will write, so the last time lies one before it: lapNo 3
    // reads cell 2. The lower bound keeps the index from going negative.
    const QString lastTime = atGoal ? goal : m.mLapCell[lane][std::max(v.lapNo - 1, 0)].left(8);
    Text1[lane]->setText(goal);
    Label20[lane]->setText(lastTime);
    Label21[lane]->setText(lastTime);
}

void Form27::SUB_OnlineModeSet(bool online)
{
    // A screen that left its removed heat takes no more frames and asks nothing on a tick.
    if (online && heat_.removedElsewhere)
        return;
    mode_.panelCaption = SSPanel1->text();
    mode_.set(online);
    SSPanel1->setText(mode_.panelCaption);
    SSPanel1->setStyleSheet(online ? QStringLiteral("background: rgb(255,255,192);") : QStringLiteral("background: rgb(128,255,255);"));
    // The alive mark disappears into the button face; the next blink shows it yellow.
    alive_.yellow = false;
    showAliveMark();
    if (online) {
        linkHint_->clear();
        Timer1->start();
        Timer2->start();
    } else {
        Timer1->stop();
        Timer2->stop();
    }
}

// Takes one frame and redraws the lanes whatever came of it. False comes only from a frame to be
// given again; a refused frame is reported and counts as taken, so the caller is not told to
// repeat it.
bool Form27::takeFrame(const QString& frame)
{
    // laneEnabled stays unset: the redraw below enables a lane that came alive, since it reads the
    // model's in-use flag.
    FrameHooks hooks;
    hooks.goOffline = [this] { SUB_OnlineModeSet(false); };
    hooks.saveLane = [this](int lane) { SUB_OnlineResultSave(heat_, lane, lane, windowTitle()); };
    hooks.rankEvent = [this] { SUB_EventRankingList(); };
    bool taken = true;
    try {
        taken = SUB_TimingFrameTake(heat_, frame, hooks);
    } catch (const FrameRefused&) {
        ui::msgBox(QStringLiteral("受信したデータを取り込めませんでした。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, windowTitle());
    }
    SUB_LaneDisplay(2);
    return taken;
}

void Form27::chooseReason(int lane, int index)
{
    // Cleared first, or the redraw below would skip the combos.
    combo1Dropped_ = false;
    SUB_LaneJiyuSet(heat_, lane, static_cast<short>(index), windowTitle());
    SUB_LaneDisplay(2);
    SSTab1->setFocus();
}

// Rebuilds the ranking list with the online mode off, so that neither timer runs during the
// database work. It ends online after a success even if the screen was offline before, unless the
// heat was removed elsewhere.
void Form27::SUB_EventRankingList()
{
    SUB_OnlineModeSet(false);
    List2->clear();
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("記録データ")));
    const bool rebuilt = proc.run([this] { List2->addItems(eventRankingLines(*swgene::gDB, currentRankingEvent())); });
    if (List2->count() > 0)
        List2->setCurrentRow(0);
    // After a failure the screen stays offline until the next operation goes online.
    if (rebuilt)
        SUB_OnlineModeSet(true);
}

} // namespace online
