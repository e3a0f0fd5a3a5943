#pragma once
// The program's screens and boxes have no minimise; a window manager that offers one whatever it
// is told still minimises them. One out of view can leave the program showing only windows that
// wait for it, with nothing on view to bring it back, so it comes back at once.

class QEvent;
class QWidget;

namespace ui {

// To be called with each change of the window's own state: minimised, the window comes back,
// unless the window it stands over went with it (the certificate program's main window takes its
// screens along); it then comes back with that window.
void comeBackIfMinimised(QWidget& window, const QEvent& event);

// Does that for a window whose class is not the program's own (Qt's boxes and dialogs).
void keepFromMinimise(QWidget& window);

} // namespace ui
