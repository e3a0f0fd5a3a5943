// Form6's reactions to fields being entered and left, list presses and Enter.
#include "records/form6.h"

#include "common/form_helpers.h"
#include "common/time_text.h"
#include "platform/ui/focus_selection.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace records {

namespace {

// The hint line's texts for a field being entered and left. Both stay empty for a field without
// hints, and the hint line is then left alone.
struct FieldHints {
    QString entering, leaving;
};

} // namespace

bool Form6::eventFilter(QObject* watched, QEvent* event)
{
    // Presses arrive at a list's viewport, not at the list, so the filter sits there. The mark
    // lets lineChosen ask about unregistered edits, which it does not do for moves by keys.
    if (event->type() == QEvent::MouseButtonPress) {
        if (RecordPane* pane = paneOfList(watched)) {
            pane->mousePressed = true;
            // The filter runs before the list handles the press, so it sees the selection as it
            // was. If the women's list (s = 1) is pressed and has a selection, the men's list (1 -
            // s = 0) loses its own.
            for (size_t s = 0; s < 2; ++s) {
                if (pane->lists[s]->viewport() == watched && !pane->lists[s]->selectedItems().isEmpty())
                    pane->lists[1 - s]->clearSelection();
            }
        }
        return ui::Screen::eventFilter(watched, event);
    }
    const bool in = event->type() == QEvent::FocusIn;
    if (!in && event->type() != QEvent::FocusOut)
        return ui::Screen::eventFilter(watched, event);
    auto* field = static_cast<QWidget*>(watched);
    FieldHints hints;
    for (size_t i = 0; i < Text3.size(); ++i) {
        if (field == Text3[i] || field == Text4[i]) {
            hints = {field == Text3[i] ? QStringLiteral("全角４文字です") : QStringLiteral("半角２文字です"),
                     QStringLiteral("優先順位の設定を行なってください")};
            if (in)
                ui::selectWholeText(*static_cast<QLineEdit*>(field));
        }
        else if (field == Combo1[i])
            hints = {QStringLiteral("対象を選択してください"), QStringLiteral("優先記録を設定してください")};
    }
    for (RecordPane* pane : {&records, &standards}) {
        const bool rec = pane->tab == Tab::Records;
        const QString choiceLeft = rec ? QStringLiteral("新記録を登録してください") : QStringLiteral("標準記録を設定してください");
        const QString boxLeft = rec ? QStringLiteral("新記録の登録を行なってください") : QStringLiteral("標準記録を登録してください");
        if (field == pane->sex)
            hints = {QStringLiteral("性別を選択してください"), choiceLeft};
        else if (field == pane->stroke)
            hints = {QStringLiteral("種目を選択してください"), choiceLeft};
        else if (field == pane->distance)
            hints = {QStringLiteral("距離を選択してください"), choiceLeft};
        // In the order of the pane's boxes: time, date, holder, affiliation, venue. The standards
        // pane has just the time box and uses only the first.
        static const std::array<QString, 5> boxHints{QStringLiteral("##:##.## の形式です"),
                                                     QStringLiteral("####/##/## の形式です"),
                                                     QStringLiteral("全角１５文字です"), QStringLiteral("全角８文字です"),
                                                     QStringLiteral("全角１５文字です")};
        for (size_t i = 0; i < pane->boxes.size(); ++i) {
            if (field != pane->boxes[i])
                continue;
            hints = {boxHints[i], boxLeft};
            if (in) {
                i >= 3 ? SUB_TextRTrimSelect(field) : ui::selectWholeText(*pane->boxes[i]);
            } else if (i == 0) {
                // Leaving the time box by the operator's move checks the time first.
                const auto reason = static_cast<QFocusEvent*>(event)->reason();
                // Focus lost for other reasons, such as a popup or another window coming forward,
                // is not a move by the operator and does not check the time.
                const bool moved = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                   reason == Qt::MouseFocusReason;
                // After a failed check the event is swallowed: the box does not see the loss of
                // focus and the hint for entering it stays.
                if (moved && !FNC_TimeInputCheck(field))
                    return true;
            }
        }
    }
    if (!hints.entering.isEmpty())
        showHint(in ? hints.entering : hints.leaving);
    return ui::Screen::eventFilter(watched, event);
}

// Enter in the venue or in the standard time registers, then goes back to the sex choice;
// the last 対象 of the names tab leads back to the first general name.
bool Form6::fieldEntered(QWidget* field)
{
    // Slot 19 ends the class list. Without class division that frame is disabled, so the general
    // list's last slot, 9, is the end. The result is false where this method has set the focus
    // itself.
    if (field == Combo1[19] || (field == Combo1[9] && !classDivision_)) {
        Text3[0]->setFocus();
        return false;
    }
    for (RecordPane* pane : {&records, &standards}) {
        // The last box is the venue on the records tab, but the time on the standards tab, where
        // it is the only one.
        if (field == pane->boxes.back()) {
            registerEntry(*pane);
            pane->sex->setFocus();
            return false;
        }
    }
    return true;
}

} // namespace records
