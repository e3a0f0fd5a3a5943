#pragma once
// The meet-name line at the top of a screen, read again each time the screen comes to the front:
// a name registered meanwhile by another terminal shows at once, and one that could not be read
// when the screen was first shown (the meet held elsewhere) shows at the next activation.

#include <QString>

class QLabel;
class QWidget;

namespace common {

// From the screen's first activation on, `label` shows the open meet's name, read quietly at
// every activation; `hintLine`, when given, shows `hint` again with it.
void showMeetNameOnEveryActivation(QWidget& screen, QLabel& label, QLabel* hintLine = nullptr, const QString& hint = {});

} // namespace common
