// The chooser's boxes and keys: Enter (or Right) in the event box, Enter and Left in the
// heat box, a pick from the event list, F5 and F10.
#include "results/event_chooser.h"

#include "common/conversion.h"
#include "common/form_helpers.h"
#include "common/list_helpers.h"
#include "platform/ui/focus_selection.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace results {

// Looks up the event in the box and branches on its stored heats. Several heats bring up the heat
// box and wait there; otherwise the heat becomes 1 and openChosen runs at once. A number below 1
// skips the lookup and counts as not registered.
void EventChooser::eventEntered()
{
    SUB_TextRightAlign(Text1);
    const int number = FNC_StrToInt(Text1->text());
    const Lookup found = number > 0 ? FNC_KyogiCheck() : NotRegistered;
    // The lookup has already shown its message, so the boxes stay as typed and Enter can be tried
    // again.
    if (found == Unread)
        return;
    if (const auto refusal = eventRefusal(number, found != NotRegistered)) {
        refuse(*refusal);
        if (number > 0) {
            Text1->clear();
            Text2->clear();
        }
        ui::selectWholeText(*Text1);
        return;
    }
    if (found == SeveralHeats) {
        showHeatBox(true);
        // A heat already in the box is kept; only text that reads as less than 1 becomes 1.
        if (FNC_StrToInt(Text2->text()) < 1)
            Text2->setText(QStringLiteral("1"));
        Text2->setFocus();
        ui::selectWholeText(*Text2);
        return;
    }
    showHeatBox(false);
    Text2->setText(QStringLiteral("1"));
    openChosen(From::EventBox);
}

void EventChooser::heatEntered()
{
    SUB_TextRightAlign(Text2);
    const int number = FNC_StrToInt(Text1->text());
    // Looked up first, so that the heat is checked against the number of heats stored now.
    const Lookup found = number > 0 ? FNC_KyogiCheck() : NotRegistered;
    if (found == Unread)
        return;
    std::optional<QString> refusal = heatRefusal(number, FNC_StrToInt(Text2->text()), mKumiCount);
    // The refusal from heatRefusal goes first; this one applies only when the heat check found
    // nothing to refuse.
    if (!refusal && found == NotRegistered)
        refusal = QStringLiteral("指定の競技No.は登録されていません。");
    if (refusal) {
        refuse(*refusal);
        Text2->setText(QStringLiteral("  "));
        Text1->setFocus();
        return;
    }
    openChosen(From::HeatBox);
}

void EventChooser::heatLeft()
{
    SUB_TextRightAlign(Text2);
    showHeatBox(false);
    Text1->setFocus();
}

// Fills both boxes from the picked line and moves the focus, but opens nothing: unlike
// eventEntered, it leaves that to a following Enter or F5.
void EventChooser::eventPicked(int index)
{
    Text1->setText(Combo1->itemText(index).left(3));
    Text2->setText(QStringLiteral(" 1"));
    if (FNC_KyogiCheck() == SeveralHeats) {
        showHeatBox(true);
        Text2->setFocus();
    } else {
        showHeatBox(false);
        Text1->setFocus();
    }
}

void EventChooser::run()
{
    // isHidden reads the box's own state, which showHeatBox sets, even while the whole screen is
    // not on display.
    if (!Text2->isHidden())
        heatEntered();
    else
        eventEntered();
}

void EventChooser::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F5, [this] { run(); });
    keys.bind(Qt::Key_F10, [this] { unload(); });
}

bool EventChooser::previewKey(QKeyEvent& event, QWidget* target)
{
    const int key = event.key();
    if (target == Text1) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Right) {
            eventEntered();
            return true;
        }
        if (numKeySwallowed(Text1, event, 1, 999))
            return true;
    } else if (target == Text2) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            heatEntered();
            return true;
        }
        if (key == Qt::Key_Left) {
            heatLeft();
            return true;
        }
        // The upper limit is at least 1, so heat 1 can be typed even while mKumiCount is still 0.
        if (numKeySwallowed(Text2, event, 1, std::max(1, mKumiCount)))
            return true;
    }
    return ui::Screen::previewKey(event, target);
}
} // namespace results
