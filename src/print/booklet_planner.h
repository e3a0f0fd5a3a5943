#pragma once
// Turns the chosen events of a print run into pages: queues one key per heat, flushes the
// queue whenever it holds a page before the next event is queued (in the one-event mode
// before every event), and composes each page. Every flush is one printed document.

#include "print/booklet_edition.h"
#include "print/booklet_queue.h"

#include <functional>

namespace print::booklet {

// Where the heat blocks of a page stand.
struct BlockGeometry {
    int heatLines = 0;  // lines of one block: lanes and its heading lines
    int extraLines = 0; // heading lines above the heat heading
    double topOffset = 0;
};

struct PlannedPage {
    PageLayout layout;
    BlockGeometry geometry;
    int pageNo = 0; // within its document, from 1
};

class PagePlanner {
public:
    // continuousLanes: the meet's largest lane setting; eventLanes: the lanes of an event's
    // round (one-event mode), 0 for an event not in the programme.
    PagePlanner(const Edition& edition, Mode mode, int continuousLanes, std::function<int(int event)> eventLanes);

    // Called for every composed page, then once at the end of each document.
    std::function<void(const PlannedPage&)> onPage;
    std::function<void()> onDocumentEnd;

    // Queues the event's heats from firstHeat to heats (key: every field but the heat),
    // flushing full pages first.
    void addEvent(const HeatKey& event, int heats, int firstHeat = 1);
    // Prints what is left.
    void finish();

    int queued() const { return queue_.size(); }

private:
    void flush(bool last);

    const Edition& edition_;
    Mode mode_;
    int continuousLanes_;
    std::function<int(int)> eventLanes_;
    int heatsPerPage_;
    HeatQueue queue_;
};

} // namespace print::booklet
