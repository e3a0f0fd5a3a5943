// The keys of the result entry screen: moving through the split cells, goals and reasons,
// confirming entries with Enter, and the function keys.
#include "results/form28.h"

#include "common/form_helpers.h"
#include "platform/ui/message_box.h"
#include "results/form28_print.h"
#include "results/lane_view.h"
#include "results/result_entry.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace results {

namespace {

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

void showInputError(const QString& message)
{
    ui::msgBox(message, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("入力エラー"));
}

} // namespace

void Form28::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F1, [this] { showPage(session_.model.mPage - 1); });
    keys.bind(Qt::Key_F2, [this] { showPage(session_.model.mPage + 1); });
    keys.bind(Qt::Key_F6, [this] { printing_->printHeat(); });
    keys.bind(Qt::Key_F7, [this] { printing_->printEvent(); });
    keys.bind(Qt::Key_F10, [this] { saveAndClose(); });
}

bool Form28::previewKey(QKeyEvent& event, QWidget* target)
{
    if (event.key() == Qt::Key_F9) {
        if (event.modifiers() & Qt::ShiftModifier)
            clearAllTimes();
        else
            leaveWithoutSaving();
        return true;
    }
    for (int lane = 1; lane <= kLanes; ++lane) {
        for (int c = 1; c <= kColumns; ++c)
            if (target == cells_[lane][c])
                return splitKey(event, lane, c);
        if (target == Text1[lane])
            return goalKey(event, lane);
        if (target == Combo1[lane])
            return reasonKey(event, lane);
    }
    return ui::Screen::previewKey(event, target);
}

bool Form28::eventFilter(QObject* watched, QEvent* event)
{
    const bool in = event->type() == QEvent::FocusIn;
    const bool out = event->type() == QEvent::FocusOut;
    if (!in && !out)
        return ui::Screen::eventFilter(watched, event);
    const LaneModel& m = session_.model;
    for (int lane = 1; lane <= kLanes; ++lane) {
        if (watched == Text1[lane]) {
            if (in) {
                mGoalSave = Text1[lane]->text();
                SUB_TextRTrimSelect(Text1[lane]);
            } else {
                SUB_LaneRefresh(2);
            }
        }
        for (int c = 1; c <= kColumns; ++c) {
            QLineEdit* cell = cells_[lane][c];
            if (watched != cell)
                continue;
            if (in)
                SUB_TextRTrimSelect(cell);
            else if (cell->isVisible())
                cell->setText(m.mLapCell[lane][m.mPage * kColumns + c].left(8)); // unconfirmed typing is dropped
        }
    }
    return ui::Screen::eventFilter(watched, event);
}

void Form28::focusSplit(int lane, int column)
{
    cells_[lane][column]->setFocus();
    SUB_TextRTrimSelect(cells_[lane][column]);
}

void Form28::focusGoal(int lane)
{
    mGoalSave = Text1[lane]->text();
    Text1[lane]->setFocus();
    SUB_TextRTrimSelect(Text1[lane]);
}

bool Form28::splitKey(QKeyEvent& event, int lane, int column)
{
    LaneModel& m = session_.model;
    const int cell = m.mPage * kColumns + column;
    QLineEdit* box = cells_[lane][column];
    const int key = event.key();
    if (isEnter(key)) {
        if (confirmSplitCell(lane, column))
            focusSplit(nextSplitLane(m, lane, cell, true), column);
        return true;
    }
    if (key == Qt::Key_Escape) {
        box->setText(kEmptyBoxText);
        return true;
    }
    const auto restore = [&] { box->setText(m.mLapCell[lane][cell].left(8)); };
    switch (key) {
    case Qt::Key_Down:
        restore();
        focusSplit(nextSplitLane(m, lane, cell, true), column);
        return true;
    case Qt::Key_Up:
        restore();
        focusSplit(nextSplitLane(m, lane, cell, false), column);
        return true;
    case Qt::Key_Right:
    case Qt::Key_Left: {
        restore();
        const int next = column + (key == Qt::Key_Right ? 1 : -1);
        if (next >= 1 && next <= kColumns && cells_[lane][next]->isEnabled() && cells_[lane][next]->isVisible())
            focusSplit(lane, next);
        return true;
    }
    default:
        return ui::Screen::previewKey(event, box);
    }
}

bool Form28::goalKey(QKeyEvent& event, int lane)
{
    LaneModel& m = session_.model;
    QLineEdit* box = Text1[lane];
    const int key = event.key();
    if (isEnter(key)) {
        if (confirmGoalBox(lane))
            focusGoal(nextGoalLane(m, lane, true));
        return true;
    }
    if (key == Qt::Key_Escape) {
        box->setText(kEmptyBoxText);
        return true;
    }
    if (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Right) {
        box->setText(mGoalSave);
        if (key == Qt::Key_Right)
            Combo1[lane]->setFocus();
        else
            focusGoal(nextGoalLane(m, lane, key == Qt::Key_Down));
        return true;
    }
    return ui::Screen::previewKey(event, box);
}

bool Form28::confirmSplitCell(int lane, int column)
{
    LaneModel& m = session_.model;
    QLineEdit* box = cells_[lane][column];
    const TimeEntry e = confirmSplit(m, lane, m.mPage * kColumns + column, box->text());
    if (e.outcome != TimeEntry::Outcome::Stored) {
        showInputError(e.message);
        if (lane == 9) // lane 9's cells follow the check's message with one of their own
            ui::msgBox(QStringLiteral("入力形式が正しくありません。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                       QStringLiteral("zu"));
        focusSplit(lane, column); // trailing blanks trimmed, the text selected
        box->setModified(true);   // still the operator's text, not yet taken
        return false;
    }
    box->setText(e.shown);
    return true;
}

bool Form28::confirmGoalBox(int lane)
{
    LaneModel& m = session_.model;
    QLineEdit* box = Text1[lane];
    const TimeEntry e = confirmGoal(m, lane, box->text());
    if (e.outcome == TimeEntry::Outcome::Invalid) {
        if (!box->hasFocus())
            focusGoal(lane); // a box left with its typing: the typing comes back selected
        showInputError(e.message);
        box->setText(mGoalSave);
        SUB_TextRTrimSelect(box);
        return false;
    }
    if (e.outcome == TimeEntry::Outcome::Refused) {
        // A lane with a reason other than open swim takes no goal.
        box->setText(box->hasFocus() ? mGoalSave : QString(8, QLatin1Char(' ')));
    } else {
        box->setText(e.shown);
        if (e.reasonListRefilled)
            fillReasonList(lane, filledReasonList(m.ev.relay()).items);
        SUB_LaneRefresh(2);
    }
    return true;
}

bool Form28::takeTypedTimes()
{
    // Only the box with the focus can hold a split not taken (a cell left shows its stored
    // time again); a goal box left without Enter keeps its text while its lane has no goal.
    for (int lane = 1; lane <= kLanes; ++lane)
        for (int c = 1; c <= kColumns; ++c) {
            QLineEdit* cell = cells_[lane][c];
            if (cell->hasFocus() && cell->isModified() && !confirmSplitCell(lane, c))
                return false;
        }
    for (int lane = 1; lane <= session_.model.mLaneCount; ++lane) {
        QLineEdit* box = Text1[lane];
        if (box->isEnabled() && box->isModified() && !confirmGoalBox(lane))
            return false;
    }
    return true;
}

bool Form28::reasonKey(QKeyEvent& event, int lane)
{
    QComboBox* box = Combo1[lane];
    const int key = event.key();
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && !(event.modifiers() & Qt::AltModifier)) {
        // An arrow only moves the selection; the reason is taken by Enter or a pick from the list.
        const int next = box->currentIndex() + (event.key() == Qt::Key_Down ? 1 : -1);
        if (next >= 0 && next < box->count())
            box->setCurrentIndex(next);
        return true;
    }
    // The list takes no typed text, and its own keys that would pick an item are not passed on
    // (the space bar still drops it down).
    const bool typed = key != Qt::Key_Space && !event.text().isEmpty() && event.text().at(0).isPrint();
    if (typed || key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_PageUp || key == Qt::Key_PageDown)
        return true;
    if (!isEnter(key))
        return ui::Screen::previewKey(event, box);
    LaneModel& m = session_.model;
    reasonPicked(lane, box->currentIndex());
    if (lane < m.mLaneCount && Combo1[lane + 1]->isEnabled()) {
        Combo1[lane + 1]->setFocus();
        return true;
    }
    for (int other = 1; other <= m.mLaneCount; ++other)
        if (Text1[other]->isEnabled()) {
            focusGoal(other);
            break;
        }
    return true;
}

} // namespace results
