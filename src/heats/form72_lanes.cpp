// Form72: the lane grid. The proposal laid into the boxes, and in manual mode each typed
// seat checked against the ranking and the focus moved through the open boxes.
#include "heats/form72.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/form_helpers.h"
#include "platform/ui/message_box.h"
#include "platform/ui/row_look.h"
#include "platform/ui/twips.h"
#include "setup/screen_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace heats {

namespace {

const QString kEmptySeat = QString(5, QLatin1Char(' '));

void setOpen(QWidget* box, QWidget* label, bool open)
{
    for (QWidget* w : {box, label}) {
        w->setEnabled(open);
        ui::showRowInUse(*w, open);
    }
}

} // namespace

void Form72::buildLaneGrid()
{
    using setup::parts::caption;
    Label10[0] = caption(this, QStringLiteral("ｺｰｽ"), 120, 1740, 500);
    caption(this, QStringLiteral("Ａ－決勝（決　勝）"), 700, 1740, 3000);
    caption(this, QStringLiteral("Ｂ－決勝"), 3940, 1740, 3000);
    caption(this, QStringLiteral("補欠リスト"), 7180, 1740, 3000);
    const std::array<QString, 11> digits = {QString(), QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３"),
                                            QStringLiteral("４"), QStringLiteral("５"), QStringLiteral("６"),
                                            QStringLiteral("７"), QStringLiteral("８"), QStringLiteral("９"),
                                            QStringLiteral("１０")};
    // A row as high as its pitch, so that the boxes of one lane never reach into the next;
    // the lane number stands level with its row.
    constexpr int kRowPitch = 320;
    constexpr int kRowHeight = 300;
    for (size_t i = 1; i <= static_cast<size_t>(kMaxLanes); ++i) {
        const int top = 2040 + static_cast<int>(i - 1) * kRowPitch;
        Label10[i] = caption(this, digits[i], 120, top, 500);
        Label10[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        for (int column = 1; column <= 3; ++column) {
            const int left = 700 + (column - 1) * 3240;
            QLineEdit* box = setup::parts::textBox(this, 5, left, top, 640);
            ui::setGeometryTwips(*box, left, top, 640, kRowHeight);
            auto* label = new QLabel(this);
            label->setFrameShape(QFrame::Box);
            ui::setGeometryTwips(*label, left + 680, top, 2480, kRowHeight);
            box->installEventFilter(this);
            (column == 1 ? Text4 : column == 2 ? Text5 : Text6)[i] = box;
            (column == 1 ? Label7 : column == 2 ? Label8 : Label9)[i] = label;
        }
    }
}

QLineEdit* Form72::laneBox(int column, int box) const
{
    if (box < 1 || box > kMaxLanes)
        return nullptr;
    const auto& boxes = column == 1 ? Text4 : column == 2 ? Text5 : Text6;
    return column >= 1 && column <= 3 ? boxes[static_cast<size_t>(box)] : nullptr;
}

QLabel* Form72::laneLabel(int column, int box) const
{
    const auto& labels = column == 1 ? Label7 : column == 2 ? Label8 : Label9;
    return labels[static_cast<size_t>(box)];
}

int Form72::laneColumnOf(QWidget* widget, int& box) const
{
    for (int column = 1; widget && column <= 3; ++column) {
        for (box = 1; box <= kMaxLanes; ++box) {
            if (laneBox(column, box) == widget)
                return column;
        }
    }
    box = 0;
    return 0;
}

void Form72::SUB_LaneBoxClear(int mode)
{
    for (int column = 1; column <= 3; ++column) {
        for (int box = 1; box <= kMaxLanes; ++box) {
            if (mode == 0) {
                laneBox(column, box)->setText(kEmptySeat);
                laneLabel(column, box)->clear();
                setOpen(laneBox(column, box), laneLabel(column, box), false);
            } else {
                laneBox(column, box)->setEnabled(false);
                laneLabel(column, box)->setEnabled(false);
            }
        }
    }
}

// Lays the proposal into the boxes and opens those that may take a seat; returns the
// lowest usable lane of the A final, where manual entry starts.
int Form72::SUB_KesshoHaichiSet()
{
    List1->setEnabled(false);
    composition_ = proposeFinals(rankingRead_.lines, finalLanes_);
    int firstLane = 0;
    int opened = 0;
    for (int lane = 1; lane <= finalLanes_.lanes; ++lane) {
        const bool usable = finalLanes_.usable(lane);
        setOpen(Text4[static_cast<size_t>(lane)], Label7[static_cast<size_t>(lane)], usable);
        setOpen(Text5[static_cast<size_t>(lane)], Label8[static_cast<size_t>(lane)], usable && finalLanes_.bFinal);
        opened += usable ? (finalLanes_.bFinal ? 2 : 1) : 0;
        if (usable && firstLane == 0)
            firstLane = lane;
    }
    for (int place = 1; place <= kMaxReserves; ++place) {
        const bool open = opened < static_cast<int>(rankingRead_.lines.size());
        setOpen(Text6[static_cast<size_t>(place)], Label9[static_cast<size_t>(place)], open);
        opened += open ? 1 : 0;
    }
    for (int column = 1; column <= 3; ++column) {
        for (int box = 1; box <= kMaxLanes; ++box) {
            const RankingLine* line = findRanked(rankingRead_.lines, composition_.at({static_cast<FinalColumn>(column), box}));
            laneBox(column, box)->setText(line ? FNC_BytePadLeft(QString::number(line->number), 5) : kEmptySeat);
            laneLabel(column, box)->setText(line ? seatLabel(*line) : QString());
        }
    }
    return firstLane == 0 ? 1 : firstLane;
}

void Form72::useRanking(RankingRead read)
{
    rankingRead_ = std::move(read);
    Label15->setText(FNC_BytePadLeft(QString::number(rankingRead_.lines.size()), 5));
}

// Back to the lane boxes after the ranking changed: the seating stays as the operator left
// it, each label shows its entrant as now ranked (none when he is no longer ranked).
void Form72::takeRanking(const RankingRead& now)
{
    useRanking(now);
    for (int column = 1; column <= 3; ++column) {
        for (int box = 1; box <= kMaxLanes; ++box) {
            const RankingLine* line = findRanked(rankingRead_.lines, composition_.at({static_cast<FinalColumn>(column), box}));
            laneLabel(column, box)->setText(line ? seatLabel(*line) : QString());
        }
    }
    if (QLineEdit* edit = laneBox(mFocusKind, mFocusIdx)) {
        edit->setFocus();
        SUB_TextSelectAll(edit);
    }
}

// Every seat holds a ranked entrant; a seat whose entrant left the ranking meanwhile is
// refused as a typed one would be.
bool Form72::seatsRanked()
{
    for (int column = 1; column <= 3; ++column) {
        for (int box = 1; box <= kMaxLanes; ++box) {
            const int number = composition_.at({static_cast<FinalColumn>(column), box});
            if (number < 1 || findRanked(rankingRead_.lines, number))
                continue;
            ui::msgBox(QStringLiteral("入力されたコードが不合理です。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                       windowTitle());
            laneBox(column, box)->setFocus();
            SUB_TextSelectAll(laneBox(column, box));
            return false;
        }
    }
    return true;
}

// The check of a typed seat: an empty box is an empty seat; a number must be ranked.
bool Form72::laneChecked(int column, int box)
{
    const int number = FNC_StrToInt(laneBox(column, box)->text());
    const SeatPlace place{static_cast<FinalColumn>(column), box};
    if (number < 1) {
        laneLabel(column, box)->clear();
        composition_.set(place, 0);
        return true;
    }
    const RankingLine* line = findRanked(rankingRead_.lines, number);
    if (!line) {
        ui::msgBox(QStringLiteral("入力されたコードが不合理です。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                   windowTitle());
        return false;
    }
    composition_.set(place, number);
    laneLabel(column, box)->setText(line->name + QLatin1Char(' ') + line->goal + QLatin1Char(' ') + line->tieMark.mid(1, 1));
    return true;
}

void Form72::laneKey(int column, int box, int key)
{
    QLineEdit* edit = laneBox(column, box);
    if (!laneChecked(column, box)) {
        edit->setText(mFocusText);
        SUB_TextRightAlign(edit);
        edit->setFocus();
        SUB_TextSelectAll(edit);
        return;
    }
    QLineEdit* target = nullptr;
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        QLineEdit* side = laneBox(column + (key == Qt::Key_Left ? -1 : 1), box);
        target = side && side->isEnabled() ? side : nullptr;
    } else {
        // The next open box of the column (the previous one for Up), wrapping round.
        const int step = key == Qt::Key_Up ? -1 : 1;
        for (int k = 1; k <= kMaxLanes && !target; ++k) {
            const int candidate = (box - 1 + step * k + 10 * kMaxLanes) % kMaxLanes + 1;
            if (laneBox(column, candidate)->isEnabled())
                target = laneBox(column, candidate);
        }
    }
    if (!target)
        return;
    SUB_TextRightAlign(edit);
    target->setFocus();
    SUB_TextSelectAll(target);
}

// F5 and F10 come while the focus stays in a box: its number is taken over, after the same
// check as leaving the box, so no unranked number reaches the heat sheets.
bool Form72::takeOverFocusedBox()
{
    QLineEdit* edit = laneBox(mFocusKind, mFocusIdx);
    if (!edit || !edit->isEnabled())
        return true;
    SUB_TextRightAlign(edit);
    if (laneChecked(mFocusKind, mFocusIdx))
        return true;
    edit->setText(mFocusText);
    SUB_TextRightAlign(edit);
    edit->setFocus();
    return false;
}

} // namespace heats
