// Form72: the keys and the focus of its boxes: Enter and the arrows in the event boxes and
// the lane boxes, the digit filters, the hints and the checks when a box is left.
#include "heats/form72.h"

#include "common/conversion.h"
#include "common/form_helpers.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace heats {

namespace {

const std::array<QString, 4> kBoxHints = {QString(), QStringLiteral("予選の競技No.を入力。"),
                                          QStringLiteral("Ｂ決勝の競技No.を入力。"),
                                          QStringLiteral("Ａ決勝または決勝の競技No.を入力。")};

} // namespace

// Returning true consumes the key. The base class is asked first; what it leaves is handled by the
// box that has the focus, and keys for other widgets pass on unchanged.
bool Form72::previewKey(QKeyEvent& event, QWidget* target)
{
    if (ui::Screen::previewKey(event, target))
        return true;
    const int key = event.key();
    for (int i = 1; i <= 3; ++i) {
        if (target != Text1[static_cast<size_t>(i)])
            continue;
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Set before the call because nextBox counts on from it.
            mKyogiIdx = i;
            eventEntered(i);
            return true;
        }
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            SUB_TextRightAlign(Text1[static_cast<size_t>(i)]);
            const int to = key == Qt::Key_Up ? i - 1 : i + 1;
            // Unlike Enter, the arrows do not wrap: Up in box 1 and Down in box 3 stay where they
            // are, yet the key is still consumed.
            if (to >= 1 && to <= 3)
                Text1[static_cast<size_t>(to)]->setFocus();
            return true;
        }
        // Only digits and backspace reach the box; other keys do nothing there.
        const bool typesDigit = !event.text().isEmpty() && event.text().at(0).isDigit();
        // Tab and Backtab are let through as well, so that the focus can leave the box by
        // keyboard. Numbers are limited to 1 to 999, the three places of the box.
        return numKeySwallowed(Text1[static_cast<size_t>(i)], event, 1, 999) || (key != Qt::Key_Backspace && key != Qt::Key_Tab && key != Qt::Key_Backtab && !typesDigit);
    }
    int box = 0;
    if (const int column = laneColumnOf(target, box)) {
        // Columns 1 to 3 are the A final, the B final and the reserves. Left in the first and
        // Right in the last have no neighbour, so they are not treated as moves and go on to the
        // digit filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up || key == Qt::Key_Down
            || (key == Qt::Key_Right && column < 3) || (key == Qt::Key_Left && column > 1)) {
            laneKey(column, box, key);
            return true;
        }
        return numKeySwallowed(laneBox(column, box), event, 1, 29999);
    }
    return false;
}

// Reacts to focus, clicks and picker keys but consumes nothing itself: each event still goes to
// the base class at the end.
bool Form72::eventFilter(QObject* watched, QEvent* event)
{
    const bool in = event->type() == QEvent::FocusIn;
    const bool out = event->type() == QEvent::FocusOut;
    const bool clicked = isClick(event); // in a box that has the focus: its text selected again
    for (int i = 1; (in || out || clicked) && i <= 3; ++i) {
        if (watched == Text1[static_cast<size_t>(i)] && (in || clicked)) {
            // A click in a box that already has the focus changes no index; it just renews the
            // selection and the hint.
            if (in)
                mKyogiIdx = i;
            SUB_TextSelectAll(Text1[static_cast<size_t>(i)]);
            Label2->setText(kBoxHints[static_cast<size_t>(i)]);
        } else if (watched == Text1[static_cast<size_t>(i)]) {
            SUB_TextRightAlign(Text1[static_cast<size_t>(i)]);
            // Leaving the preliminary box blanks the lane grid, since its seats belong to the
            // former result. During manual entry this would wipe the seats being edited, so it is
            // skipped.
            if (i == 1 && !manualPhase())
                SUB_LaneBoxClear(0);
            if (FNC_StrToInt(Text1[static_cast<size_t>(i)]->text()) <= 0)
                Combo1[static_cast<size_t>(i)]->setCurrentIndex(-1);
        } else if (watched == Combo1[static_cast<size_t>(i)] && in) {
            mKyogiIdx = i;
            Label2->setText(QStringLiteral("競技を選択して下さい。"));
        }
    }
    // Opening a picker's list: its next choice applies the event.
    for (int i = 1; i <= 3; ++i) {
        // A mouse press, F4 and Alt+Down open the list. Plain arrow keys are left out on purpose
        // of the rule: they step through the closed picker and must not apply each event they
        // pass.
        if (watched == Combo1[static_cast<size_t>(i)]
            && (event->type() == QEvent::MouseButtonPress
                || (event->type() == QEvent::KeyPress
                    && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4
                        || (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down
                            && static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier)))))
            mComboPickFlg[static_cast<size_t>(i)] = true;
    }
    if (watched == List1 && in)
        Label2->setText(QStringLiteral("棄権を選択（複数選択可）してください。"));
    int box = 0;
    if (const int column = laneColumnOf(qobject_cast<QWidget*>(watched), box)) {
        QLineEdit* edit = laneBox(column, box);
        if (in || clicked) {
            SUB_TextSelectAll(edit);
            Label2->setText(QStringLiteral("選手番号を入力してください。"));
        }
        if (in) {
            // Remembers the text to restore if the new entry is refused. The box and column are
            // kept after the focus has gone, and takeOverFocusedBox uses them for F5 and F10.
            mFocusText = edit->text();
            mFocusIdx = box;
            mFocusKind = column;
        } else if (out && edit->isEnabled()) {
            // laneChecked changes composition_ just for an accepted entry. If a box held 12 and an
            // unranked 777 is typed, the text returns to 12, the seat still holds 12, and the
            // focus comes back.
            if (!laneChecked(column, box)) {
                edit->setText(mFocusText);
                SUB_TextRightAlign(edit);
                edit->setFocus();
            } else {
                SUB_TextRightAlign(edit);
            }
        }
    }
    return ui::Screen::eventFilter(watched, event);
}

} // namespace heats
