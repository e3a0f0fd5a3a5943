/*
 * Checks the rules that decide who gets a certificate and what its lines say, without a database
 * or a printer. Ranks come from rows already in order of time: RankDecider gives each position its
 * rank, and keptRows() is checked for the rows a filter leaves. The other tests feed single texts
 * through the functions for the round, time, event, record and affiliation, with odd input beside
 * the normal.
 */
#include "certificate/certificate_rules.h"

#include <gtest/gtest.h>

using namespace crs;

namespace {

// The times rise from A to G, so a list in letter order is already ranked, and using a letter
// twice makes a tie.
const QString A = QStringLiteral(" 1:00.00");
const QString B = QStringLiteral(" 1:01.00");
const QString C = QStringLiteral(" 1:02.00");
const QString D = QStringLiteral(" 1:03.00");
const QString E = QStringLiteral(" 1:04.00");
const QString F = QStringLiteral(" 1:05.00");
const QString G = QStringLiteral(" 1:06.00");

// The filter's numbers are the lowest rank still kept, one exact rank or 0 for no such choice, and
// the rank up to which rows are left out. Kept rows are given by their index from 0.
struct RankCase {
    const char* name;
    std::vector<ResultRow> rows;
    RankFilter filter;
    std::vector<std::pair<int, short>> kept; // row, rank
};

} // namespace

TEST(CertificateRules, RanksAndFiltersKeepTheQualifyingRows)
{
    // With {6, 0, 3} seven different times rank 1 to 7: the first three are left out and the
    // seventh is over the limit, so indexes 3 to 5 remain. An open swim is passed over without
    // using up a place, so the two tied rows after it share rank 2.
    const std::vector<RankCase> cases = {
        {"equal times share a rank", {{0, A}, {0, B}, {0, B}, {0, C}}, {10, 0, 0}, {{0, 1}, {1, 2}, {2, 2}, {3, 4}}},
        {"limit 3 keeps both thirds", {{0, A}, {0, B}, {0, C}, {0, C}, {0, D}}, {3, 0, 0},
         {{0, 1}, {1, 2}, {2, 3}, {3, 3}}},
        {"exact rank with a tie", {{0, A}, {0, B}, {0, B}, {0, C}}, {8, 2, 0}, {{1, 2}, {2, 2}}},
        {"excluded up to 3 within 6", {{0, A}, {0, B}, {0, C}, {0, D}, {0, E}, {0, F}, {0, G}}, {6, 0, 3},
         {{3, 4}, {4, 5}, {5, 6}}},
        {"excluded up to 3 with exact 2", {{0, A}, {0, B}, {0, C}, {0, D}}, {6, 2, 3}, {}},
        {"a limit of 0 keeps none", {{0, A}, {0, B}}, {0, 0, 0}, {}},
        {"an open swim takes no rank", {{kOpenSwim, A}, {0, B}, {0, C}}, {1, 0, 0}, {{1, 1}}},
        {"an open swim pushes nobody", {{0, A}, {kOpenSwim, B}, {0, C}, {0, C}}, {3, 0, 0}, {{0, 1}, {2, 2}, {3, 2}}},
    };
    for (const RankCase& c : cases) {
        std::vector<std::pair<int, short>> got;
        for (const KeptRow& k : keptRows(c.rows, c.filter))
            got.emplace_back(k.row, k.rank);
        EXPECT_EQ(got, c.kept) << c.name;
    }
}

TEST(CertificateRules, RankDeciderRestartsAtPositionZeroAndRepeatsItsLastAnswer)
{
    // A new time takes its position plus one, an equal time keeps the rank before it: A, A, B give
    // 1, 1, 3. Asking again for position 1 must not count the row twice, and position 0 forgets
    // the earlier event.
    RankDecider d;
    EXPECT_EQ(d.FNC_JuniKettei(0, A), 1);
    EXPECT_EQ(d.FNC_JuniKettei(1, A), 1);
    EXPECT_EQ(d.FNC_JuniKettei(1, A), 1);
    EXPECT_EQ(d.FNC_JuniKettei(2, B), 3);
    EXPECT_EQ(d.FNC_JuniKettei(0, B), 1); // the next event
}

TEST(CertificateRules, RoundsChooseTheirRankLimitColumnExactly)
{
    // An empty column stands for no answer. The name has to match whole, so one trailing blank is
    // enough to miss.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"予選", "FLDB"}, {"タイム決勝", "FLDC"}, {"決勝", "FLDD"}, {"Ａ決勝", "FLDD"}, {"Ａ－決勝", "FLDD"},
        {"Ｂ決勝", "FLDE"}, {"Ｂ－決勝", "FLDE"}, {"スイムオフ", ""}, {"決勝 ", ""},
    };
    for (const auto& [round, column] : cases)
        EXPECT_EQ(rankLimitColumn(QString::fromUtf8(round)).value_or(QString()), QString::fromUtf8(column)) << round;
}

TEST(CertificateRules, CertificateTimeText)
{
    // A final "#" becomes the digit 0 and a final "&" is dropped, so 59.9# gives 59秒90 and 58.5&
    // gives 58秒5. Zero minutes are left out. The text needs its full eight characters: 25.34 with
    // two leading blanks instead of three gives nothing, and so does mode 0.
    const std::vector<std::tuple<const char*, short, const char*>> cases = {
        {" 1:02.34", 1, "1分02秒34"}, {"10:02.34", 1, "10分02秒34"}, {"   25.34", 1, "25秒34"},
        {" 0:59.9#", 1, "59秒90"},    {" 1:02.5&", 1, "1分02秒5"},   {"   58.5&", 1, "58秒5"},
        {" 0:58.5&", 1, "58秒5"},     {"", 1, ""},                   {"   ", 1, ""},
        {"  25.34", 1, ""},           {" 1:02.34", 0, ""},
    };
    for (const auto& [time, mode, expected] : cases)
        EXPECT_EQ(FNC_FunByoText(QString::fromUtf8(time), mode), QString::fromUtf8(expected)) << time;
}

TEST(CertificateRules, SlotTexts)
{
    // Each leg is trimmed, but an empty fourth leg still leaves its separator at the end.
    EXPECT_EQ(relayLegsText({QStringLiteral(" 一郎 "), QStringLiteral("二郎"), QStringLiteral("三郎"), QString()}),
              QStringLiteral("一郎・二郎・三郎・"));
    EXPECT_EQ(eventText(QStringLiteral("男子"), QStringLiteral(" 100m"), QStringLiteral("自由形")),
              QStringLiteral("男子100m自由形"));
    EXPECT_EQ(rankText(12), QStringLiteral("１２"));
    EXPECT_TRUE(isRelay(QStringLiteral("メドレーリレー")));
    EXPECT_FALSE(isRelay(QStringLiteral("リレー ")));

    // The mark follows after three blanks in a field of six bytes. "aＡ大会" needs seven, so the last
    // character goes and a blank fills the sixth byte; no mark adds nothing at all.
    const std::vector<std::pair<const char*, const char*>> marks = {
        {"", "1分02秒34"},
        {"大会新", "1分02秒34   大会新"},
        {"日本学生新", "1分02秒34   日本学"},
        {"aＡ大会", "1分02秒34   aＡ大 "},
        {"新", "1分02秒34   新    "},
    };
    for (const auto& [mark, expected] : marks)
        EXPECT_EQ(recordText(QStringLiteral(" 1:02.34"), QString::fromUtf8(mark)), QString::fromUtf8(expected)) << mark;

    // A main value of 1 to 3 picks the name directly and ignores the setting; 4 leaves the choice
    // to the setting. Anything outside 1 to 3 at that point gives an empty text.
    const std::array<QString, 3> names = {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
    const std::vector<std::tuple<int, int, const char*>> affiliations = {
        {1, 2, "甲"}, {3, 1, "丙"}, {4, 2, "乙"}, {4, 0, ""}, {4, 4, ""}, {0, 1, ""}, {5, 1, ""},
    };
    for (const auto& [main, setting, expected] : affiliations)
        EXPECT_EQ(FNC_ShozokumeiKettei(main, setting, names), QString::fromUtf8(expected)) << main << "/" << setting;
}
