#pragma once
// The back colour of a control in a row of lanes: the window background while its lane is in
// use, the button face while it is empty.

class QWidget;

namespace ui {

void showRowInUse(QWidget& control, bool inUse);

} // namespace ui
