/*
 * Turns three heading settings into a layout code and lays out the lap area of an individual
 * result row by that code. The table in layouts() gives each code its label spacing and the runs
 * of stored cells to copy. setIndividualLaps writes the labels, empties the cell columns, then
 * copies the runs through setLapCells. FNC_PrtLayoutCodeGet takes the settings from gPrtHead, so
 * the heading has to be loaded first.
 */
#include "reports/lap_columns.h"

#include "common/time_text.h"
#include "reports/print_heading.h"

#include <array>
#include <map>
#include <vector>

namespace reports {

namespace {

// One lap field read into the row: ラップ`field`, with its pick, count and first column.
struct LapRead {
    int field;
    int pick;
    int count;
    int first;
};

// The first read starts at column 54 + blank, which puts each cell of the first line under its
// label: blank 5 goes with column 59. Change the two together.
struct LapLayout {
    int blank; // empty label columns before the first label
    int step;  // metres between two labels
    std::vector<LapRead> reads;
};

const std::map<int, LapLayout>& layouts()
{
    static const std::map<int, LapLayout> table = [] {
        std::map<int, LapLayout> t;
        const auto both = [&t](int code, const LapLayout& layout) {
            t[100 + code] = layout;
            t[200 + code] = layout;
        };
        // every 25 m
        both(12, {7, 25, {{1, 1, 1, 61}}});
        both(13, {5, 25, {{1, 1, 3, 59}}});
        both(14, {1, 25, {{1, 1, 7, 55}}});
        // Where the 1xx and 2xx codes differ, 1xx prints 100 m steps only: 115 takes cells 4, 8
        // and 12 (100 to 300 m), 215 takes cells 1 to 15 (25 to 375 m).
        t[115] = {5, 100, {{1, 2, 3, 59}}};
        t[215] = {0, 25, {{1, 1, 15, 54}}};
        t[116] = {1, 100, {{1, 2, 5, 55}, {2, 2, 2, 60}}};
        t[216] = {0, 25, {{1, 1, 20, 54}, {2, 1, 11, 74}}};
        t[117] = {0, 100, {{1, 2, 5, 54}, {2, 2, 5, 59}, {3, 2, 4, 64}}};
        // One field holds 20 cells, so a long race runs on into the next field and the next free
        // column: 20 + 20 + 19 cells fill 54 to 112 with 25 to 1475 m.
        t[217] = {0, 25, {{1, 1, 20, 54}, {2, 1, 20, 74}, {3, 1, 19, 94}}};
        both(18, {0, 25, {{1, 1, 11, 54}}});
        // every 50 m
        both(23, {7, 50, {{1, 1, 1, 61}}});
        both(24, {5, 50, {{1, 1, 3, 59}}});
        t[125] = {5, 100, {{1, 3, 3, 59}}};
        t[225] = {1, 50, {{1, 1, 7, 55}}};
        t[126] = {1, 100, {{1, 3, 7, 55}}};
        t[226] = {0, 50, {{1, 1, 15, 54}}};
        t[127] = {0, 100, {{1, 3, 10, 54}, {2, 3, 4, 64}}};
        t[227] = {0, 50, {{1, 1, 20, 54}, {2, 1, 9, 74}}};
        both(28, {3, 50, {{1, 1, 5, 57}}});
        // every 100 m
        both(34, {7, 100, {{1, 1, 1, 61}}});
        both(35, {5, 100, {{1, 1, 3, 59}}});
        both(36, {1, 100, {{1, 1, 7, 55}}});
        both(37, {0, 100, {{1, 1, 14, 54}}});
        both(38, {6, 100, {{1, 1, 2, 60}}});
        return t;
    }();
    return table;
}

} // namespace

void clearLapColumns(WorkRow& row, int first, int last)
{
    for (int c = first; c <= last; ++c)
        row[c] = QString();
}

int layoutCode(int lapSetting, int touchBan, const QString& distance)
{
    // The position in this list plus one is the units digit, so the order must match the keys in
    // layouts(). Setting 2, touch pad 3 and "200m" give 200 + 10 + 4 = 214.
    static const std::array<QString, 8> distances{
        QStringLiteral("25m"),  QStringLiteral("50m"),  QStringLiteral("100m"),  QStringLiteral("200m"),
        QStringLiteral("400m"), QStringLiteral("800m"), QStringLiteral("1500m"), QStringLiteral("300m")};
    if (lapSetting < 1 || lapSetting > 3)
        return 0;
    static const std::array<int, 4> intervalDigit{2, 3, 1, 2}; // by touch pad 1..4
    if (touchBan < 1 || touchBan > 4)
        return 0;
    const QString trimmed = distance.trimmed();
    for (size_t i = 0; i < distances.size(); ++i)
        if (distances[i] == trimmed)
            return lapSetting * 100 + intervalDigit[static_cast<size_t>(touchBan - 1)] * 10 +
                   static_cast<int>(i) + 1;
    return 0;
}

void setLapLabels(WorkRow& row, int blank, int step)
{
    clearLapColumns(row, kLapLabelFirst, kLapLabelFirst + blank - 1);
    // With blank 5 and step 100, columns 51, 52 and 53 get 100, 200 and 300.
    for (int i = 1; i <= 8 - blank; ++i)
        row[kLapLabelFirst - 1 + blank + i] = i * step;
}

void setLapCells(const QString& laps, WorkRow& row, int count, int start, int pick)
{
    // Cells are 9 characters wide, so pick 2 starts at 3 x 9 = 27 and moves on by 4 x 9 = 36; one
    // field then yields at most 5 cells.
    int first = 0; // 0-based character of the first cell read
    int stride = 0;
    switch (pick) {
    case 1:
        first = 0, stride = 9;
        break;
    case 2:
        first = 27, stride = 36;
        break;
    case 3:
        first = 9, stride = 18;
        break;
    default:
        return;
    }
    // Text that ends early is padded to nine blanks before conversion.
    for (int i = 0; i < count; ++i)
        row[start + i] = FNC_TimeTextConv(5, laps.mid(first + stride * i, 9).leftJustified(9, u' '));
}

bool lapsWithheld(const SourceRow& src)
{
    const int status = src.integer(QStringLiteral("事由入力ステータス"));
    return (status != 0 && status != 4) || src.text(QStringLiteral("ゴール")) == QStringLiteral("99:99.99");
}

void setIndividualLaps(int code, const SourceRow& src, WorkRow& row, bool noLap)
{
    const auto it = layouts().find(code);
    if (it == layouts().end()) {
        clearLapColumns(row, kLapLabelFirst, kLapCellLast);
        return;
    }
    const LapLayout& layout = it->second;
    setLapLabels(row, layout.blank, layout.step);
    // Every lap column the layout does not fill stays empty; with no laps, all of them.
    clearLapColumns(row, kLapCellFirst, kLapCellLast);
    if (noLap)
        return;
    for (const LapRead& read : layout.reads)
        setLapCells(src.fixed(QStringLiteral("ラップ%1").arg(read.field), 180), row, read.count, read.first,
                    read.pick);
}

} // namespace reports

short FNC_PrtLayoutCodeGet()
{
    return static_cast<short>(reports::layoutCode(gPrtHead.Lap, gPrtHead.TouchBan, gPrtHead.Kyori));
}
