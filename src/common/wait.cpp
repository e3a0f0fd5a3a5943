/*
 * Waits by polling the time of day through a replaceable clock. The four SUB functions share one
 * loop, which reads the time, idles once and ends when the deadline has passed. ScopedWaitClock
 * swaps the shared clock pointer and puts the earlier one back, so nested scopes must end in
 * reverse order.
 */
#include "common/wait.h"

#include "platform/ui/desktop.h"

#include <QCoreApplication>
#include <QThread>
#include <QTime>

namespace {

constexpr double kDaySeconds = 86400.0;
constexpr float kMaxWait = 3600.0f;

class SystemClock final : public WaitClock {
public:
    double timeOfDay() override { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }
    void idle(bool runEvents) override
    {
        if (runEvents && QCoreApplication::instance())
            ui::processPendingEvents();
        QThread::msleep(1); // no need to spin: a millisecond is below the clock's use
    }
};

WaitClock*& currentClock()
{
    static SystemClock system;
    static WaitClock* clock = &system;
    return clock;
}

void waitFor(float& seconds, bool runEvents)
{
    if (seconds > kMaxWait)
        seconds = kMaxWait;
    WaitClock& clock = *currentClock();
    double previous = clock.timeOfDay();
    double end = previous + seconds;
    for (;;) {
        const double now = clock.timeOfDay();
        // A drop of more than half a day means midnight, not a small clock correction. A 10 s wait
        // begun at 86395 ends at 86405, which becomes 5.
        if (now < previous - kDaySeconds / 2)
            end -= kDaySeconds; // the clock restarted at midnight
        previous = now;
        clock.idle(runEvents);
        if (now > end)
            return;
    }
}

} // namespace

ScopedWaitClock::ScopedWaitClock(WaitClock& clock) : previous_(currentClock())
{
    currentClock() = &clock;
}

ScopedWaitClock::~ScopedWaitClock()
{
    currentClock() = previous_;
}

void SUB_Wait(float& seconds)
{
    waitFor(seconds, true);
}

void SUB_Wait(float&& seconds)
{
    waitFor(seconds, true);
}

void SUB_WaitBusy(float& seconds)
{
    waitFor(seconds, false);
}

void SUB_WaitBusy(float&& seconds)
{
    waitFor(seconds, false);
}
