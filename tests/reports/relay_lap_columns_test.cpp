// The lap area of relay heat results: for every relay layout code its labels, the legs'
// own splits and the running times at the legs' ends, for normal, open-swim, disqualified
// (by leg and by status) and splitless teams; and the leg-time arithmetic.

#include "lap_area.h"
#include "qstring_print.h"
#include "test_text.h"

#include "reports/relay_lap_columns.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using reports::MapRow;
using reports::WorkRow;

namespace {

// Cell k of a team holds a running time of k minutes, so a leg's split taken p cells after
// the previous leg's end is p minutes, and a running time names the cell it came from.
QString cell(int k)
{
    return QStringLiteral("%1:00.00 ").arg(k, 2);
}

QString legSplit(int p)
{
    return cell(p).left(8);
}

MapRow team(int status, int dqLeg, bool withSplits = true)
{
    QString laps;
    for (int k = 1; k <= 40; ++k)
        laps += withSplits ? cell(k) : QString(9, u' ');
    return MapRow{{u("事由入力ステータス"), status},
                  {u("失格泳者"), dqLeg == 0 ? QVariant() : QVariant(dqLeg)},
                  {u("ラップ1"), laps.mid(0, 180)},
                  {u("ラップ2"), laps.mid(180, 180)}};
}

WorkRow lapsOf(int code, const MapRow& src)
{
    WorkRow row;
    reports::setRelayLaps(code, src, row);
    return row;
}

// The golden lap area of one relay layout: eight labels (0 for an empty label column), the
// cells of a leg and the picks printed of them; a disqualification either empties the
// rest of the area or only the running time of the disqualified leg.
struct Layout {
    int code;
    std::array<int, 8> labels;
    int cellsPerLeg;
    std::vector<int> picks;
    bool dqClearsRest;
};

WorkRow expected(const Layout& l, int status, int dqLeg, bool withSplits = true)
{
    WorkRow row;
    for (int i = 0; i < 8; ++i) {
        const int label = l.labels[static_cast<size_t>(i)];
        row[46 + i] = label == 0 ? QVariant(QString()) : QVariant(label);
    }
    const int used = static_cast<int>(l.picks.size());
    for (int n = 1; n <= 4; ++n) {
        const int line = 54 + 8 * (n - 1);
        if (dqLeg != 0 && n >= dqLeg) {
            if (l.dqClearsRest)
                for (int c = line; c <= 113; ++c)
                    row[c] = QString();
            else
                row[85 + n] = QString();
            return row;
        }
        for (int c = line; c < line + 8 - used; ++c)
            row[c] = QString();
        for (int j = 0; j < used; ++j)
            row[line + 8 - used + j] = withSplits ? legSplit(l.picks[static_cast<size_t>(j)]) : QString(8, u' ');
        if (n == 4 && status != 0 && status != 4) {
            for (int c = 89; c <= 113; ++c)
                row[c] = QString();
            return row;
        }
        row[85 + n] = withSplits ? cell(n * l.cellsPerLeg) : QString(9, u' ');
    }
    for (int c = 90; c <= 113; ++c)
        row[c] = QString();
    return row;
}

const std::vector<Layout>& layouts()
{
    static const std::vector<Layout> table{
        {113, {0, 0, 0, 0, 0, 0, 0, 25}, 1, {1}, true},
        {213, {0, 0, 0, 0, 0, 0, 0, 25}, 1, {1}, true},
        {114, {0, 0, 0, 0, 0, 0, 25, 50}, 2, {1, 2}, true},
        {214, {0, 0, 0, 0, 0, 0, 25, 50}, 2, {1, 2}, true},
        {115, {0, 0, 0, 0, 25, 50, 75, 100}, 4, {1, 2, 3, 4}, true},
        {215, {0, 0, 0, 0, 25, 50, 75, 100}, 4, {1, 2, 3, 4}, true},
        {116, {0, 0, 0, 0, 0, 0, 100, 200}, 8, {4, 8}, true},
        {216, {0, 0, 0, 0, 25, 50, 75, 100}, 8, {1, 2, 3, 4, 5, 6, 7, 8}, true},
        {124, {0, 0, 0, 0, 0, 0, 0, 50}, 1, {1}, true},
        {224, {0, 0, 0, 0, 0, 0, 0, 50}, 1, {1}, true},
        {125, {0, 0, 0, 0, 0, 0, 50, 100}, 2, {1, 2}, true},
        {225, {0, 0, 0, 0, 0, 0, 50, 100}, 2, {1, 2}, true},
        {126, {0, 0, 0, 0, 0, 0, 100, 200}, 4, {2, 4}, true},
        {226, {0, 0, 0, 0, 50, 100, 150, 200}, 4, {1, 2, 3, 4}, true},
        {135, {0, 0, 0, 0, 0, 0, 0, 100}, 1, {1}, false},
        {235, {0, 0, 0, 0, 0, 0, 0, 100}, 1, {1}, false},
        {136, {0, 0, 0, 0, 0, 0, 100, 200}, 2, {1, 2}, true},
        {236, {0, 0, 0, 0, 0, 0, 100, 200}, 2, {1, 2}, true},
    };
    return table;
}

} // namespace

TEST(RelayLapColumns, EveryLayoutPrintsLegSplitsAndRunningTimes)
{
    for (const Layout& l : layouts())
        for (int status : {0, 4})
            EXPECT_EQ(lapArea(lapsOf(l.code, team(status, 0))), lapArea(expected(l, status, 0)))
                << "status " << status << ", code " << l.code;
}

TEST(RelayLapColumns, DisqualifiedLegAndTheLegsAfterItPrintNothing)
{
    for (const Layout& l : layouts())
        for (int dqLeg : {1, 2, 3, 4})
            EXPECT_EQ(lapArea(lapsOf(l.code, team(2, dqLeg))), lapArea(expected(l, 2, dqLeg)))
                << "leg " << dqLeg << ", code " << l.code;
}

TEST(RelayLapColumns, AStatusOtherThanNormalOrOpenWithholdsTheFinishTime)
{
    for (const Layout& l : layouts())
        for (int status : {1, 2, 3})
            EXPECT_EQ(lapArea(lapsOf(l.code, team(status, 0))), lapArea(expected(l, status, 0)))
                << "status " << status << ", code " << l.code;
}

TEST(RelayLapColumns, ATeamWithoutSplitsPrintsLabelsAndBlankCells)
{
    for (const Layout& l : layouts())
        EXPECT_EQ(lapArea(lapsOf(l.code, team(0, 0, false))), lapArea(expected(l, 0, 0, false)))
            << "code " << l.code;
}

TEST(RelayLapColumns, FiftyMetreLegsAtAHundredMetreIntervalPrintOnlyRunningTimes)
{
    struct Case {
        int status;
        int dqLeg;
        std::array<const char*, 4> runningTimes; // 86..89; nullptr when not written
    };
    const Case cases[] = {
        {0, 0, {"", " 1:00.00 ", "", " 2:00.00 "}},
        {2, 0, {"", " 1:00.00 ", "", " 2:00.00 "}}, // no status rule here
        {2, 4, {"", " 1:00.00 ", "", nullptr}},
        {2, 3, {"", "", nullptr, nullptr}},
        {2, 1, {"", nullptr, nullptr, nullptr}},
    };
    for (int code : {134, 234})
        for (const Case& c : cases) {
            const WorkRow row = lapsOf(code, team(c.status, c.dqLeg));
            EXPECT_EQ(row.at(53).toInt(), 100);
            for (int n = 0; n < 4; ++n) {
                const auto it = row.find(86 + n);
                if (c.runningTimes[static_cast<size_t>(n)] == nullptr)
                    EXPECT_EQ(it, row.end()) << code << " dq " << c.dqLeg << " col " << 86 + n;
                else
                    EXPECT_EQ(it->second.toString(), QString::fromUtf8(c.runningTimes[static_cast<size_t>(n)]))
                        << code << " dq " << c.dqLeg << " col " << 86 + n;
            }
            for (int col = 54; col <= 61; ++col)
                EXPECT_EQ(row.at(col).toString(), QString()) << col;
        }
}

TEST(RelayLapColumns, CodesWithoutRelayLayoutLeaveTheLapAreaEmpty)
{
    WorkRow empty;
    for (int c = 46; c <= 113; ++c)
        empty[c] = QString();
    for (int code : {0, 123, 133, 223, 233, 313, 315, 326, 336, 117, 999})
        EXPECT_EQ(lapArea(lapsOf(code, team(0, 0))), lapArea(empty)) << "code " << code;
}

TEST(RelayLapColumns, LegTimesFromRunningTimes)
{
    struct Case {
        const char* later;
        const char* earlier;
        const char* diff;
        const char* printed; // the leg split as its line prints it
    };
    const Case cases[] = {
        {" 2:05.23", " 1:00.00 ", " 1:05.23", " 1:05.23"},
        {" 1:31.50", " 1:00.00 ", "   31.50", "   31.50"},
        {"   35.30", "   30.00 ", "    5.30", "    5.30"},
        {"   35.3 ", "   30.00 ", "    5.30", "    5.30"}, // tenths read as they stand
        {" 1:00.00", "   59.50 ", "    0.50", "        "}, // under one second
        {" 1:00.00", " 1:00.00 ", "        ", "        "}, // not after the previous end
        {" 1:00.00", " 1:10.00 ", "        ", "        "},
        {"        ", " 1:00.00 ", "        ", "        "},
        {" 1:00.00", "         ", "        ", "        "},
        {" 1:ab.cd", "   30.00 ", "        ", "        "}, // seconds not a number
        // 100 minutes or more: as it stands, instead of aborting the heat's print
        {"99:99.99", "    1.00 ", "100:38.99", "100:38.99"},
    };
    for (const Case& c : cases) {
        const QString later = QString::fromUtf8(c.later);
        const QString earlier = QString::fromUtf8(c.earlier);
        EXPECT_EQ(FNC_LapTimeDiff(later, earlier), QString::fromUtf8(c.diff)) << c.later << " - " << c.earlier;
        EXPECT_EQ(FNC_LegLapGet(u("         ") + later, 1, earlier), QString::fromUtf8(c.printed))
            << c.later << " - " << c.earlier;
    }
}

TEST(RelayLapColumns, AMissingLegEndBlanksTheNextLeg)
{
    // 4 x 100 m, every 25 m; the split at 200 m was not taken.
    MapRow src = team(0, 0);
    QString laps;
    for (int k = 1; k <= 20; ++k)
        laps += k == 8 ? QString(9, u' ') : cell(k);
    src.set(u("ラップ1"), laps);
    const WorkRow row = lapsOf(115, src);
    EXPECT_EQ(row.at(69).toString(), u("        "));
    EXPECT_EQ(row.at(87).toString(), u("         "));
    for (int c = 74; c <= 77; ++c)
        EXPECT_EQ(row.at(c).toString(), u("        ")) << c;
    EXPECT_EQ(row.at(88).toString(), cell(12));
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(row.at(81 + p).toString(), legSplit(p)) << p;
}

TEST(RelayLapColumns, TwoHundredMetreLegsReadTheSecondLapField)
{
    // 4 x 200 m, every 25 m, automatic: leg 3 is cells 20 and 24 minus cell 16.
    MapRow src = team(0, 0);
    QString first(180, u' ');
    QString second(180, u' ');
    first.replace(9 * 15, 9, u(" 4:00.00 "));
    first.replace(9 * 19, 9, u(" 5:02.10 "));
    second.replace(9 * 3, 9, u(" 6:05.30 "));
    src.set(u("ラップ1"), first);
    src.set(u("ラップ2"), second);
    const WorkRow row = lapsOf(116, src);
    EXPECT_EQ(row.at(76).toString(), u(" 1:02.10"));
    EXPECT_EQ(row.at(77).toString(), u(" 2:05.30"));
    EXPECT_EQ(row.at(88).toString(), u(" 6:05.30 "));
}
