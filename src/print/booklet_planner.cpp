/*
 * Keys collect in the queue until addEvent finds a page's worth there, or in the one-event mode
 * finds anything at all. flush then cuts pages off the front, hands each to onPage and closes with
 * onDocumentEnd. finish must follow the last addEvent, because the last heats queued are still
 * waiting then.
 */
#include "print/booklet_planner.h"

namespace print::booklet {

PagePlanner::PagePlanner(const Edition& edition, Mode mode, int continuousLanes, std::function<int(int)> eventLanes)
    : edition_(edition), mode_(mode), continuousLanes_(continuousLanes), eventLanes_(std::move(eventLanes)),
      heatsPerPage_(edition.capacity(mode, continuousLanes))
{
    if (heatsPerPage_ < 2)
        throw RunLimit::subscript();
}

void PagePlanner::addEvent(const HeatKey& event, int heats, int firstHeat)
{
    if (event.relay && heats >= 1)
        queue_.alignForRelay();
    if (queue_.size() >= heatsPerPage_ || (mode_ == Mode::OneEvent && queue_.size() > 0))
        flush(false);
    for (int heat = std::max(firstHeat, 1); heat <= heats; ++heat) {
        HeatKey key = event;
        key.heat = heat;
        queue_.push(key);
    }
}

void PagePlanner::finish()
{
    if (queue_.size() > 0)
        flush(true);
}

void PagePlanner::flush(bool last)
{
    BlockGeometry geometry{0, edition_.extraLines(mode_), edition_.topOffset(mode_)};
    int capacity = heatsPerPage_;
    int lanes = continuousLanes_;
    if (mode_ == Mode::OneEvent) {
        // The front slot holds a key: this mode empties the queue before each event, and an empty
        // queue gets no filler.
        lanes = eventLanes_(queue_.contents().front()->event);
        capacity = edition_.capacity(mode_, lanes);
        if (capacity < 2)
            throw RunLimit::subscript();
    }
    geometry.heatLines = lanes + geometry.extraLines;
    int pageNo = 0;
    // A continuous flush before the last stops short of a partial page: 25 slots at capacity 10
    // give two pages and leave 5 for the next document.
    do {
        const int take = std::min(queue_.size(), capacity);
        PlannedPage page{composePage(queue_.contents(), take, edition_.rows), geometry, ++pageNo};
        queue_.dropFront(take);
        if (onPage)
            onPage(page);
    } while (queue_.size() >= capacity || ((mode_ == Mode::OneEvent || last) && queue_.size() > 0));
    if (onDocumentEnd)
        onDocumentEnd();
}

} // namespace print::booklet
