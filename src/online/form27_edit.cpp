// Form27: the operator's corrections: goal boxes, the correction box, reason combos, the
// lap-counter sliders, the false start and the tab control.
#include "online/form27.h"

#include "common/form_helpers.h"
#include "common/swgene.h"
#include "online/lane_reason.h"
#include "online/placing_list.h"
#include "platform/ui/focus_selection.h"
#include "platform/ui/message_box.h"
#include "results/lane_model.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>

namespace online {

namespace {

// Gives 0 for anything but a key press, which equals none of the keys tested, so focus events and
// key releases fall through the comparisons.
int keyOf(QEvent* event)
{
    return event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
}

} // namespace

// Lanes start at 1, so 0 can mean "not a goal box"; the null in slot 0 is never compared.
int Form27::goalLaneOf(const QObject* box) const
{
    for (int lane = 1; lane <= kLanes; ++lane)
        if (Text1[lane] == box)
            return lane;
    return 0;
}

int Form27::comboLaneOf(const QObject* box) const
{
    for (int lane = 1; lane <= kLanes; ++lane)
        if (Combo1[lane] == box)
            return lane;
    return 0;
}

// What enterGoal() and enterCorrection() return is not needed here: on Enter they have already
// dealt with the text and the focus. Only takeTypedTime() passes it on.
bool Form27::fieldEntered(QWidget* field)
{
    if (field == Text8) {
        enterCorrection();
        return false;
    }
    if (const int combo = comboLaneOf(field); combo != 0) {
        chooseReasonByEnter(combo);
        return false;
    }
    const int lane = goalLaneOf(field);
    if (lane == 0)
        return ui::Screen::fieldEntered(field);
    enterGoal(lane);
    return false;
}

// True means a saving key may go on, which includes a lane whose reason takes no goal: the old
// text is put back and nothing is left to correct. Only a refused text in a lane without a reason
// gives false.
bool Form27::enterGoal(int lane)
{
    if (typeGoal(heat_, lane, Text1[lane]->text(), windowTitle())) {
        SUB_LaneDisplay(2);
        rankingStale_ = true;
        SSTab1->setFocus();
        return true;
    }
    Text1[lane]->setText(editOldText_);
    if (hasReason(heat_, lane)) {
        SSTab1->setFocus(); // a lane with a reason takes no goal, without a word
        return true;
    }
    SUB_TextRTrimSelect(Text1[lane]);
    return false;
}

// editCell_ is the cell before the split, so cell 0 writes split 1. A refusal raises
// correctionRefused_, which correctionBoxEvent() uses up at the next loss of focus.
bool Form27::enterCorrection()
{
    const auto shown = correctSplit(heat_, editLane_, editCell_ + 1, Text8->text(), windowTitle());
    if (!shown) {
        correctionRefused_ = true;
        ui::selectWholeText(*Text8);
        return false;
    }
    Text8->setText(*shown);
    SUB_LaneDisplay(2);
    // Back to the grid, where the next cell can be aimed at; the box leaves as it loses the focus.
    splitGrid_->setFocus();
    return true;
}

// isModified() tells the operator's typing from text set by the program, since setText() clears
// it. Only the box with the focus is looked at; with nothing typed the answer is true and the key
// goes on.
bool Form27::takeTypedTime()
{
    if (Text8->hasFocus() && Text8->isModified())
        return enterCorrection();
    for (int lane = 1; lane <= heat_.laneCount(); ++lane)
        if (Text1[lane]->hasFocus() && Text1[lane]->isModified())
            return enterGoal(lane);
    return true;
}

// A box handler that returns true swallows the event, so the widget itself never sees that key.
// Focus events are passed on, because the widgets need them too.
bool Form27::eventFilter(QObject* watched, QEvent* event)
{
    if (const int lane = goalLaneOf(watched); lane != 0 && goalBoxEvent(lane, event))
        return true;
    if (watched == Text8 && correctionBoxEvent(event))
        return true;
    if (watched == splitGrid_ && splitGridEvent(event))
        return true;
    if (comboLaneOf(watched) != 0 && event->type() == QEvent::FocusIn)
        SUB_OnlineModeSet(false);
    if (comboLaneOf(watched) != 0 && event->type() == QEvent::FocusOut) {
        // Leaving a reason list marks the ranking stale even if no new reason was chosen.
        rankingStale_ = true;
        SUB_OnlineModeSet(true);
    }
    if (watched == SSTab1 && event->type() == QEvent::FocusIn) {
        if (rankingStale_)
            SUB_EventRankingList();
        rankingStale_ = false;
    }
    return ui::Screen::eventFilter(watched, event);
}

// The position in the list is passed on as the reason itself, so the order of the items matters.
// Focus then moves down for quick entry: in a heat of 8 lanes, lane 3 leads to lane 4 if that list
// is enabled, and lane 8 to the tab control.
void Form27::chooseReasonByEnter(int lane)
{
    // Cleared before the redraw, because the drawing leaves the reason lists alone while this is
    // set.
    combo1Dropped_ = false;
    SUB_LaneJiyuSet(heat_, lane, static_cast<short>(Combo1[lane]->currentIndex()), windowTitle());
    SUB_LaneDisplay(2);
    if (lane < heat_.laneCount() && Combo1[lane + 1]->isEnabled())
        Combo1[lane + 1]->setFocus();
    else
        SSTab1->setFocus();
}

void Form27::showEvent(QShowEvent* event)
{
    ui::Screen::showEvent(event);
    // After F9 the chooser opens the next heat, which starts with the swimmer introduction.
    if (swgene::gAutoNextFlg) {
        introduce();
        // Cleared once used, so showing the same screen again does not repeat the introduction.
        swgene::gAutoNextFlg = false;
    }
}

// A click on the bare form takes the focus out of an edit box, and the box's FocusOut then puts
// the screen back online.
void Form27::mousePressEvent(QMouseEvent* event)
{
    SSTab1->setFocus();
    ui::Screen::mousePressEvent(event);
}

bool Form27::goalBoxEvent(int lane, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Kept before anything is typed: a refused goal and the arrow keys both go back to this
        // text.
        editOldText_ = Text1[lane]->text();
        SUB_OnlineModeSet(false);
        SUB_TextRTrimSelect(Text1[lane]);
    } else if (event->type() == QEvent::FocusOut) {
        SUB_LaneDisplay(2);
        SUB_OnlineModeSet(true);
    } else if (keyOf(event) == Qt::Key_Escape) {
        Text1[lane]->setText(results::kEmptyBoxText); // stored only on Enter
        return true;
    } else if (keyOf(event) == Qt::Key_Down || keyOf(event) == Qt::Key_Up) {
        // Leaving by an arrow drops what was typed and not entered.
        Text1[lane]->setText(editOldText_);
        // The next goal box fills this again with its own text when it gets the focus.
        editOldText_.clear();
        // Only the direct neighbour is tried. Up from lane 1 gives 0, outside the heat, and a
        // disabled neighbour is not skipped over; both lead to the tab control.
        const int next = keyOf(event) == Qt::Key_Down ? lane + 1 : lane - 1;
        const bool inRound = next >= 1 && next <= heat_.laneCount();
        if (inRound && Text1[next]->isEnabled())
            Text1[next]->setFocus();
        else
            SSTab1->setFocus();
        return true;
    }
    return false;
}

// The screen is offline for as long as the box is in use. Leaving it normally empties, disables
// and hides it before going online again.
bool Form27::correctionBoxEvent(QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        SUB_OnlineModeSet(false);
        SUB_TextRTrimSelect(Text8);
    } else if (event->type() == QEvent::FocusOut) {
        if (correctionRefused_) { // the box stays for the time to be put right
            // Holds for one loss of focus only. Returning here keeps the box visible and the
            // screen offline; the next time the box closes as usual.
            correctionRefused_ = false;
            return false;
        }
        Text8->clear();
        Text8->setEnabled(false);
        Text8->hide();
        SUB_OnlineModeSet(true);
    } else if (keyOf(event) == Qt::Key_Escape) {
        Text8->setText(results::kEmptyBoxText);
        return true;
    } else if (keyOf(event) == Qt::Key_Down || keyOf(event) == Qt::Key_Up) {
        // Unlike in a goal box, the arrows do not move to another lane; they only undo the typing.
        Text8->setText(aimedCellText());
        return true;
    }
    return false;
}

// Position 0 is the first lap. With a lap length of 50, position 2 gives (2 + 1) * 50 = 150 metres
// and lap 3. Only this lane's counter label is rewritten, without a full redraw.
void Form27::sliderMoved(int lane, int value)
{
    SUB_OnlineModeSet(false);
    LaneView& v = heat_.view[lane];
    v.slider = value;
    v.counter = metresText((value + 1) * heat_.lapLength) + QLatin1Char('m');
    v.lapNo = static_cast<short>(value + 1);
    Label23[lane]->setText(v.counter);
    SSTab1->setFocus();
    SUB_OnlineModeSet(true);
}

// Puts the counters back to the start after the operator agrees. Answering No changes nothing, but
// the screen goes back online either way.
void Form27::falseStart()
{
    SUB_OnlineModeSet(false);
    if (ui::msgBox(QStringLiteral("フライング処理を行います。"), ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, windowTitle())
        != ui::MsgAnswer::No) {
        for (int lane = 1; lane <= kLanes; ++lane) {
            // The same state sliderMoved() gives for position 0: one lap length and lap 1. All
            // kLanes are reset, whatever the heat's lane count.
            LaneView& v = heat_.view[lane];
            v.slider = 0;
            v.counter = metresText(heat_.lapLength) + QLatin1Char('m');
            v.distance = QString(5, QLatin1Char(' '));
            v.lapNo = 1;
        }
        // Done before the redraw, so the lanes are drawn from the cleared placing.
        SUB_RankingClear(heat_);
        SUB_LaneDisplay(2);
    }
    SUB_OnlineModeSet(true);
}

} // namespace online
