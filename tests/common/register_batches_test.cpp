// The swimmer register read in batches: every swimmer of the range once, in number order,
// across batch boundaries; and another terminal's commit goes through between two batches of
// a slow pass instead of waiting for the whole register.
#include "common/register_batches.h"

#include "holder_process.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

// Swimmers 2, 4, ... 2400.
const char* const kRegister = "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 1200) "
                              "INSERT INTO 選手マスター (選手番号, 性別, 氏名) SELECT 2 * x, 1, 'a' FROM n";

std::vector<int> numbersRead(dao::Database& meet, int first, int last)
{
    std::vector<int> numbers;
    readSwimmersInBatches(meet, QStringLiteral("選手番号, 氏名"), first, last,
                          [&](const dao::RowReader& row) { numbers.push_back(static_cast<int>(row.int64(0))); });
    return numbers;
}

std::vector<int> evenNumbers(int from, int to)
{
    std::vector<int> numbers;
    for (int n = from; n <= to; n += 2)
        numbers.push_back(n);
    return numbers;
}

} // namespace

TEST(RegisterBatches, EverySwimmerOfTheRangeOnceInNumberOrder)
{
    testsupport::MeetDatabase meet(QString::fromUtf8(kRegister));
    auto db = dao::Database::open(meet.path());
    struct Range {
        int first, last;
        std::vector<int> expected;
    };
    const Range ranges[] = {
        {1, 2400, evenNumbers(2, 2400)},  {3, 2001, evenNumbers(4, 2000)}, {1000, 1000, {1000}},
        {2401, 9999, {}},                 {5, 4, {}},                      {-32768, 32767, evenNumbers(2, 2400)},
    };
    for (const Range& r : ranges) {
        SCOPED_TRACE(testing::Message() << r.first << ".." << r.last);
        EXPECT_EQ(numbersRead(*db, r.first, r.last), r.expected);
    }
}

TEST(RegisterBatches, AnotherTerminalsCommitGoesThroughBetweenBatchesOfASlowPass)
{
    testsupport::MeetDatabase meet(QString::fromUtf8(kRegister));
    auto db = dao::Database::open(meet.path());
    int read = 0;
    {
        // Commits by itself after 300 ms; it gives up when the pass holds it off for a second.
        Holder other({meet.path(), QStringLiteral("write"), QStringLiteral("300")});
        ASSERT_EQ(other.line(), QStringLiteral("ready"));
        readSwimmersInBatches(*db, QStringLiteral("選手番号"), 1, 2400, [&](const dao::RowReader&) {
            ++read;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
    EXPECT_EQ(read, 1200);
    EXPECT_EQ(meet.value(QStringLiteral("PRAGMA user_version")).toInt(), 7) << "the other terminal's save went through";
}
