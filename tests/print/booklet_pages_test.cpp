// Page composition of the booklet: which heats each printed document and page holds, and
// where on the page each heat stands.

#include "print/booklet_planner.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <string>

using namespace print::booklet;

namespace {

// An event as the planner receives it; its heats are numbered from 1.
struct Event {
    int number;
    int heats;
    bool relay = false;
};

// A page as rows "left right" joined by "|", a heat as event.heat, an empty cell as "-".
std::string pageText(const PageLayout& page)
{
    // Rows are read left to right although heats run down the columns, so five heats read as "1.1
    // 1.4|1.2 1.5|1.3 -".
    QStringList rows;
    for (const auto& row : page.rows) {
        QStringList cells;
        for (const Slot& cell : row)
            cells << (cell ? QStringLiteral("%1.%2").arg(cell->event).arg(cell->heat) : QStringLiteral("-"));
        rows << cells.join(QLatin1Char(' '));
    }
    return rows.join(QLatin1Char('|')).toStdString();
}

using Documents = std::vector<std::vector<std::string>>;

// Returns the pages grouped by printed document. Events missing from eventLanes swim in 8 lanes,
// and startHeat goes to the first event alone.
Documents plan(const Edition& edition, Mode mode, const std::vector<Event>& events, int startHeat = 1,
               const std::map<int, int>& eventLanes = {})
{
    // One document is open from the start, and each document end opens the next. After finish()
    // the last one is therefore an empty leftover, which pop_back removes.
    Documents documents(1);
    PagePlanner planner(edition, mode, 8, [&](int event) {
        const auto found = eventLanes.find(event);
        return found == eventLanes.end() ? 8 : found->second;
    });
    planner.onPage = [&](const PlannedPage& page) { documents.back().push_back(pageText(page.layout)); };
    planner.onDocumentEnd = [&] { documents.emplace_back(); };
    for (size_t i = 0; i < events.size(); ++i)
        planner.addEvent(HeatKey{events[i].number, events[i].number, 0, false, events[i].relay}, events[i].heats,
                         i == 0 ? startHeat : 1);
    planner.finish();
    documents.pop_back();
    return documents;
}

TEST(BookletPages, HeatsFillDocumentsPagesAndColumns)
{
    struct Case {
        const char* name;
        const Edition& edition;
        Mode mode;
        std::vector<Event> events;
        int startHeat;
        std::map<int, int> eventLanes;
        Documents expected;
    };
    // Individual heats fill the left column first, which takes the odd one, while a relay heat has
    // a row to itself. In the first case five heats take three rows, two relays take two and 3.1
    // and 3.2 share the sixth, so 3.3 starts a new document. In the fourth case 30 heats fill two
    // pages of 12; the remaining 6 and the 4 of the next event make 10, which is five rows.
    const Case cases[] = {
        {"five heats, a relay, then individual heats over two documents", twelveHeatEdition(), Mode::Continuous,
         {{1, 5}, {2, 2, true}, {3, 3}, {4, 1}}, 1, {},
         {{"1.1 1.4|1.2 1.5|1.3 -|2.1 -|2.2 -|3.1 3.2"}, {"3.3 4.1"}}},
        {"a relay after three heats takes the row below them", eightHeatEdition(), Mode::Continuous,
         {{1, 3}, {2, 1, true}}, 1, {}, {{"1.1 1.3|1.2 -|2.1 -"}}},
        {"relay-only pages hold one relay heat a row", twelveHeatEdition(), Mode::Continuous, {{5, 7, true}}, 1, {},
         {{"5.1 -|5.2 -|5.3 -|5.4 -|5.5 -|5.6 -", "5.7 -"}}},
        {"a 30-heat event prints two full pages, its rest shares a page with the next event", twelveHeatEdition(),
         Mode::Continuous, {{1, 30}, {2, 4}}, 1, {},
         {{"1.1 1.7|1.2 1.8|1.3 1.9|1.4 1.10|1.5 1.11|1.6 1.12",
           "1.13 1.19|1.14 1.20|1.15 1.21|1.16 1.22|1.17 1.23|1.18 1.24"},
          {"1.25 1.30|1.26 2.1|1.27 2.2|1.28 2.3|1.29 2.4"}}},
        {"a start heat above 1 applies to the first event only", eightHeatEdition(), Mode::Continuous,
         {{1, 4}, {2, 2}}, 3, {}, {{"1.3 2.1|1.4 2.2"}}},
        {"a start heat beyond the first event's heats prints none of it", eightHeatEdition(), Mode::Continuous,
         {{1, 2}, {2, 2}}, 5, {}, {{"2.1 2.2"}}},
        {"an event without heats queues nothing", eightHeatEdition(), Mode::Continuous, {{1, 0, true}, {2, 1}}, 1, {},
         {{"2.1 -"}}},
        {"one event a page: 6 lanes give 10 heats a page, 8 lanes 8", eightHeatEdition(), Mode::OneEvent,
         {{1, 12}, {2, 3}}, 1, {{1, 6}, {2, 8}},
         {{"1.1 1.6|1.2 1.7|1.3 1.8|1.4 1.9|1.5 1.10", "1.11 1.12"}, {"2.1 2.3|2.2 -"}}},
        {"the 10-heat edition holds 10 heats a page in 連続", tenHeatEdition(), Mode::Continuous, {{1, 11}}, 1, {},
         {{"1.1 1.6|1.2 1.7|1.3 1.8|1.4 1.9|1.5 1.10", "1.11 -"}}},
        {"the 10-heat edition holds 12 heats a page of one event", tenHeatEdition(), Mode::OneEvent, {{1, 13}}, 1, {},
         {{"1.1 1.7|1.2 1.8|1.3 1.9|1.4 1.10|1.5 1.11|1.6 1.12", "1.13 -"}}},
        {"with record lines the 8-heat edition holds 8 heats", eightHeatEdition(), Mode::ContinuousRecords, {{1, 9}}, 1,
         {}, {{"1.1 1.5|1.2 1.6|1.3 1.7|1.4 1.8", "1.9 -"}}},
        {"a final page of seven heats has four rows", eightHeatEdition(), Mode::Continuous, {{1, 7}}, 1, {},
         {{"1.1 1.5|1.2 1.6|1.3 1.7|1.4 -"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plan(c.edition, c.mode, c.events, c.startHeat, c.eventLanes), c.expected) << c.name;
    }
}

// Page numbers start again at 1 with the second event. The lines per heat match the event's lanes
// plus the 4 extra lines: 6 + 4 = 10 for the first event's two pages, 8 + 4 = 12 for the second.
TEST(BookletPages, OneEventPagesNumberFromOneAndFollowTheEventsLanes)
{
    PagePlanner planner(eightHeatEdition(), Mode::OneEvent, 8, [](int event) { return event == 1 ? 6 : 8; });
    std::vector<std::pair<int, int>> numberAndLines;
    planner.onPage = [&](const PlannedPage& page) {
        numberAndLines.emplace_back(page.pageNo, page.geometry.heatLines);
        EXPECT_EQ(page.geometry.topOffset, 5);
        EXPECT_EQ(page.geometry.extraLines, 4);
    };
    planner.addEvent(HeatKey{1, 1, 0, false, false}, 12);
    planner.addEvent(HeatKey{2, 2, 0, false, false}, 3);
    planner.finish();
    EXPECT_EQ(numberAndLines, (std::vector<std::pair<int, int>>{{1, 10}, {2, 10}, {1, 12}}));
}

TEST(BookletPages, KeysAndQueueRefuseWhatDoesNotFit)
{
    // A key has fixed widths: three places each for the event and its printed number, two for the
    // heat, then H or F for heat or final and N or R for individual or relay. Event 1000 and heat
    // 100 no longer fit and throw.
    EXPECT_EQ(heatKeyText(HeatKey{7, 107, 3, false, false}), QStringLiteral("  7-107- 3HN"));
    EXPECT_EQ(heatKeyText(HeatKey{123, 5, 12, true, true}), QStringLiteral("123-  5-12FR"));
    EXPECT_THROW(heatKeyText(HeatKey{1000, 1, 1, false, false}), RunLimit);
    EXPECT_THROW(heatKeyText(HeatKey{1, 1, 100, false, false}), RunLimit);
    HeatQueue queue;
    // A relay heat takes two slots, so 150 of them fill all 300. The division and remainder spread
    // them over events 1 to 3 with heats 1 to 50, keeping each key within its widths. One more
    // individual heat must then be refused.
    for (int relayHeat = 0; relayHeat < 150; ++relayHeat)
        queue.push(HeatKey{relayHeat / 50 + 1, 1, relayHeat % 50 + 1, false, true});
    EXPECT_THROW(queue.push(HeatKey{2, 2, 1, false, false}), RunLimit) << "the queue holds 300 slots";
}

TEST(BookletPages, RoundsAndStrokesGiveTheKeyMarks)
{
    // Spaces around the round's name are ignored, as the padded 予選 shows. Other names, a swim-off
    // and an empty one among them, count as finals.
    for (const char* round : {"予選", "タイム決勝", " 予選 "})
        EXPECT_FALSE(isFinalRound(QString::fromUtf8(round))) << round;
    for (const char* round : {"決勝", "Ａ決勝", "スイムオフ", ""})
        EXPECT_TRUE(isFinalRound(QString::fromUtf8(round))) << round;
    EXPECT_TRUE(isRelayStroke(QStringLiteral("リレー")));
    EXPECT_TRUE(isRelayStroke(QStringLiteral("メドレーリレー")));
    // An individual medley shares the word メドレー with the medley relay, so that word alone must not
    // make a stroke a relay.
    EXPECT_FALSE(isRelayStroke(QStringLiteral("個人メドレー")));
}

} // namespace
