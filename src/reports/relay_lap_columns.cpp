#include "reports/relay_lap_columns.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/time_text.h"
#include "reports/lap_columns.h"

#include <map>
#include <optional>
#include <vector>

namespace reports {

namespace {

struct RelayLayout {
    int blank;              // empty label columns before the first label
    int step;               // metres between two labels
    int cellsPerLeg;        // stored splits in one leg
    std::vector<int> picks; // the cells of a leg printed, counted from the leg's start
    bool dqClearsRest;      // a disqualified leg empties its line and all after it
};

const std::map<int, RelayLayout>& relayLayouts()
{
    static const std::map<int, RelayLayout> table = [] {
        std::map<int, RelayLayout> t;
        const auto both = [&t](int code, const RelayLayout& layout) {
            t[100 + code] = layout;
            t[200 + code] = layout;
        };
        // every 25 m
        both(13, {7, 25, 1, {1}, true});
        both(14, {6, 25, 2, {1, 2}, true});
        both(15, {4, 25, 4, {1, 2, 3, 4}, true});
        t[116] = {6, 100, 8, {4, 8}, true};
        t[216] = {4, 25, 8, {1, 2, 3, 4, 5, 6, 7, 8}, true};
        // every 50 m
        both(24, {7, 50, 1, {1}, true});
        both(25, {6, 50, 2, {1, 2}, true});
        t[126] = {6, 100, 4, {2, 4}, true};
        t[226] = {4, 50, 4, {1, 2, 3, 4}, true};
        // every 100 m
        both(35, {7, 100, 1, {1}, false});
        both(36, {6, 100, 2, {1, 2}, true});
        return t;
    }();
    return table;
}

constexpr int kLegLineFirst = kLapCellFirst;
constexpr int kRunningTimeBefore = 85; // leg n's running time stands in 85 + n

QString cellText(const QString& laps, int cell, int width)
{
    return laps.mid(9 * (cell - 1), width).leftJustified(width, u' ');
}

// 4 x 50 m at a 100 m interval: splits only at the end of legs 2 and 4, no leg lines.
void setHundredMetreSplitRelay(const QString& laps, int dqLeg, WorkRow& row)
{
    setLapLabels(row, 7, 100);
    for (int n = 1; n <= 4; ++n) {
        const int line = kLegLineFirst + 8 * (n - 1);
        clearLapColumns(row, line, line + 7);
        if (dqLeg != 0 && n + 1 >= dqLeg) {
            row[kRunningTimeBefore + n] = QString();
            return;
        }
        row[kRunningTimeBefore + n] = n % 2 == 0 ? FNC_TimeTextConv(5, cellText(laps, n / 2, 9)) : QString();
    }
}

} // namespace

void setRelayLaps(int code, const SourceRow& src, WorkRow& row)
{
    const QString laps = src.fixed(QStringLiteral("ラップ1"), 180) + src.fixed(QStringLiteral("ラップ2"), 180);
    const int dqLeg = src.integer(QStringLiteral("失格泳者"));
    if (code == 134 || code == 234) {
        setHundredMetreSplitRelay(laps, dqLeg, row);
        return;
    }
    const auto it = relayLayouts().find(code);
    if (it == relayLayouts().end()) {
        clearLapColumns(row, kLapLabelFirst, kLapCellLast);
        return;
    }
    const RelayLayout& layout = it->second;
    const int status = src.integer(QStringLiteral("事由入力ステータス"));
    const int used = static_cast<int>(layout.picks.size());
    setLapLabels(row, layout.blank, layout.step);
    QString prev; // running time at the end of the previous leg
    for (int n = 1; n <= 4; ++n) {
        const int line = kLegLineFirst + 8 * (n - 1);
        const int legStart = (n - 1) * layout.cellsPerLeg; // cells before this leg
        if (dqLeg != 0 && n >= dqLeg) {
            if (layout.dqClearsRest)
                clearLapColumns(row, line, kLapCellLast);
            else
                row[kRunningTimeBefore + n] = QString();
            return;
        }
        clearLapColumns(row, line, line + 7 - used);
        for (int j = 0; j < used; ++j) {
            const int cell = legStart + layout.picks[static_cast<size_t>(j)];
            row[line + 8 - used + j] = n == 1 ? FNC_TimeTextConv(5, cellText(laps, cell, 8))
                                              : FNC_LegLapGet(laps, cell - 1, prev);
        }
        if (n == 4 && status != 0 && status != 4) {
            clearLapColumns(row, kRunningTimeBefore + 4, kLapCellLast);
            return;
        }
        const QString legEnd = cellText(laps, legStart + layout.cellsPerLeg, 9);
        row[kRunningTimeBefore + n] = FNC_TimeTextConv(5, legEnd);
        prev = FNC_TimeTextConv(6, legEnd);
    }
    clearLapColumns(row, kRunningTimeBefore + 5, kLapCellLast);
}

} // namespace reports

namespace {

// A time text in hundredths of a second: characters 4 to 8 hold the seconds, the first
// two the minutes when above 0. Nothing when the seconds are not a number.
std::optional<qint64> hundredths(const QString& time)
{
    bool ok = false;
    const double seconds = time.mid(3, 5).trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const int minutes = FNC_StrToInt(time.left(2).trimmed());
    return qRound64(seconds * 100) + (minutes > 0 ? minutes * 6000 : 0);
}

} // namespace

QString FNC_LapTimeDiff(const QString& later, const QString& earlier)
{
    const QString none(8, u' ');
    if (FNC_StrToInt(later.trimmed()) <= 0 || FNC_StrToInt(earlier.trimmed()) <= 0)
        return none;
    const auto to = hundredths(later);
    const auto from = hundredths(earlier);
    if (!to || !from || *from >= *to)
        return none;
    const qint64 diff = *to - *from;
    const qint64 seconds = diff / 100;
    const QString fraction = QStringLiteral(".%1").arg(diff % 100, 2, 10, QLatin1Char('0'));
    const QString text = seconds / 60 > 0
                             ? QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'))
                             : QString::number(seconds % 60);
    return FNC_BytePadLeft(text + fraction, 8);
}

QString FNC_LegLapGet(const QString& laps, int index, const QString& prev)
{
    return FNC_TimeTextConv(3, FNC_LapTimeDiff(laps.mid(9 * index, 8).leftJustified(8, u' '), prev));
}
