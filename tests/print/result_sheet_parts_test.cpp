// Places and result parts of the result sheets in programme form, a heat at a time.

#include "print/result_sheet_parts.h"

#include <gtest/gtest.h>

using namespace print::booklet;

namespace {

// The defaults describe a plain swim without split, marks or status word, so a case names only
// what differs.
struct Row {
    int status;
    const char* goal;
    const char* split = "";
    int failedLeg = 0;
    const char* marks = "";
    const char* word = "";
};

// The same marks go to the goal and to the split, which is why "NR" shows up twice in the relay's
// expected text.
SeatResult seat(const Row& row)
{
    SeatResult result;
    result.status = row.status;
    result.goal = QString::fromUtf8(row.goal);
    result.split = QString::fromUtf8(row.split);
    result.failedLeg = row.failedLeg;
    result.goalMarks = QString::fromUtf8(row.marks);
    result.splitMarks = QString::fromUtf8(row.marks);
    result.statusWord = QString::fromUtf8(row.word);
    return result;
}

// One HeatPlaces serves all the rows, since a place depends on the rows before it. The rows must
// therefore come in the order of the heat, and each call stands for one heat.
std::vector<std::string> parts(BlockKind kind, const std::vector<Row>& rows)
{
    HeatPlaces places;
    std::vector<std::string> out;
    for (const Row& row : rows)
        out.push_back(places.resultPart(kind, seat(row)).toStdString());
    return out;
}

TEST(ResultSheetParts, NarrowPartsNumberPlacesAndShareTies)
{
    // In the order the heat is read: status, goal, lane.
    const std::vector<Row> heat = {
        {0, "   58.20 ", "", 0, "大会新"},
        {0, "   58.20 "},
        {0, " 1:00.00 "},
        {0, "99:99.99 "}, // no time was taken: no place
        {0, "         "}, // not swum yet
        {1, "         ", "", 0, "", "棄権"},
        {2, " 1:01.00 ", "", 0, "", "失格"},
        {4, " 1:02.00 ", "", 0, "", ""},
    };
    // Two swimmers share place 1, so the next one gets 3 and not 2. The open swim shows its time
    // behind "OP" without a place. Every part fills 20 bytes, blank marks included, so the columns
    // after it stay put.
    const std::vector<std::string> expected = {
        "  1     58.20 大会新",
        "  1     58.20       ",
        "  3   1:00.00       ",
        "       :  .         ",
        "       :  .         ",
        "       棄権         ",
        "       失格         ",
        " OP   1:02.00       ",
    };
    EXPECT_EQ(parts(BlockKind::Plain, heat), expected);
}

TEST(ResultSheetParts, WidePartsAreFullWidth)
{
    // Here the part is 40 bytes wide. Digits, point and the blanks of the time turn full-width, so
    // the 9 characters of the goal take 18 bytes; the marks are not changed.
    const std::vector<std::string> expected = {
        "    　１    　　　５８．２０　    大会新",
        "                  失格                  ",
    };
    EXPECT_EQ(parts(BlockKind::OneEventFinal, {{0, "   58.20 ", "", 0, "大会新"}, {2, "   59.00 ", "", 0, "", "失格"}}),
              expected);
}

TEST(ResultSheetParts, RelayLeadOffStandsUnlessTheFirstLegFailed)
{
    // The first leg is a swim of its own: its time is kept when a later leg fails, though the team
    // loses its place and goal. A withdrawn team has neither.
    const std::vector<Row> heat = {
        {0, " 4:00.00 ", " 1:00.00 ", 0, "NR"},
        {2, " 4:10.00 ", " 1:01.00 ", 3, "", "失格"}, // failed on leg 3: the lead-off counts
        {2, " 4:20.00 ", " 1:02.00 ", 1, "", "失格"}, // failed on leg 1: nothing of it stands
        {1, "         ", "         ", 0, "", "棄権"},
    };
    const std::vector<std::string> expected = {
        "  1:00.00 NR      1   4:00.00 NR    ",
        "  1:01.00              失格         ",
        "                       失格         ",
        "                       棄権         ",
    };
    EXPECT_EQ(parts(BlockKind::Relay, heat), expected);
}

} // namespace
