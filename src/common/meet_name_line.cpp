/*
 * Hooks the meet-name refresh to a screen's activations.
 */
#include "common/meet_name_line.h"

#include "common/quiet_refresh.h"
#include "platform/ui/activation_watch.h"

#include <QLabel>

namespace common {

void showMeetNameOnEveryActivation(QWidget& screen, QLabel& label, QLabel* hintLine, const QString& hint)
{
    // The label is captured by reference and must outlive the callback; the hint text is copied.
    ui::runOnEveryActivation(screen, [&label, hintLine, hint] {
        refreshMeetName(label);
        if (hintLine != nullptr)
            hintLine->setText(hint);
    });
}

} // namespace common
