#pragma once
// A wait clock for tests: every pass of a wait loop moves it on by a millisecond, so
// waits end at once and their lengths can be read afterwards.

#include "common/wait.h"

namespace testsupport {

class CountingClock final : public WaitClock {
public:
    double timeOfDay() override { return now; }
    void idle(bool runEvents) override
    {
        now += 0.001;
        if (!runEvents)
            busySeconds += 0.001;
    }
    double now = 1000.0;
    // The seconds waited in loops that let no events run.
    double busySeconds = 0;
};

} // namespace testsupport
