// The lap area of individual heat results: layout codes, and for every code with a lap
// layout its labels and the cells it prints, for a normal, an open-swim, a disqualified and
// a no-time lane.

#include "lap_area.h"
#include "qstring_print.h"
#include "test_text.h"

#include "common/time_text.h"
#include "reports/lap_columns.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using reports::MapRow;
using reports::WorkRow;

namespace {

// Cell k of a lane holds k minutes, so that each printed cell names the split it came from.
QString cell(int k)
{
    // Width 2 pads the minutes, so a cell has nine characters for 1 (" 1:00.00 ") as for 60
    // ("60:00.00 "), the closing blank included. Cutting the lane's text into fields relies on
    // that fixed width.
    return QStringLiteral("%1:00.00 ").arg(k, 2);
}

// A lane with all 60 splits taken.
MapRow fullLane(int status = 0, const QString& goal = QStringLiteral("16:00.00"))
{
    QString laps;
    for (int k = 1; k <= 60; ++k)
        laps += cell(k);
    // The 60 cells make 540 characters, cut into three fields of 180, which is 20 cells a field:
    // split 20 ends ラップ1 and split 21 opens ラップ2. A layout that prints later splits is thereby
    // tested across the field borders.
    return MapRow{{u("事由入力ステータス"), status},
                  {u("ゴール"), goal},
                  {u("ラップ1"), laps.mid(0, 180)},
                  {u("ラップ2"), laps.mid(180, 180)},
                  {u("ラップ3"), laps.mid(360, 180)}};
}

// The golden lap area of one layout: eight labels (0 for an empty label column) and the
// splits k printed from `first` on; every other lap column empty.
struct Layout {
    int code;
    std::array<int, 8> labels;
    // In this table it is 54 plus the number of leading zeros in labels, which puts the first cell
    // eight columns after the first label. Code 113 has five zeros: label 25 goes to column 51 and
    // split 1 to column 59.
    int first;
    std::vector<int> splits;
};

WorkRow expected(const Layout& l, bool laps)
{
    WorkRow row;
    for (int i = 0; i < 8; ++i)
        row[46 + i] = l.labels[static_cast<size_t>(i)] == 0 ? QVariant(QString())
                                                            : QVariant(l.labels[static_cast<size_t>(i)]);
    // Blank columns are expected as empty strings rather than left out, because lapArea prints a
    // pair of quotes for an empty text and "~" for a missing column. A column that is not written
    // at all therefore fails the comparison.
    for (int c = 54; c <= 113; ++c)
        row[c] = QString();
    // Cells fill consecutive columns even where split numbers skip: code 115 puts splits 4, 8 and
    // 12 in columns 59, 60 and 61. The longest run, the 59 splits of code 217, ends at column 112,
    // still inside the area.
    if (laps)
        for (size_t i = 0; i < l.splits.size(); ++i)
            row[l.first + static_cast<int>(i)] = cell(l.splits[i]);
    return row;
}

// The end value is included when the steps reach it: range(4, 28, 4) gives seven values, 4 to 28.
// The step must be positive for the loop to end.
std::vector<int> range(int from, int to, int step = 1)
{
    std::vector<int> v;
    for (int k = from; k <= to; k += step)
        v.push_back(k);
    return v;
}

// The first list is taken by value, so appending to it leaves the caller's list alone. Code 127
// joins 10 and 4 even splits into 14, for columns 54 to 67.
std::vector<int> join(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Layout>& layouts()
{
    // The tens digit of a code sets the distance between splits: 25 m for 1, 50 m for 2, 100 m for
    // 3. A label is the split number times that distance, so code 126 prints split 2 under 100 and
    // split 4 under 200. A new row must keep this relation.
    static const std::vector<Layout> table{
        {112, {0, 0, 0, 0, 0, 0, 0, 25}, 61, {1}},
        {212, {0, 0, 0, 0, 0, 0, 0, 25}, 61, {1}},
        {113, {0, 0, 0, 0, 0, 25, 50, 75}, 59, range(1, 3)},
        {213, {0, 0, 0, 0, 0, 25, 50, 75}, 59, range(1, 3)},
        {114, {0, 25, 50, 75, 100, 125, 150, 175}, 55, range(1, 7)},
        {214, {0, 25, 50, 75, 100, 125, 150, 175}, 55, range(1, 7)},
        {115, {0, 0, 0, 0, 0, 100, 200, 300}, 59, {4, 8, 12}},
        {215, {25, 50, 75, 100, 125, 150, 175, 200}, 54, range(1, 15)},
        {116, {0, 100, 200, 300, 400, 500, 600, 700}, 55, range(4, 28, 4)},
        {216, {25, 50, 75, 100, 125, 150, 175, 200}, 54, range(1, 31)},
        {117, {100, 200, 300, 400, 500, 600, 700, 800}, 54, range(4, 56, 4)},
        {217, {25, 50, 75, 100, 125, 150, 175, 200}, 54, range(1, 59)},
        {118, {25, 50, 75, 100, 125, 150, 175, 200}, 54, range(1, 11)},
        {218, {25, 50, 75, 100, 125, 150, 175, 200}, 54, range(1, 11)},
        {123, {0, 0, 0, 0, 0, 0, 0, 50}, 61, {1}},
        {223, {0, 0, 0, 0, 0, 0, 0, 50}, 61, {1}},
        {124, {0, 0, 0, 0, 0, 50, 100, 150}, 59, range(1, 3)},
        {224, {0, 0, 0, 0, 0, 50, 100, 150}, 59, range(1, 3)},
        {125, {0, 0, 0, 0, 0, 100, 200, 300}, 59, {2, 4, 6}},
        {225, {0, 50, 100, 150, 200, 250, 300, 350}, 55, range(1, 7)},
        {126, {0, 100, 200, 300, 400, 500, 600, 700}, 55, range(2, 14, 2)},
        {226, {50, 100, 150, 200, 250, 300, 350, 400}, 54, range(1, 15)},
        {127, {100, 200, 300, 400, 500, 600, 700, 800}, 54, join(range(2, 20, 2), range(22, 28, 2))},
        {227, {50, 100, 150, 200, 250, 300, 350, 400}, 54, range(1, 29)},
        {128, {0, 0, 0, 50, 100, 150, 200, 250}, 57, range(1, 5)},
        {228, {0, 0, 0, 50, 100, 150, 200, 250}, 57, range(1, 5)},
        {134, {0, 0, 0, 0, 0, 0, 0, 100}, 61, {1}},
        {234, {0, 0, 0, 0, 0, 0, 0, 100}, 61, {1}},
        {135, {0, 0, 0, 0, 0, 100, 200, 300}, 59, range(1, 3)},
        {235, {0, 0, 0, 0, 0, 100, 200, 300}, 59, range(1, 3)},
        {136, {0, 100, 200, 300, 400, 500, 600, 700}, 55, range(1, 7)},
        {236, {0, 100, 200, 300, 400, 500, 600, 700}, 55, range(1, 7)},
        {137, {100, 200, 300, 400, 500, 600, 700, 800}, 54, range(1, 14)},
        {237, {100, 200, 300, 400, 500, 600, 700, 800}, 54, range(1, 14)},
        {138, {0, 0, 0, 0, 0, 0, 100, 200}, 60, range(1, 2)},
        {238, {0, 0, 0, 0, 0, 0, 100, 200}, 60, range(1, 2)},
    };
    return table;
}

WorkRow lapsOf(int code, const MapRow& lane)
{
    // The row starts with no columns, so whatever lapArea finds in it was written by
    // setIndividualLaps.
    WorkRow row;
    reports::setIndividualLaps(code, lane, row, reports::lapsWithheld(lane));
    return row;
}

} // namespace

TEST(LapColumns, LayoutCodeFromSettingsAndDistance)
{
    struct Case {
        int lap;
        int touch;
        const char* distance;
        int code;
    };
    // The lap setting gives the hundreds digit, the touch setting the tens (3 gives 1, 1 and 4
    // give 2, 2 gives 3) and the distance the units. Lap 2, touch 3 and 1500m make 217. Leading
    // blanks in the distance do not matter, but a missing "m", an empty distance or a setting
    // outside the accepted values gives 0.
    const Case cases[] = {
        {2, 3, " 1500m", 217}, {1, 1, "  50m", 122},  {1, 4, "100m", 123}, {3, 2, "  300m", 338},
        {1, 3, "   25m", 111}, {2, 2, " 800m", 236},  {0, 1, " 100m", 0},  {4, 1, " 100m", 0},
        {1, 0, " 100m", 0},    {1, 5, " 100m", 0},    {1, 1, " 100", 0},   {1, 1, "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reports::layoutCode(c.lap, c.touch, QString::fromUtf8(c.distance)), c.code)
            << c.lap << ' ' << c.touch << " '" << c.distance << "'";
}

TEST(LapColumns, EveryLayoutPrintsItsLabelsAndSplitsForNormalAndOpenLanes)
{
    for (const Layout& l : layouts()) {
        const QString want = lapArea(expected(l, true));
        EXPECT_EQ(lapArea(lapsOf(l.code, fullLane())), want) << "code " << l.code;
        // Status 4 is compared with the same text as status 0: an open swim keeps its laps.
        EXPECT_EQ(lapArea(lapsOf(l.code, fullLane(4))), want) << "open swim, code " << l.code;
    }
}

TEST(LapColumns, WithheldLanesPrintLabelsOnly)
{
    for (const Layout& l : layouts()) {
        const QString want = lapArea(expected(l, false));
        for (int status : {1, 2, 3})
            EXPECT_EQ(lapArea(lapsOf(l.code, fullLane(status))), want) << "status " << status << ", code " << l.code;
        // Here the status is 0 and the goal time alone, 99:99.99, withholds the laps.
        EXPECT_EQ(lapArea(lapsOf(l.code, fullLane(0, u("99:99.99")))), want) << "no time, code " << l.code;
    }
}

TEST(LapColumns, CodesWithoutLayoutLeaveTheLapAreaEmpty)
{
    WorkRow empty;
    for (int c = 46; c <= 113; ++c)
        empty[c] = QString();
    // A code can be nonzero and still have no layout: 122 and 338 are results of layoutCode above.
    // Their labels stay blank as well as their cells, although the lane has all its splits.
    for (int code : {0, 111, 121, 122, 131, 132, 133, 211, 221, 222, 231, 232, 233, 311, 315, 327, 338, 999})
        EXPECT_EQ(lapArea(lapsOf(code, fullLane())), lapArea(empty)) << "code " << code;
}

TEST(LapColumns, CellsPrintAsTimeTexts)
{
    struct Case {
        const char* stored; // one 9-character cell
        const char* printed;
    };
    // The mark goes in the eighth character. From 100 minutes on, the text stands one place
    // further right, so in "123:45.6 " the eighth character is the 6 and nothing is marked.
    const Case cases[] = {
        {"   31.52 ", "   31.52 "},
        {"   31.5  ", "   31.5･ "}, // tenths: the empty hundredths marked
        {" 1:05.3 x", " 1:05.3･x"}, // the ninth character passes through
        {"    0.52 ", "         "}, // under one second: blank
        {" 0:59.00 ", "         "}, // minutes written as 0: blank
        {"  abc    ", "         "}, // not a time
        {"         ", "         "},
        {"100:00.00", "100:00.00"}, // 100 minutes or more still prints
        {"123:45.6 ", "123:45.6 "},
    };
    for (const Case& c : cases) {
        WorkRow row;
        // The padding makes a full field of 20 cells with only the first one filled, and that cell
        // is read back from column 54.
        reports::setLapCells(QString::fromUtf8(c.stored).leftJustified(180, u' '), row, 1, 54, 1);
        EXPECT_EQ(row.at(54).toString(), QString::fromUtf8(c.printed)) << c.stored;
    }
}

TEST(LapColumns, MissingOrShortLapFieldsPrintBlankCells)
{
    // The seven cells of code 114 would all come from ラップ1, which here stops after 18 characters.
    // ラップ2 is null and ラップ3 is absent, and neither may disturb the result. The ordinary status and
    // goal time keep the laps from being withheld.
    const MapRow lane{{u("事由入力ステータス"), 0},
                      {u("ゴール"), u(" 2:01.00")},
                      {u("ラップ1"), cell(1) + cell(2)},
                      {u("ラップ2"), QVariant()}};
    const WorkRow row = lapsOf(114, lane); // 200 m, every 25 m: 7 cells from 55
    EXPECT_EQ(row.at(55).toString(), cell(1));
    EXPECT_EQ(row.at(56).toString(), cell(2));
    // A split that was not taken prints as nine blanks, unlike the empty string of a withheld
    // lane.
    for (int c = 57; c <= 61; ++c)
        EXPECT_EQ(row.at(c).toString(), u("         ")) << c;
}
