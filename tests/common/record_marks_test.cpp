/*
 * Checks how SUB_ShinkirokuHantei marks a swum time as a new or equalled record. Names, short
 * codes and school levels come from global slot arrays that the fixture fills, while the record
 * times sit in a table the test fills under the same slot numbers: row 0 for the goal time, row 1
 * for the intermediate time. The call writes two mark texts and a two-letter board code, which the
 * tests compare as padded text.
 */
#include "common/record_marks.h"
#include "test_text.h"
#include "common/swgene.h"
#include "platform/sjis/cp932.h"

#include <gtest/gtest.h>

namespace {

// Slots as a meet with the standard names loads them: 世界, 日本, 高校 (高校 only),
// 中学 (中学 only), 学童 (学童 only), 大会; class slot 11 named ク01.
class RecordMarks : public ::testing::Test {
protected:
    // Every slot from 1 to 20 is written, because the arrays are global and would otherwise keep
    // values from another test. Slots count from 1 and the local lists from 0, hence k - 1.
    void SetUp() override
    {
        const char* names[] = {"世界", "日本", "高校", "中学", "学童", "大会"};
        const char* kanas[] = {"WR", "NR", "HR", "JR", "ER", "GR"};
        const short taisho[] = {0, 0, 3, 2, 1, 0};
        for (int k = 1; k <= 20; ++k) {
            swgene::gKirokuMeisho[k] = k <= 6 ? u(names[k - 1]) : QStringLiteral("    ");
            swgene::gKirokuKana[k] = k <= 6 ? u(kanas[k - 1]) : QStringLiteral("  ");
            swgene::gKirokuTaisho[k] = k <= 6 ? taisho[k - 1] : 0;
        }
        swgene::gKirokuMeisho[11] = u("ク01");
        swgene::gKirokuKana[11] = u("C1");
    }

    // Left at its defaults, a run has no intermediate time and no school keys. The records stay in
    // place between runs of one test, so later runs add to them.
    void run(const char* goal, const char* intermediate = "        ", const char* keys = "  ",
             short stroke = 1)
    {
        SUB_ShinkirokuHantei(u(goal), u(intermediate), goalMarks, interMarks, board, u(keys),
                             records, stroke);
    }

    RecordTimeTable records;
    QString goalMarks, interMarks, board;
};

QString marks(std::initializer_list<const char*> parts)
{
    QString out;
    for (const char* p : parts)
        out += QString::fromUtf8(p);
    // Pads to 30 bytes in CP932, not to 30 characters. 大会ﾀｲ with four blanks is 8 characters but
    // 10 bytes, so the width becomes 28 characters, which makes 30 bytes.
    return out.leftJustified(30 - (sjis::toCp932(out).size() - out.size()), QLatin1Char(' '));
}

TEST_F(RecordMarks, BlankOrSubSecondGoalIsNotCompared)
{
    // Without the lower limit, 0.45 would beat this record.
    records[0][6] = u("   30.00");
    for (const char* goal : {"        ", "    0.45"}) {
        run(goal);
        EXPECT_EQ(goalMarks, QString(30, QLatin1Char(' ')));
        EXPECT_EQ(board, u("  "));
    }
}

TEST_F(RecordMarks, OnlyTheFirstEightBytesOfAGoalAreJudgedAgainstTheSlotsHoldingARecord)
{
    records[0][1] = u("    0.50"); // under one second: no record
    records[0][2] = u("        ");
    records[0][6] = u("   30.00");
    struct Case { const char* goal; const char* marks; const char* board; };
    // The # is the ninth byte and is ignored, so that time still ties. A tie changes the second
    // letter of the slot's code to T, GR to GT. A full-width digit makes the time unusable and
    // nothing is marked.
    const Case cases[] = {
        {"   25.00", "大会新    ", "GR"}, {"   29.9", "大会新    ", "GR"}, {"   30.00#", "大会ﾀｲ    ", "GT"},
        {"   30.01", "", "  "}, {"   ２5.00", "", "  "},
    };
    for (const Case& c : cases) {
        run(c.goal);
        EXPECT_EQ(goalMarks, marks({c.marks})) << c.goal;
        EXPECT_EQ(board, u(c.board)) << c.goal;
        EXPECT_EQ(interMarks, QString(30, QLatin1Char(' '))) << c.goal;
    }
}

TEST_F(RecordMarks, TenthTimingThatEqualsAfterNormalisationIsATie)
{
    records[0][6] = u("   25.30");
    run("   25.3 ");
    EXPECT_EQ(goalMarks, marks({"大会ﾀｲ     "}));
    EXPECT_EQ(board, u("GT"));
    // Spelled out in bytes, independent of marks(): four for 大会, two for the half-width ﾀｲ and 24
    // blanks make 30.
    EXPECT_EQ(sjis::toCp932(goalMarks), QByteArray("\x91\xe5\x89\xef\xc0\xb2").append(24, ' '));
}

TEST_F(RecordMarks, SlowerByOneHundredthMarksNothing)
{
    records[0][1] = u("   25.30");
    records[0][6] = u("   25.30");
    run("   25.31");
    EXPECT_EQ(goalMarks, QString(30, QLatin1Char(' ')));
    EXPECT_EQ(board, u("  "));
}

TEST_F(RecordMarks, OnlyTheFirstThreeOfFiveBrokenRecordsAreMarked)
{
    // Each mark takes 10 bytes, so three fill the 30. They are taken in slot order, which leaves
    // out 11 and 12, and the board shows the first.
    for (int k : {1, 2, 6, 11, 12})
        records[0][k] = u("   26.00");
    run("   25.00");
    EXPECT_EQ(goalMarks, marks({"世界新    ", "日本新    ", "大会新    "}));
    EXPECT_EQ(board, u("WR"));
}

TEST_F(RecordMarks, ClassRecordsCarryAStar)
{
    records[0][11] = u("   26.00");
    run("   26.00");
    EXPECT_EQ(goalMarks, marks({"ク01ﾀｲ*   "}));
    EXPECT_EQ(board, u("CT"));
}

TEST_F(RecordMarks, SchoolLimitedRecordsApplyOnlyToTheirLevel)
{
    records[0][4] = u("   30.00"); // 中学 only
    records[0][2] = u("   20.00"); // for all, not broken
    struct Case { const char* keys; bool marked; };
    // The keys must match the level of slot 4; blank keys and 一般 do not, although 29.00 beats its
    // record.
    const Case cases[] = {{"中中", true}, {"高高", false}, {"  ", false}, {"一般", false}};
    for (const Case& c : cases) {
        run("   29.00", "        ", c.keys);
        EXPECT_EQ(goalMarks.trimmed().isEmpty(), !c.marked) << c.keys;
    }
    records[0][1] = u("   30.00"); // for all swimmers: always applies
    run("   29.00", "        ", "一般");
    EXPECT_EQ(goalMarks, marks({"世界新    "}));
}

TEST_F(RecordMarks, RelayLeadOffSkipsTheMeetRecordMarkButCountsIt)
{
    records[1][2] = u("   55.00");
    records[1][6] = u("   56.00");
    records[1][3] = u("   57.00"); // 高校 only: skipped for a 中 swimmer
    // The intermediate 54.00 beats all three times, but only 日本 is marked. The goal marks stay
    // blank because row 0 holds no records.
    run(" 3:50.00", "   54.00", "中中", 6);
    EXPECT_EQ(interMarks, marks({"日本新    "}));
    EXPECT_EQ(goalMarks, QString(30, QLatin1Char(' ')));

    // The unmarked 大会 hit still uses up one of the three places, so two marks remain.
    records[1][1] = u("   59.00");
    records[1][12] = u("   59.00");
    run(" 3:50.00", "   54.00", "中中", 6);
    // 世界, 日本 and 大会 are the three hits; the class record of slot 12 is not reached.
    EXPECT_EQ(interMarks, marks({"世界新    ", "日本新    "}));
}

} // namespace
