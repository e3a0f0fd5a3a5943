#pragma once
// What a window manager does to the program's windows, for headless tests.

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

namespace testsupport {

// Closes the window as its close box or Alt+F4 does: a close event from outside the program,
// the window hidden when it accepts. Then lets the answer of the screen run. True when the
// window accepted the close.
inline bool closeFromWindowManager(QWidget& window)
{
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::instance()->notify(&window, &event); // sendEvent would make it the program's own
    const bool accepted = event.isAccepted();
    if (accepted)
        window.hide();
    QCoreApplication::processEvents();
    return accepted;
}

// The close request the window system sends for the window (its close box, Alt+F4, a
// WM_DELETE_WINDOW), handed to the window's platform window as the window system hands it;
// nothing else runs meanwhile.
inline void requestClose(QWidget& window)
{
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::instance()->notify(window.windowHandle(), &event);
}

} // namespace testsupport
