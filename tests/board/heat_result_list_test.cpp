/*
 * Checks the fixed-width text lines of the result list, first built from given strings and then
 * read from a meet database. Widths are counted in bytes, where a kanji takes two and a half-width
 * kana one, so the tests measure with FNC_ByteLen and FNC_ByteMid instead of QString lengths. A
 * name block goes into heatResultLine, which adds place, lane, time and mark.
 */
#include "board/heat_result_list.h"
#include "common/byte_text.h"
#include "common/swgene.h"
#include "heat_fixture.h"
#include "meet_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace board;

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

TEST(HeatResultList, LinesAreSixtySixBytesInTheirColumns)
{
    const QString swimmer = swimmerNameBlock(QStringLiteral("山田太郎"), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"), true,
                                             QStringLiteral("東京SC"), QStringLiteral("ﾄｳｷｮｳ"));
    // The name takes 10 bytes, its reading 12 in brackets, then a blank, the affiliation 10 and
    // its reading 8 in brackets: 10 + 14 + 1 + 10 + 10 = 45.
    EXPECT_EQ(swimmer, QStringLiteral("山田太郎  (ﾔﾏﾀﾞﾀﾛｳ     ) 東京SC    (ﾄｳｷｮｳ   )"));
    EXPECT_EQ(FNC_ByteLen(swimmer), 45);
    EXPECT_EQ(FNC_ByteLen(teamNameBlock(QStringLiteral("東京SC-A"), QStringLiteral("ﾄｳｷｮｳ"))), 47);
    EXPECT_EQ(swimmerNameBlock({}, {}, false, {}, {}), blanks(10) + QStringLiteral("(") + blanks(12) + QStringLiteral(") "));

    const QString line = heatResultLine(QStringLiteral(" 1"), swimmer, 4, QStringLiteral("   59.1･"), QStringLiteral("JR"));
    // The place with its blank takes 3 bytes, the name block 45, a blank and the lane 3, the time
    // 10, a blank and the mark 3, and 2 blanks fill up to 66.
    EXPECT_EQ(line, QStringLiteral(" 1 ") + swimmer + QStringLiteral("  4     59.1･ JR") + blanks(2));
    EXPECT_EQ(FNC_ByteLen(line), 66);
    // Without the affiliation the lane and time stand 20 bytes further left, still 66 bytes.
    const QString shortLine = heatResultLine(QString(), swimmerNameBlock({}, {}, false, {}, {}), 10, QString(), QStringLiteral("DS"));
    // Byte positions count from 1. The lane stands at 50 after a full name block, so at 30 after
    // one that is 20 bytes shorter.
    EXPECT_EQ(FNC_ByteMid(shortLine, 30, 2), QStringLiteral("10"));
    EXPECT_EQ(FNC_ByteLen(shortLine), 66);
}

TEST(HeatResultList, HeatRowsInResultOrderWithSharedPlaces)
{
    const resultstest::EventSpec spec;
    const auto row = [&spec](int lane, int swimmer, const char* goal, int status, const char* quitMark) {
        return resultstest::heatRowSql(spec, lane, swimmer, QStringLiteral("ゴール, 事由入力ステータス, 新記録電光マーク, 棄権電光マーク"),
                                       QStringLiteral("'%1', %2, 'JR', '%3'").arg(QString::fromLatin1(goal)).arg(status).arg(QString::fromLatin1(quitMark)));
    };
    // Five rows give four lines: lane 3 is listed without a swimmer because it has a time, lane 5
    // has neither and drops out.
    testsupport::MeetDatabase meet(resultstest::registerSql() + row(1, 101, "   59.10 ", 0, "") + row(2, 102, "   59.1+ ", 0, "")
                                   + row(3, 0, "   58.00 ", 0, "") + row(4, 0, "99:99.99 ", 1, "DS") + row(5, 0, "         ", 1, "DS"));
    testsupport::OpenedMeet opened(meet.path());
    swgene::gKyogiInfo[4] = QStringLiteral("1");
    const QStringList lines = heatResultLines(*swgene::gDB, spec.event, spec.heat);
    // Cleared before the first assertion, since a failing ASSERT leaves the test at once and would
    // carry the value into later tests.
    swgene::gKyogiInfo[4].clear();
    ASSERT_EQ(lines.size(), 4) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral(" 1 ") + blanks(10) + QStringLiteral("(")));
    // "59.1+" sorts before "59.10" as text and shares its place, shown as 59.10.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral(" 2 鈴木次郎")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral(" 2 山田太郎  (ヤマダタロウ) 東京SC")));
    EXPECT_EQ(FNC_ByteMid(lines[1], 50, 15), QStringLiteral(" 2     59.10 JR"));
    EXPECT_EQ(FNC_ByteMid(lines[3], 1, 2), blanks(2));
    // The stored 99:99.99 is not printed; the time column stays blank and only the mark tells why.
    EXPECT_EQ(FNC_ByteMid(lines[3], 50, 15), QStringLiteral(" 4") + blanks(10) + QStringLiteral(" DS"));
    for (const QString& line : lines)
        EXPECT_EQ(FNC_ByteLen(line), 66);
}

} // namespace
