// The typing side of the relay heat sheet: the focus, keys and leaving checks of the lane
// boxes and leg boxes, the confirmation of changed legs, the automatic swimmer search and
// the picks from the search list.
#include "heats/form23.h"

#include "common/byte_text.h"
#include "common/db_error.h"
#include "common/form_helpers.h"
#include "heats/heat_sheet_lane_check.h"
#include "heats/heat_sheet_lines.h"
#include "heats/heat_sheet_search.h"
#include "heats/sheet_box.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>

namespace heats {

namespace {

// Callers ask for this text only when the look-up did not return 1: code 2 gives the wrong-sex
// wording, and any other code the not-registered one. The arg call fills the literal alone, before
// the typed text is joined on, so a percent sign in that text is left as it is.
QString relayRefusal(int found, const QString& text, const QString& who)
{
    return text + (found == 2 ? QStringLiteral("：指定の%1の性別が違います。") : QStringLiteral("：指定の%1は登録されていません。")).arg(who);
}

} // namespace

// Gives 0 for a widget that is not a leg box. The search starts at 1 because slot 0 of Text1 stays
// null: laneLeft passes the focus widget, which may be null too, and must not match that slot.
int Form23::legBoxIndex(const QObject* watched) const
{
    for (int j = 1; j <= 4; ++j)
        if (Text1[static_cast<std::size_t>(j)] == watched)
            return j;
    return 0;
}

// Does nothing while the leg boxes are disabled, as laneFocused leaves them for the reserve box.
void Form23::focusLeg(int j)
{
    if (Text1[static_cast<std::size_t>(j)]->isEnabled())
        Text1[static_cast<std::size_t>(j)]->setFocus();
}

bool Form23::eventFilter(QObject* watched, QEvent* event)
{
    const int lane = laneBoxIndex(watched);
    const int leg = legBoxIndex(watched);
    if (event->type() == QEvent::FocusIn) {
        if (lane > 0)
            laneFocused(lane);
        else if (leg > 0)
            legFocused(leg);
        else if (watched == Text7)
            searchFocused();
    }
    // Focus-in is only observed here; each event still goes to the base class, which decides
    // whether it is consumed.
    return HeatSheetScreen::eventFilter(watched, event);
}

void Form23::laneFocused(int i)
{
    // Asked only when the focus comes from a leg box, the check box is ticked and a leg number was
    // taken since the lane was entered. Any answer but Yes returns to leg 1 before mCurLane
    // changes, so the legs on screen still belong to the old lane.
    if (mFocusKind == 2 && Check1->isChecked() && mLegsChanged
        && ui::msgBox(QStringLiteral("よろしいですか？"), ui::MsgButtons::YesNo, ui::MsgIcon::Question, dberr::appTitle())
               != ui::MsgAnswer::Yes) {
        // Makes the leaving checks set off by this forced move return early; legFocused clears it
        // again.
        mLegGuard = true;
        focusLeg(1);
        return;
    }
    if (mCurLane != 0 && mCurLane != i)
        markLine(Label6[static_cast<std::size_t>(mCurLane)], false);
    markLine(Label6[static_cast<std::size_t>(i)], true);
    // Kept as the text that Esc brings back and that laneLeft compares with.
    mOldLaneText = Text6[static_cast<std::size_t>(i)]->text();
    mFocusKind = 1;
    mCurLane = i;
    mLegsChanged = false;
    // The reserve box has no legs, so the four leg boxes are emptied and locked; entering a lane
    // box unlocks them and shows that lane's legs.
    const bool reserve = i == kReserveBox;
    for (int j = 1; j <= 4; ++j) {
        Text1[static_cast<std::size_t>(j)]->setEnabled(!reserve);
        markLine(Label10[static_cast<std::size_t>(j)], false);
        if (reserve) {
            Text1[static_cast<std::size_t>(j)]->clear();
            Label10[static_cast<std::size_t>(j)]->clear();
        }
    }
    if (reserve) {
        showHint(QStringLiteral("チーム番号を入力して下さい。（オーダー登録はできません）"));
    } else {
        SUB_RelayLegsShow();
        showHint(QStringLiteral("チーム番号を入力して下さい。"));
    }
    selectTrimmedText(*Text6[static_cast<std::size_t>(i)]);
}

// Runs in three steps: the number is reformatted, then looked up under the guard, and then the
// swimmer search starts if the focus went on to a leg box.
void Form23::laneLeft(int i)
{
    QLineEdit* box = Text6[static_cast<std::size_t>(i)];
    box->setText(laneNumberText(box->text()));
    // The text is already reformatted here, but no look-up is made when the focus went to Command9
    // or while another leaving check is still running.
    if (QApplication::focusWidget() == static_cast<QWidget*>(Command9) || mLaneGuard || mLegGuard)
        return;
    {
        // Messages shown during the check can move the focus and call this again; the guard stops
        // that and is restored at the end of the block.
        const QScopedValueRollback guard(mLaneGuard, true);
        // An empty result accepts the number; other text is the refusal to show.
        const auto teamRefusal = [this, i](const QString& typed) {
            const int found = FNC_RelayTeamShow(i);
            return found == 1 ? QString() : relayRefusal(found, typed, QStringLiteral("チーム"));
        };
        if (numberTaken(box, mOldLaneText, teamRefusal)) {
            const int finding = FNC_RelayTimeSet(i);
            if (finding != 0)
                tell(entryFindingText(static_cast<EntryFinding>(finding)), ui::MsgIcon::Information);
            if (i == kReserveBox)
                keepReserveInList();
        }
    }
    // mAutoSearch is tested before the call because calling an empty std::function throws. The
    // search text is the team part of the lane's line, its first 30 bytes, counted in bytes rather
    // than characters.
    if (legBoxIndex(QApplication::focusWidget()) > 0 && mAutoSearch && mAutoSearch()) {
        Text7->setText(FNC_ByteMid(Label6[static_cast<std::size_t>(i)]->text(), 1, 30).trimmed());
        mSearchItem = kSearchAffiliation;
        runSearch(mSearchItem, true, mLookups->affiliationChoice());
    }
}

void Form23::legFocused(int j)
{
    if (mCurLeg != 0 && mCurLeg != j)
        markLine(Label10[static_cast<std::size_t>(mCurLeg)], false);
    markLine(Label10[static_cast<std::size_t>(j)], true);
    showHint(QStringLiteral("選手番号を入力して下さい。"));
    mOldLegText = Text1[static_cast<std::size_t>(j)]->text();
    mFocusKind = 2;
    mCurLeg = j;
    // Ends the guard that laneFocused set when the changed legs were not confirmed, so that the
    // next leaving is checked normally.
    mLegGuard = false;
    selectTrimmedText(*Text1[static_cast<std::size_t>(j)]);
}

void Form23::legLeft(int j)
{
    QLineEdit* box = Text1[static_cast<std::size_t>(j)];
    box->setText(laneNumberText(box->text()));
    if (QApplication::focusWidget() == static_cast<QWidget*>(Command9) || mLaneGuard || mLegGuard)
        return;
    {
        const QScopedValueRollback guard(mLegGuard, true);
        // mLegsChanged is set inside the callback, so leaving a box without a look-up does not
        // bring up the confirmation in laneFocused.
        numberTaken(box, mOldLegText, [this, j](const QString& typed) {
            mLegsChanged = true;
            const int found = FNC_RelayLegShow(j);
            return found == 1 ? QString() : relayRefusal(found, typed, QStringLiteral("選手"));
        });
        // Written after numberTaken, so mLegs holds whatever text that left in the box. A blank
        // box is stored as an empty string, not as padding, and the reserve box has no entry.
        if (mCurLane >= 1 && mCurLane <= 10)
            mLegs[static_cast<std::size_t>(mCurLane)][static_cast<std::size_t>(j)] = box->text().trimmed().isEmpty() ? QString() : laneNumberText(box->text());
    }
    SUB_RelaySchoolSet();
}

// True means the key is used up. Enter on a filled lane goes down into its legs, while an empty
// lane or the reserve box passes straight to the next box.
bool Form23::laneKey(int i, QKeyEvent& event)
{
    QLineEdit* box = Text6[static_cast<std::size_t>(i)];
    std::optional<int> next;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (i != kReserveBox && !box->text().trimmed().isEmpty()) {
            focusLeg(1);
            return true;
        }
        next = boxAfterEnter(i, mLaneCount, mReservesShown);
        break;
    case Qt::Key_Down: next = boxAfterDown(i, mLaneCount); break;
    case Qt::Key_Up: next = boxAfterUp(i, mLaneCount); break;
    case Qt::Key_Escape: box->setText(boxTextAfterEsc(box->text(), mOldLaneText)); return true;
    default: return numKeySwallowed(box, event, 1, 29999);
    }
    // With no box to go to, the focus stays where it is, yet the key still counts as handled.
    if (next)
        Text6[static_cast<std::size_t>(*next)]->setFocus();
    return true;
}

bool Form23::legKey(int j, QKeyEvent& event)
{
    QLineEdit* box = Text1[static_cast<std::size_t>(j)];
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter runs through legs 1 to 4 and then on to the box after the current lane. Down in
        // leg 4 and Up in leg 1 are swallowed without a move.
        if (j == 4)
            Text6[static_cast<std::size_t>(boxAfterEnter(mCurLane, mLaneCount, mReservesShown))]->setFocus();
        else
            focusLeg(j + 1);
        return true;
    case Qt::Key_Down:
        if (j < 4)
            focusLeg(j + 1);
        return true;
    case Qt::Key_Up:
        if (j > 1)
            focusLeg(j - 1);
        return true;
    case Qt::Key_Escape: box->setText(boxTextAfterEsc(box->text(), mOldLegText)); return true;
    default: return numKeySwallowed(box, event, 1, 29999);
    }
}

bool Form23::previewKey(QKeyEvent& event, QWidget* target)
{
    if (const int i = laneBoxIndex(target); i > 0 && laneKey(i, event))
        return true;
    if (const int j = legBoxIndex(target); j > 0 && legKey(j, event))
        return true;
    if (target == Text7 && (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)) {
        searchEntered(true, mLookups->affiliationChoice());
        return true;
    }
    return HeatSheetScreen::previewKey(event, target);
}

// Clicking the check box takes the focus away, so it is handed back to the lane or leg box that
// had it last.
void Form23::checkClicked()
{
    if (mFocusKind == 1 && mCurLane >= 1)
        Text6[static_cast<std::size_t>(mCurLane)]->setFocus();
    else if (mFocusKind == 2 && mCurLeg >= 1)
        focusLeg(mCurLeg);
}

void Form23::searchPicked()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item || !item->isSelected())
        return;
    // The kind of the last search decides where a line may go: team lines only into a lane box,
    // other lines only into a leg box. A pick that does not fit the last focused box is dropped.
    const bool teamLines = mSearchItem == kSearchTeamName || mSearchItem == kSearchTeamKana;
    const QString number = searchLineNumber(item->text());
    List1->clearSelection();
    if (teamLines && mFocusKind == 1 && mCurLane >= 1) {
        Text6[static_cast<std::size_t>(mCurLane)]->setText(number);
        if (FNC_RelayTeamShow(mCurLane) == 1)
            FNC_RelayTimeSet(mCurLane);
        // Coming back through the focus makes laneFocused remember the picked number as the old
        // text, so Esc returns to the pick and not to what stood there before.
        Text6[static_cast<std::size_t>(mCurLane)]->setFocus();
    } else if (!teamLines && mFocusKind == 2 && mCurLeg >= 1) {
        Text1[static_cast<std::size_t>(mCurLeg)]->setText(number);
        FNC_RelayLegShow(mCurLeg);
        focusLeg(mCurLeg);
    }
}

} // namespace heats
