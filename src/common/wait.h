#pragma once
// Timed waits on the time of day. SUB_Wait lets pending window events run meanwhile,
// SUB_WaitBusy does not. Both cap the wait at 3600 s (written back to the caller's
// variable) and carry on across midnight.

// The clock and idling behind the waits; tests install their own.
class WaitClock {
public:
    virtual ~WaitClock() = default;
    // Seconds since midnight, with fractions.
    virtual double timeOfDay() = 0;
    // One pass of the wait loop: runs pending events when asked, then yields briefly.
    virtual void idle(bool runEvents) = 0;
};

// Replaces the system clock while alive.
class ScopedWaitClock {
public:
    explicit ScopedWaitClock(WaitClock& clock);
    ~ScopedWaitClock();
    ScopedWaitClock(const ScopedWaitClock&) = delete;
    ScopedWaitClock& operator=(const ScopedWaitClock&) = delete;

private:
    WaitClock* previous_;
};

void SUB_Wait(float& seconds);
void SUB_Wait(float&& seconds);
void SUB_WaitBusy(float& seconds);
void SUB_WaitBusy(float&& seconds);
