/*
 * Checks pool readings from typed text to stored row and list line. Completion turns short input
 * into fixed forms such as 09:30 and 25.0, and the input check then accepts those forms rather
 * than the short ones. Each case of the table starts from a valid reading and changes it through a
 * lambda, so a message belongs to the field that was changed. The remaining tests cover the
 * fixed-width list line, from which date and time are read back, and the row built for storing.
 */
#include "setup/pool_rules.h"

#include "platform/sjis/cp932.h"

#include <gtest/gtest.h>

using namespace setup;

TEST(PoolCompletion, TimeAndNumbers)
{
    EXPECT_EQ(completedTime(QStringLiteral("930")), QStringLiteral("09:30"));
    // A time with its colon comes back without the missing zero; the case timeAsTyped below shows
    // that the check refuses this form.
    EXPECT_EQ(completedTime(QStringLiteral("9:30")), QStringLiteral("9:30"));
    EXPECT_EQ(completedTime(QString()), QStringLiteral("00:00"));
    // The sign is dropped and the digits 1415 form the time.
    EXPECT_EQ(completedTime(QStringLiteral("-1415")), QStringLiteral("14:15"));
    EXPECT_EQ(completedTime(QStringLiteral("abc")), QStringLiteral("00:00"));
    EXPECT_EQ(completedNumber(QStringLiteral("25")), QStringLiteral("25.0"));
    EXPECT_EQ(completedNumber(QString()), QStringLiteral("0.0"));
    EXPECT_EQ(completedNumber(QStringLiteral("x")), QStringLiteral("0.0"));
}

namespace {

struct PoolCase {
    const char* name;
    std::function<void(PoolInput&)> change;
    const char* message;
    // False passes ten blanks as both ends of the period. That lifts the range check, so even
    // 2027/01/01 is accepted.
    bool periodSet = true;
};
void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.name; }


class PoolCheck : public testing::TestWithParam<PoolCase> {};

} // namespace

TEST_P(PoolCheck, Table)
{
    // Weather is a list position, and 0 means none was chosen. The last three texts are air, water
    // and humidity.
    PoolInput in{QStringLiteral("2026/08/01"), QStringLiteral("09:30"), 2, QStringLiteral("28.5"),
                 QStringLiteral("27.0"), QStringLiteral("60.0")};
    GetParam().change(in);
    const QString first = GetParam().periodSet ? QStringLiteral("2026/08/01") : QString(10, QLatin1Char(' '));
    const QString last = GetParam().periodSet ? QStringLiteral("2026/08/02") : QString(10, QLatin1Char(' '));
    EXPECT_EQ(checkPoolInput(in, first, last), QString::fromUtf8(GetParam().message));
}

// Water of 100.0 is refused, while humidity may reach 100.0 and fails at 100.1. Blank measurements
// pass, but a 25 without its decimal does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoolCheck,
    testing::Values(
        PoolCase{"valid", [](auto&) {}, ""},
        PoolCase{"emptyDate", [](auto& i) { i.date.clear(); }, "日付を確認してください。"},
        PoolCase{"outsidePeriod", [](auto& i) { i.date = QStringLiteral("2026/08/03"); }, "日付を確認してください。"},
        PoolCase{"noPeriodAnyDay", [](auto& i) { i.date = QStringLiteral("2027/01/01"); }, "", false},
        PoolCase{"timeAsTyped", [](auto& i) { i.time = QStringLiteral("9:30"); }, "時刻を確認してください。"},
        PoolCase{"time2400", [](auto& i) { i.time = QStringLiteral("24:00"); }, "時刻を確認してください。"},
        PoolCase{"time1260", [](auto& i) { i.time = QStringLiteral("12:60"); }, "時刻を確認してください。"},
        PoolCase{"noWeather", [](auto& i) { i.weather = 0; }, "天気を確認してください。"},
        PoolCase{"airUncompleted", [](auto& i) { i.air = QStringLiteral("25"); }, "室温を確認してください。"},
        PoolCase{"waterThreeDigits", [](auto& i) { i.water = QStringLiteral("100.0"); }, "水温を確認してください。"},
        PoolCase{"allEmpty",
                 [](auto& i) { i.air = i.water = i.humidity = QStringLiteral(" "); }, ""},
        PoolCase{"humidity100", [](auto& i) { i.humidity = QStringLiteral("100.0"); }, ""},
        PoolCase{"humidity100_1", [](auto& i) { i.humidity = QStringLiteral("100.1"); }, "湿度を確認してください。"},
        PoolCase{"humidityText", [](auto& i) { i.humidity = QStringLiteral("abc"); }, "湿度を確認してください。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PoolListLine, FortyEightBytes)
{
    const StoredReading row{QStringLiteral("2026/08/01"), QStringLiteral("09:30"), QStringLiteral("晴れ"), 28.5, 0,
                            QVariant()};
    const QByteArray line = sjis::toCp932(poolListLine(row));
    // The columns are laid out in code page 932 bytes: 晴れ is two characters but four bytes, so six
    // blanks fill its ten-byte column.
    ASSERT_EQ(line.size(), 48);
    EXPECT_EQ(line.left(19), QByteArray("2026/08/01  09:30  "));
    EXPECT_EQ(sjis::fromCp932(line.mid(19, 10)), QStringLiteral("晴れ      "));
    // A stored 0 is printed as 0.0, while a null value leaves its column blank.
    EXPECT_EQ(line.mid(29), QByteArray("  28.5   0.0       "));
    EXPECT_EQ(poolListColumns(), (std::array<int, 6>{0, 12, 19, 31, 37, 43})); // where the headings stand
    // Date and time are recovered from the text of the line, so a change to the first two columns
    // also affects these two functions.
    EXPECT_EQ(lineDate(poolListLine(row)), QStringLiteral("2026/08/01"));
    EXPECT_EQ(lineTime(poolListLine(row)), QStringLiteral("09:30"));
}

TEST(PoolRow, BlankMeasurementsAreZero)
{
    const PoolRow row = poolRowFor({QStringLiteral("2026/08/01"), QStringLiteral("09:30"), 1, QString(),
                                    QStringLiteral("26.5"), QStringLiteral(" ")});
    EXPECT_EQ(row.weather, QStringLiteral("快晴"));
    EXPECT_EQ(row.air, 0);
    EXPECT_EQ(row.water, 26.5);
    EXPECT_EQ(row.humidity, 0);
}
