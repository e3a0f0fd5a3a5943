/*
 * Pins the byte layout of the meet record and the pool condition record, and what comes back when
 * they are read. The meet tests write settings into a record and read it again together with the
 * current settings and a given today. Those two supply what the record lacks: the current pool and
 * touch pads when it is blank, and the century or the day itself from today. Positions count from
 * 1 in a record of 256 bytes.
 */
#include "transfer/meet_records.h"

#include <gtest/gtest.h>

namespace {

using transfer::MeetSettings;
using transfer::PoolReading;
using transfer::TransferRecord;

// A fixed today keeps the restored years and the default day the same whenever the tests run.
const QDate kToday(2026, 12, 14);

MeetSettings sampleMeet()
{
    MeetSettings s;
    s.name1 = QStringLiteral("第1回水泳");
    s.name2 = QString();
    s.venue = QStringLiteral("A").repeated(49) + QStringLiteral("県"); // the kanji crosses byte 50
    s.firstDay = QStringLiteral("2004/07/15");
    s.lastDay = QStringLiteral("2004/07/18");
    s.pool = 1;
    s.touchPads = 3;
    s.lanesPrelim = 8;
    s.lanesFinal = 10;
    s.lanesTimedFinal = 6;
    return s;
}

TEST(MeetRecordsTest, MeetRecordByteForByte)
{
    // Three text fields of 60 bytes come first, then six 16-bit little-endian numbers from
    // position 181: D4 07 is 0x07D4, or 2004, followed by month 7 and day 15, then the last day
    // likewise. A text fills at most 50 bytes of its field, so the venue keeps its 49 letters and
    // the two-byte kanji is dropped whole, not split.
    const QByteArray expected =
        QByteArray("\x91\xe6" "1" "\x89\xf1\x90\x85\x89\x6a", 9) + QByteArray(51, ' ')
        + QByteArray(60, ' ')
        + QByteArray(49, 'A') + QByteArray(11, ' ')
        + QByteArray("\xd4\x07\x07\x00\x0f\x00\xd4\x07\x07\x00\x12\x00", 12)
        + "2" + " 8" + "4" + "10" + " 6" + QByteArray(56, ' ');
    EXPECT_EQ(transfer::meetRecord(sampleMeet()).data(), expected);

    MeetSettings undated = sampleMeet();
    undated.firstDay.clear();
    EXPECT_THROW(transfer::meetRecord(undated), std::invalid_argument);
}

TEST(MeetRecordsTest, PoolTouchPadsAndLanesComeBack)
{
    struct Case {
        int pool, touchPads, restoredTouchPads;
    };
    // Touch pads do not all survive the trip. With pool 1 or 2, a setting of 3 or 4 comes back as
    // 2; with pool 3 or 4, each setting tried comes back as 4.
    const Case cases[] = {{1, 1, 1}, {2, 2, 2}, {1, 3, 2}, {2, 4, 2}, {3, 3, 4}, {4, 4, 4}, {3, 1, 4}};
    MeetSettings current;
    // 9 is none of the pools tried, so a reader that fell back on the current settings here would
    // show up.
    current.pool = 9;
    for (const Case& c : cases) {
        MeetSettings s = sampleMeet();
        s.pool = c.pool;
        s.touchPads = c.touchPads;
        const MeetSettings back = transfer::readMeetRecord(transfer::meetRecord(s), current, kToday);
        EXPECT_EQ(back.pool, c.pool) << c.pool << c.touchPads;
        EXPECT_EQ(back.touchPads, c.restoredTouchPads) << c.pool << c.touchPads;
        EXPECT_EQ(back.lanesPrelim, 8);
        EXPECT_EQ(back.lanesFinal, 10);
        EXPECT_EQ(back.lanesTimedFinal, 6);
    }
    const MeetSettings back = transfer::readMeetRecord(transfer::meetRecord(sampleMeet()), current, kToday);
    // A name is read as 50 bytes with its padding: these five characters take 9 bytes in the
    // record, so 41 blanks follow.
    EXPECT_EQ(back.name1, QStringLiteral("第1回水泳") + QString(41, QLatin1Char(' ')));
    EXPECT_EQ(back.venue, QStringLiteral("A").repeated(49) + QLatin1Char(' '));
    EXPECT_EQ(back.firstDay, QStringLiteral("2004/07/15"));
    EXPECT_EQ(back.lastDay, QStringLiteral("2004/07/18"));
}

// The record keeps a meet day's year by its last two digits: it comes back as the year nearest
// to today's, 50 years back to 49 ahead, so a meet set up for next year stays next year's.
TEST(MeetRecordsTest, AMeetDaysYearComesBackAsTheNearestToToday)
{
    // With today in 2026 the window runs from 1976 to 2075, so the digits 75 give 2075 and 76 give
    // 1976. In 2050 it runs from 2000 to 2099, which is why 2100 comes back as 2000.
    const struct {
        QDate today;
        const char* written;
        const char* restored;
    } cases[] = {
        {kToday, "2027/07/24", "2027/07/24"}, {kToday, "2026/01/02", "2026/01/02"},
        {kToday, "2075/12/31", "2075/12/31"}, {kToday, "2076/01/01", "1976/01/01"},
        {kToday, "1977/05/05", "1977/05/05"}, {kToday, "1976/05/05", "1976/05/05"},
        {kToday, "2000/05/05", "2000/05/05"}, {kToday, "1999/05/05", "1999/05/05"},
        {QDate(2099, 1, 1), "2100/01/10", "2100/01/10"}, {QDate(2099, 1, 1), "2049/01/10", "2049/01/10"},
        {QDate(2099, 1, 1), "2148/01/10", "2148/01/10"}, {QDate(2050, 6, 1), "2000/06/01", "2000/06/01"},
        {QDate(2050, 6, 1), "2099/06/01", "2099/06/01"}, {QDate(2050, 6, 1), "2100/06/01", "2000/06/01"},
    };
    for (const auto& c : cases) {
        MeetSettings s = sampleMeet();
        s.firstDay = QString::fromLatin1(c.written);
        s.lastDay = QString::fromLatin1(c.written);
        const MeetSettings back = transfer::readMeetRecord(transfer::meetRecord(s), MeetSettings{}, c.today);
        EXPECT_EQ(back.firstDay.toStdString(), c.restored) << c.written << " in " << c.today.year();
        EXPECT_EQ(back.lastDay.toStdString(), c.restored) << c.written << " in " << c.today.year();
    }
}

TEST(MeetRecordsTest, BlankOrOddMeetRecordRestoresSafeSettings)
{
    MeetSettings current;
    current.pool = 3;
    current.touchPads = 4;
    // A blank record names no pool or touch pads, so the current ones stay; the lane counts become
    // 1 and the first day becomes today.
    const MeetSettings blank = transfer::readMeetRecord(TransferRecord(' '), current, kToday);
    EXPECT_EQ(blank.pool, 3);
    EXPECT_EQ(blank.touchPads, 4);
    EXPECT_EQ(blank.lanesPrelim, 1);
    EXPECT_EQ(blank.lanesFinal, 1);
    EXPECT_EQ(blank.lanesTimedFinal, 1);
    EXPECT_EQ(blank.firstDay, QStringLiteral("2026/12/14"));
    EXPECT_EQ(blank.name1, QString(50, QLatin1Char(' ')));

    TransferRecord zeroDay(' ');
    // Blank bytes would read as 0x2020, or 8224, so all six day numbers are zeroed before some are
    // set. A zero month or day is restored as 1: year 2010, month 0 and day 5 give 2010/01/05.
    for (int pos = 181; pos <= 191; pos += 2)
        zeroDay.setInt16(pos, 0);
    zeroDay.setInt16(181, 2010);
    zeroDay.setInt16(187, 2010);
    zeroDay.setInt16(191, 5);
    const MeetSettings days = transfer::readMeetRecord(zeroDay, current, kToday);
    EXPECT_EQ(days.firstDay, QStringLiteral("2010/01/01"));
    EXPECT_EQ(days.lastDay, QStringLiteral("2010/01/05"));
}

// The length is passed because these values hold zero bytes, which would otherwise end the string
// early.
QByteArray single(const char* le) { return QByteArray(le, 4); }

TEST(MeetRecordsTest, PoolConditionRecordByteForByteAndBack)
{
    const std::vector<PoolReading> readings{
        {QStringLiteral("2004/07/16"), QStringLiteral("09:30"), QStringLiteral("快晴"), 25.5, 26.5},
        {QStringLiteral("2004/07/15"), QStringLiteral("15:00"), QStringLiteral("小雨"), 24.0, 25.0},
        {QStringLiteral("2004/07/15"), QStringLiteral("10:00"), QStringLiteral("曇り"), 23.0, std::nullopt},
        {QStringLiteral("2004/07/15"), QStringLiteral("12:00"), QStringLiteral("雪"), 1.0, 1.0},
        {QString(), QStringLiteral("08:00"), QStringLiteral("晴れ"), 1.0, 1.0},
        {QStringLiteral("2004/07/17"), QStringLiteral("00:10"), QStringLiteral("晴れ"), 20.0, 21.0},
    };
    const QByteArray zero = single("\x00\x00\x00\x00");
    const QByteArray empty = QByteArray(5, ' ') + zero + zero;
    // A slot is 13 bytes: hour and minute, a weather digit, then air and water as little-endian
    // floats. A day has two slots, and ten slots make 130 bytes. Halves round to the even number,
    // so 25.5 and 26.5 both become 26. The 15th keeps 10:00 and 15:00; its 12:00 reading and the
    // undated one are left out.
    QByteArray expected = "10003" + single("\x00\x00\xb8\x41") + zero       // 15th earliest: 23, none
                          + "15002" + single("\x00\x00\xc0\x41") + single("\x00\x00\xc8\x41")
                          + "09301" + single("\x00\x00\xd0\x41") + single("\x00\x00\xd0\x41") // 26, 26
                          + empty
                          + "00101" + single("\x00\x00\xa0\x41") + single("\x00\x00\xa8\x41")
                          + empty + empty + empty + empty + empty;
    expected += QByteArray(256 - expected.size(), ' ');
    const TransferRecord record = transfer::poolConditionRecord(readings);
    EXPECT_EQ(record.data(), expected);

    // the reading at hour 00 is not restored; slot 2 is the day after the first meet day
    const auto rows = transfer::readPoolConditionRecord(record, QDate(2004, 7, 15));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].date, QStringLiteral("2004/07/15"));
    EXPECT_EQ(rows[0].time, QStringLiteral("10:00"));
    EXPECT_EQ(rows[0].weather, QStringLiteral("曇り"));
    // The missing water temperature was written as zero, so it returns as 0 and no longer as
    // "none".
    EXPECT_EQ(rows[0].water, 0.0);
    // Weather comes back from its digit, so finer words are lost: 小雨 returns as 雨, and 快晴 below as
    // 晴れ.
    EXPECT_EQ(rows[1].weather, QStringLiteral("雨  "));
    EXPECT_EQ(rows[2].date, QStringLiteral("2004/07/16"));
    EXPECT_EQ(rows[2].weather, QStringLiteral("晴れ"));
    EXPECT_EQ(rows[2].air, 26.0);

    EXPECT_TRUE(transfer::readPoolConditionRecord(TransferRecord(' '), QDate(2004, 7, 15)).empty());
}

} // namespace
