#include "platform/ui/delete_at_rest.h"

#include <QObject>
#include <QPointer>

#include <utility>
#include <vector>

namespace ui {
namespace {

struct AtRest {
    int eventsUnderWay = 0;
    std::vector<QPointer<QObject>> waiting;
};

AtRest& atRest()
{
    static AtRest state;
    return state;
}

} // namespace

void deleteAtRest(QObject* object)
{
    AtRest& state = atRest();
    if (state.eventsUnderWay == 0)
        return object->deleteLater();
    state.waiting.emplace_back(object);
}

EventUnderWay::EventUnderWay() { ++atRest().eventsUnderWay; }

EventUnderWay::~EventUnderWay()
{
    AtRest& state = atRest();
    if (--state.eventsUnderWay > 0 || state.waiting.empty())
        return;
    // Qt's work that delivered the outermost event may still read the windows (the activation
    // moving from one to the next); its deferred delete runs once control is back in the loop.
    for (const QPointer<QObject>& object : std::exchange(state.waiting, {}))
        if (!object.isNull())
            object->deleteLater();
}

} // namespace ui
