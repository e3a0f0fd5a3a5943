#pragma once
// Windows the program is done with (a screen unloaded, the certificate program's main window
// closed for another meet) are deleted once the event that closed them has been handled to the
// end: no handler of the program is under way beneath any more, nor Qt's own work around it.
//
// Qt's deleteLater deletes at the next return to the event loop the request came from. That may
// be a loop the handler beneath is still running: a question it asks, the events a long routine
// lets run, a question a window asks as it comes to the front, all inside Qt's own activation
// work. A close queued with the operator's keys runs there, unloads the window the handler
// stands on, and the handler (or Qt, once the handler returns) goes on over a deleted window.

class QObject;

namespace ui {

void deleteAtRest(QObject* object);

// Held by the application object over the delivery of every event: while one lives, the
// program is not at rest, and what was asked for deletion waits until the outermost has ended.
class EventUnderWay {
public:
    EventUnderWay();
    ~EventUnderWay();
    EventUnderWay(const EventUnderWay&) = delete;
    EventUnderWay& operator=(const EventUnderWay&) = delete;
};

} // namespace ui
