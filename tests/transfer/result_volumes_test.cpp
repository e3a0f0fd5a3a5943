/*
 * Checks how result files are shared out over diskettes by an estimate of their records. The
 * caller asks needsNextDiskette, moves on with nextDiskette if told to, and then calls place,
 * which books the event on the current volume. A later lookup gives the last digit of that volume
 * for each event.
 */
#include "transfer/result_volumes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using transfer::ResultVolumes;

// Places events of the given estimates in turn and gives the volume of each.
std::vector<int> volumesOf(const std::vector<int>& estimates)
{
    ResultVolumes volumes;
    std::vector<int> placed;
    int event = 0;
    for (const int estimate : estimates) {
        // The question must come before place, which does not change the volume by itself.
        if (volumes.needsNextDiskette(estimate))
            volumes.nextDiskette();
        volumes.place(++event, estimate);
        placed.push_back(volumes.volume());
    }
    return placed;
}

TEST(ResultVolumesTest, EventsFillDiskettesByRecordsAndFiles)
{
    struct Case {
        const char* name;
        std::vector<int> estimates;
        std::vector<int> expected;
    };
    // A diskette takes 4600 records: 4000 and 600 fill it, and one more starts the next. An event
    // larger than that still goes onto an empty diskette, so 5000 in first place stays on volume
    // 1.
    const std::vector<Case> cases{
        {"exactly full", {4000, 600, 1}, {1, 1, 2}},
        {"one record over", {4000, 601}, {1, 2}},
        {"larger than a diskette, first", {5000, 10}, {1, 2}},
        {"larger than a diskette, later", {10, 5000, 10}, {1, 2, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(volumesOf(c.estimates), c.expected) << c.name;

    // With one record each, the limit of 180 files is reached long before that of the records.
    const std::vector<int> files = volumesOf(std::vector<int>(181, 1));
    EXPECT_EQ(files[179], 1);
    EXPECT_EQ(files[180], 2) << "the 181st file goes onto the next diskette";
}

TEST(ResultVolumesTest, DigitsAndFileNames)
{
    ResultVolumes volumes;
    // Counting starts at volume 1, so eleven steps lead to 12.
    for (int i = 1; i < 12; ++i)
        volumes.nextDiskette();
    volumes.place(5, 10);
    volumes.place(999, 10);
    EXPECT_EQ(volumes.digitOf(5), QLatin1Char('2')) << "diskette 12 shows its last digit";
    EXPECT_EQ(volumes.digitOf(999), QLatin1Char('2'));
    // An event that was not placed, or number 0, gives a blank and no error, while placing beyond
    // 999 throws.
    EXPECT_EQ(volumes.digitOf(6), QLatin1Char(' '));
    EXPECT_EQ(volumes.digitOf(0), QLatin1Char(' '));
    EXPECT_THROW(volumes.place(1000, 1), std::out_of_range);

    for (const auto& [event, name] : {std::pair{5, "MR005D.DAT"}, {123, "MR123D.DAT"}, {999, "MR999D.DAT"}})
        EXPECT_EQ(transfer::resultFileName(event), QString::fromLatin1(name));
}

} // namespace
