/*
 * Runs the waits against a simulated clock, so an hour's wait passes without real time going by.
 * ScopedWaitClock puts the clock in place for one block, and the wait loop moves it on through
 * idle(). The last test asks the disk functions about absent paths and a real temporary folder.
 */
#include "common/disk_drive.h"
#include "common/wait.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A clock that moves by a fixed step at each pass of the wait loop and wraps at midnight.
class SteppingClock final : public WaitClock {
public:
    SteppingClock(double start, double step) : now_(start), step_(step) {}
    double timeOfDay() override { return now_; }
    // The time of day wraps but elapsed does not, so a wait across midnight can still be measured.
    // One subtraction is enough while the step is shorter than a day.
    void idle(bool runEvents) override
    {
        ++passes;
        eventPasses += runEvents ? 1 : 0;
        now_ += step_;
        if (now_ >= 86400.0)
            now_ -= 86400.0;
        elapsed += step_;
    }
    int passes = 0;
    int eventPasses = 0;
    double elapsed = 0;

private:
    double now_;
    double step_;
};

TEST(Wait, WaitsTheTimeAndCapsItAtAnHour)
{
    const struct {
        float seconds;
        double start;
        float writtenBack;
        double minElapsed;
        double maxElapsed;
    } cases[] = {
        {2.0f, 1000.0, 2.0f, 2.0, 2.5},
        {5000.0f, 1000.0, 3600.0f, 3600.0, 3600.5},
        {10.0f, 86395.0, 10.0f, 10.0, 10.5}, // across midnight
        {0.0f, 500.0, 0.0f, 0.25, 0.5},      // the clock has to move once
        {-3.0f, 500.0, -3.0f, 0.25, 0.25},   // returns at once
    };
    for (const auto& c : cases) {
        SteppingClock clock(c.start, 0.25);
        ScopedWaitClock use(clock);
        // A copy, because SUB_Wait writes the capped time back into its argument: 5000 becomes
        // 3600.
        float seconds = c.seconds;
        SUB_Wait(seconds);
        EXPECT_EQ(seconds, c.writtenBack) << c.seconds;
        EXPECT_GE(clock.elapsed, c.minElapsed) << c.seconds;
        EXPECT_LE(clock.elapsed, c.maxElapsed) << c.seconds;
        EXPECT_EQ(clock.eventPasses, clock.passes);
    }
}

// The wait should end at 86399.5, but the first pass takes the clock from 86399 to 0.5, so no
// reading ever falls between the end and midnight. The 3.0 limit allows two passes.
TEST(Wait, BusyWaitRunsNoEventsAndAWaitEndingBeforeMidnightStillEnds)
{
    // The clock jumps from before the end straight past midnight.
    SteppingClock clock(86399.0, 1.5);
    ScopedWaitClock use(clock);
    SUB_WaitBusy(0.5f);
    EXPECT_EQ(clock.eventPasses, 0);
    EXPECT_LE(clock.elapsed, 3.0);
}

TEST(DiskDrive, EmptyOrMissingPathsGiveZeroAndRealFoldersTheirBytes)
{
    EXPECT_EQ(FNC_DiskFreeBytes(QString()), 0);
    EXPECT_EQ(FNC_DiskTotalBytes(QStringLiteral("A:\\")), 0);
    EXPECT_EQ(FNC_DriveTypeText(QStringLiteral("/no/such/medium/x")), QStringLiteral("DRIVE_NOT_EXIST"));
    QTemporaryDir dir;
    EXPECT_GT(FNC_DiskTotalBytes(dir.path()), 0);
    EXPECT_LE(FNC_DiskFreeBytes(dir.path()), FNC_DiskTotalBytes(dir.path()));
    EXPECT_NE(FNC_DriveTypeText(dir.path()), QStringLiteral("DRIVE_NOT_EXIST"));
}

} // namespace
