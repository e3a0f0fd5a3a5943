/*
 * Checks how the results of one event are placed and given points. placeResults takes the seats, a
 * table of points by place and a tie option, and returns the placed results in booking order. seat
 * and field build the input, and placed turns the output into short strings, with points in
 * tenths.
 */
#include "points/point_ranking.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace points;

// 10.0, 8.0, 7.0, 5.0, then 1.0 to place 18, 2.0 at 19 and 0.6 at 20.
PlaceTable table()
{
    // Index 0 is 1st place, so t[18] belongs to place 19.
    PlaceTable t{};
    t.fill(10);
    t[0] = 100;
    t[1] = 80;
    t[2] = 70;
    t[3] = 50;
    t[18] = 20;
    t[19] = 6;
    return t;
}

ResultSeat seat(int number, const char* goal, QVariant status = 0, int heat = 1, int lane = 1)
{
    // Heat and lane come first in ResultSeat, unlike in this helper's parameters.
    return {heat, lane, std::move(status), QString::fromUtf8(goal), number};
}

// "number:place:tenths" of each placed result, in booking order.
std::vector<std::string> placed(const std::vector<ResultSeat>& seats, short tieOption)
{
    std::vector<std::string> out;
    for (const PlacedResult& p : placeResults(seats, table(), tieOption))
        out.push_back(std::to_string(p.number) + ":" + std::to_string(p.place) + ":" + std::to_string(p.tenths));
    return out;
}

using Lines = std::vector<std::string>;

TEST(PointRanking, ThreeTiedForSecondUnderEachTieOption)
{
    // The marks # and + count as a final 0, so three results share 2nd place and the next is 5th.
    // Option 1 gives each 8.0; options 2 and 3 share out (8.0 + 7.0 + 5.0) / 3 = 6.66..., cut to
    // 6.6 or rounded to 6.7.
    const std::vector<ResultSeat> seats{seat(1, " 1:00.00"), seat(2, " 1:01.00", 0, 2, 3), seat(3, " 1:01.0#", 0, 1, 4),
                                        seat(4, " 1:01.0+", 0, 1, 5), seat(5, " 1:02.00")};
    EXPECT_EQ(placed(seats, 1), (Lines{"1:1:100", "3:2:80", "4:2:80", "2:2:80", "5:5:10"}));
    EXPECT_EQ(placed(seats, 2), (Lines{"1:1:100", "3:2:66", "4:2:66", "2:2:66", "5:5:10"}));
    EXPECT_EQ(placed(seats, 3), (Lines{"1:1:100", "3:2:67", "4:2:67", "2:2:67", "5:5:10"}));
    EXPECT_EQ(placed(seats, 0), placed(seats, 1)) << "an empty option is 同得点";
}

TEST(PointRanking, TwoTiedForFirstShareTheFirstTwoPlaces)
{
    const std::vector<ResultSeat> seats{seat(1, " 1:00.00", 0, 2, 1), seat(2, " 1:00.00", 0, 1, 8)};
    EXPECT_EQ(placed(seats, 2), (Lines{"2:1:90", "1:1:90"})) << "heat then lane orders the tied members";
}

TEST(PointRanking, SeatsThatTakeNoPlace)
{
    // Seats 1 to 5 have faster times than the two that count, so wrongly placing one would push
    // those down.
    const std::vector<ResultSeat> seats{
        seat(1, "   59.00", 4),          // open swim
        seat(2, "   58.00", 1),          // withdrawn
        seat(3, "   57.00", 2),          // disqualified
        seat(4, "   56.00", 3),          // retired
        seat(5, "   55.00", 0, 1, 51),   // reserve lane
        seat(6, "        "),             // not swum yet
        seat(7, "99:99.99"),             // no time
        seat(8, "  :ab.cd"),             // unreadable
        seat(9, " 1:10.00", QVariant()), // empty status counts as 0
        seat(10, " 1:05.00", QString()), // and so does a blank one
    };
    EXPECT_EQ(placed(seats, 1), (Lines{"10:1:100", "9:2:80"}));
}

TEST(PointRanking, MarksMinusAndAmpersandTieWithEachOtherNotWithZero)
{
    // Both marks rank ahead of a final 0, which is therefore 3rd.
    const std::vector<ResultSeat> seats{seat(1, " 1:00.00"), seat(2, " 1:00.0-"), seat(3, " 1:00.0&")};
    EXPECT_EQ(placed(seats, 1), (Lines{"2:1:100", "3:1:100", "1:3:70"}));
}

std::vector<ResultSeat> field(int count, int tiedAt, int tiedMembers)
{
    std::vector<ResultSeat> seats;
    int number = 1;
    // The loop number becomes the seconds of the time and goes up by one per group, so after a tie
    // it is no longer the finishing place. A tiedAt of 0 gives no tie.
    for (int place = 1; number <= count; ++place) {
        const int members = place == tiedAt ? tiedMembers : 1;
        for (int m = 0; m < members && number <= count; ++m, ++number)
            seats.push_back(seat(number, QStringLiteral(" 1:%1.00").arg(place, 2, 10, QLatin1Char('0')).toUtf8().constData()));
    }
    return seats;
}

TEST(PointRanking, ThreeTiedAtNineteenAreAllBooked)
{
    // The place where a tie starts decides, not the number of results: all three at 19 are booked,
    // though that makes 21 lines. Places past the table add 0 to the shared sum.
    const std::vector<ResultSeat> seats = field(24, 19, 3);
    const Lines same = placed(seats, 1);
    ASSERT_EQ(same.size(), 21u) << "places 1-18 and the whole group at 19; the 22nd result is 22nd";
    EXPECT_EQ(same[18], "19:19:20");
    EXPECT_EQ(same[20], "21:19:20");
    EXPECT_EQ(placed(seats, 2)[20], "21:19:8") << "(2.0 + 0.6 + 0) / 3 truncated";
    EXPECT_EQ(placed(seats, 3)[20], "21:19:9") << "(2.0 + 0.6 + 0) / 3 rounded";
}

TEST(PointRanking, NothingAfterTwentiethPlace)
{
    const Lines lines = placed(field(25, 0, 1), 1);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines.back(), "20:20:6");
}

TEST(PointRanking, TieStartingAtTwentyOneIsLeftOut)
{
    // Here the tie starts at 21, so neither member is booked.
    const Lines lines = placed(field(23, 21, 2), 1);
    EXPECT_EQ(lines.size(), 20u);
}

} // namespace
