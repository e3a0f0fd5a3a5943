/*
 * Heat keys wait here between the event and the page. push checks a key's text and its room before
 * it stores anything, and composePage copies the front slots into rows without changing the queue.
 * The caller removes them afterwards with dropFront, so both calls need the same count.
 */
#include "print/booklet_queue.h"

#include "common/byte_text.h"
#include "common/value_text.h"

namespace print::booklet {

namespace {

QString rightAligned(int number, int width)
{
    const std::optional<QString> text = bytePadLeftExact(QString::number(number), width);
    if (!text)
        throw RunLimit::argument();
    return *text;
}

} // namespace

// The run-time descriptions of a refused argument and of an index beyond its bounds.
RunLimit RunLimit::argument() { return RunLimit("プロシージャの呼び出し、または引数が不正です。"); }
RunLimit RunLimit::subscript() { return RunLimit("インデックスが有効範囲にありません。"); }

QString heatKeyText(const HeatKey& key)
{
    // Event 101 with printed number 102, heat 12 of a relay final, gives 101-102-12FR.
    return rightAligned(key.event, 3) + QLatin1Char('-') + rightAligned(key.printNo, 3) + QLatin1Char('-')
           + rightAligned(key.heat, 2) + QLatin1Char(key.final ? 'F' : 'H') + QLatin1Char(key.relay ? 'R' : 'N');
}

bool isFinalRound(const QString& round)
{
    const QString r = trimBlanks(round);
    return r != QStringLiteral("予選") && r != QStringLiteral("タイム決勝");
}

bool isRelayStroke(const QString& stroke)
{
    const QString s = trimBlanks(stroke);
    return s == QStringLiteral("リレー") || s == QStringLiteral("メドレーリレー");
}

void HeatQueue::alignForRelay()
{
    // With an even number of slots ahead, a page that takes an even count never cuts between a
    // relay key and its partner.
    if (size() % 2 == 1) {
        if (size() >= kSlots)
            throw RunLimit::subscript();
        slots_.emplace_back();
    }
}

void HeatQueue::push(const HeatKey& key)
{
    heatKeyText(key); // a key that cannot be written cannot be queued
    const int needed = key.relay ? 2 : 1;
    // Both slots of a relay must fit before the first is stored: at 299 slots an individual heat
    // still goes in, a relay heat is refused.
    if (size() + needed > kSlots)
        throw RunLimit::subscript();
    slots_.emplace_back(key);
    if (key.relay)
        slots_.emplace_back();
}

void HeatQueue::dropFront(int n)
{
    slots_.erase(slots_.begin(), slots_.begin() + std::min(n, size()));
}

PageLayout composePage(const std::vector<Slot>& queued, int take, int maxRows)
{
    take = std::min(take, static_cast<int>(queued.size()));
    // Runs: consecutive keys of the same kind (individual or relay), empty slots passed over.
    std::vector<std::vector<HeatKey>> runs;
    for (int i = 0; i < take; ++i) {
        if (!queued[i])
            continue;
        // Only a change between individual and relay starts a new run; consecutive events of the
        // same kind share one.
        if (runs.empty() || runs.back().front().relay != queued[i]->relay)
            runs.emplace_back();
        runs.back().push_back(*queued[i]);
    }
    PageLayout page;
    page.rows.resize(static_cast<size_t>(take / 2 + take % 2));
    int base = 0;
    const auto put = [&](int row, int column, const HeatKey& key) {
        if (row > maxRows)
            throw RunLimit::subscript();
        if (row > static_cast<int>(page.rows.size()))
            page.rows.resize(static_cast<size_t>(row));
        page.rows[static_cast<size_t>(row - 1)][static_cast<size_t>(column)] = key;
    };
    for (const std::vector<HeatKey>& run : runs) {
        const int n = static_cast<int>(run.size());
        if (run.front().relay) {
            for (int m = 0; m < n; ++m)
                put(base + m + 1, 0, run[static_cast<size_t>(m)]);
            base += n;
            continue;
        }
        // Five heats make a band of 3 rows: the first three go down the left column, the last two
        // down the right, and the next run starts 3 rows lower.
        const int half = n / 2 + n % 2;
        for (int m = 0; m < n; ++m)
            put(base + (m < half ? m : m - half) + 1, m < half ? 0 : 1, run[static_cast<size_t>(m)]);
        base += half;
    }
    return page;
}

} // namespace print::booklet
