/*
 * Checks which swimmer and entry records are accepted and the exact message for each refusal.
 * Records are built as bytes by kdwfixture, cut to fixed length by splitRecords and then handed to
 * swimmerRejection, dropFailingEntries or EntryIndex. The tests share no state. Expected messages
 * are compared in full, including the offending field in brackets, so a change of wording has to
 * be made here as well.
 */
#include "exchange/kdw_checks.h"

#include "kdw_fixture.h"
#include "test_text.h"

#include <gtest/gtest.h>

using namespace exchange;

namespace {

// Each change pairs a position in the record with the text to put there: two characters at 205
// reach up to the next field at 207. A text of another length would not fit its field. at(0)
// throws if the fixture did not yield a full record.
FixedRecord swimmerWith(std::initializer_list<std::pair<int, QString>> changes)
{
    return splitRecords(kdwfixture::swimmer(QStringLiteral("101"), changes), swcomp::kRecordLength).at(0);
}

} // namespace

TEST(KdwChecks, SwimmerRecordsGiveTheFirstFailingReason)
{
    // The second case has two faults, kana and affiliation, and expects the kana message, which
    // fixes the order of the checks. Blank passes for affiliation, organisation and federation
    // code but not for sex. 30 February passes because the day is not checked against its month.
    const struct {
        const char* name;
        std::initializer_list<std::pair<int, QString>> changes;
        const char* reason; // "" = passes
    } cases[] = {
        {"valid", {}, ""},
        {"full-width kana before a wrong main affiliation", {{31, u("ヤマダ")}, {190, u("4")}},
         "氏名(カナ）に全角文字が混じっています。"},
        {"full-width affiliation 3 kana", {{170, u("トウ")}}, "所属名(カナ）に全角文字が混じっています。"},
        {"main affiliation 4", {{190, u("4")}}, "使用所属番号設定エラー [4]"},
        {"main affiliation blank", {{190, u(" ")}}, ""},
        {"school 5", {{191, u("5")}}, "学校コード設定エラー [5]"},
        {"junior high year 4", {{191, u("2")}, {192, u("4")}}, "学校・学年組み合わせエラー [24]"},
        {"no school, year 9", {{191, u("0")}, {192, u("9")}}, ""},
        {"university year 6", {{191, u("4")}, {192, u("6")}}, ""},
        {"organisation blank", {{205, u("  ")}}, ""},
        {"organisation 00", {{205, u("00")}}, "団体番号設定エラー [00]"},
        {"federation code blank", {{207, u("            ")}}, ""},
        {"federation code 11 digits", {{207, u("13000001051 ")}}, "日水連コード設定エラー [13000001051 ]"},
        {"federation body 53", {{207, u("530000010514")}}, "日水連コード設定エラー [530000010514]"},
        {"federation month 13", {{207, u("130000013014")}}, "日水連コード設定エラー [130000013014]"},
        {"birth month 13", {{193, u("101314")}}, "生年月日（月）設定エラー [101314]"},
        {"30 February", {{193, u("100230")}}, ""},
        {"birth day 32", {{193, u("100532")}}, "生年月日（日）設定エラー [100532]"},
        {"women", {{10, u("2")}}, ""},
        {"sex 0", {{10, u("0")}}, "性別設定エラー [0]"},
        {"sex 3", {{10, u("3")}}, "性別設定エラー [3]"},
        {"sex 9", {{10, u("9")}}, "性別設定エラー [9]"},
        {"sex blank", {{10, u(" ")}}, "性別設定エラー [ ]"},
    };
    for (const auto& c : cases) {
        const auto reason = swimmerRejection(101, swimmerWith(c.changes));
        // A passing record gives no reason, which value_or turns into the empty text of the table.
        EXPECT_EQ(reason.value_or(QString()), u(c.reason)) << c.name;
    }
    // The record itself is valid here, so the refusal comes from the number 0 alone.
    EXPECT_EQ(swimmerRejection(0, swimmerWith({})), invalidNumberReason());
}

TEST(KdwChecks, FailingEntriesAreDroppedAndTheOthersKeepTheirOrder)
{
    using kdwfixture::entry;
    const QString n = QStringLiteral("101");
    // Brackets show the stroke code followed by the distance code, so [51] is stroke 5 with
    // distance 1. Minutes end at 59, yet 99:99.99 is kept. Seconds of 99 pass for stroke 6, while
    // 01:60.00 fails for stroke 2. Entries 1, 5, 6 and 10 stay.
    const struct {
        QByteArray record;
        const char* reason; // "" = kept
    } cases[] = {
        {entry(n, u(" 1"), u("1"), u("3")), ""},
        {entry(n, u(" 2"), u("8"), u("3")), "エントリー種目コード設定エラー エントリーNo. 2 [8]"},
        {entry(n, u(" 3"), u("1"), u("5")), "エントリー距離コード設定エラー エントリーNo. 3 [5]"},
        {entry(n, u(" 4"), u("5"), u("1")), "エントリー種目距離の組み合わせエラー エントリーNo. 4 [51]"},
        {entry(n, u(" 5"), u("6"), u("4"), u("12:99.00")), ""},
        {entry(n, u(" 6"), u("1"), u("8"), u("59:59.99")), ""},
        {entry(n, u(" 7"), u("1"), u("8"), u("60:00.00")), "エントリータイム設定エラー エントリーNo. 7 [60:00.00]"},
        {entry(n, u(" 8"), u("2"), u("3"), u("01:60.00")), "エントリータイム設定エラー エントリーNo. 8 [01:60.00]"},
        {entry(n, u(" 9"), u("2"), u("3"), u("01:05.x0")), "エントリータイム設定エラー エントリーNo. 9 [01:05.x0]"},
        {entry(n, u("10"), u("3"), u("2"), u("99:99.99")), ""},
    };
    std::vector<FixedRecord> entries;
    std::vector<QString> expectedReasons;
    std::vector<QString> expectedKept;
    for (const auto& c : cases) {
        entries.push_back(splitRecords(c.record, swent::kRecordLength).at(0));
        if (*c.reason)
            expectedReasons.push_back(u(c.reason));
        else
            expectedKept.push_back(entries.back().field(swent::kEntryNumber));
    }
    // The vector is changed in place and the reasons are returned, so the kept entries can be read
    // only after this call.
    EXPECT_EQ(dropFailingEntries(entries), expectedReasons);
    std::vector<QString> kept;
    for (const auto& e : entries)
        kept.push_back(e.field(swent::kEntryNumber));
    EXPECT_EQ(kept, expectedKept);
}

TEST(KdwChecks, ASwimmersEntriesAreTakenOncePerEntryNumber)
{
    using kdwfixture::entry;
    // Swimmer 101 has five records here. Number 1 comes twice and the first, 01:00.00, wins;
    // numbers 0 and 11 lie outside 1 to 10 and are left out. That leaves numbers 1 and 10,
    // whatever stands between them.
    const QByteArray file = entry(u("101"), u(" 1"), u("1"), u("3"), u("01:00.00")) + entry(u("102"), u(" 1"), u("1"), u("3"))
        + entry(u("101"), u(" 1"), u("1"), u("3"), u("02:00.00")) + entry(u("101"), u(" 0"), u("1"), u("3"))
        + entry(u("101"), u("11"), u("1"), u("3")) + entry(u("101"), u("10"), u("1"), u("3"), u("03:00.00"));
    const auto records = splitRecords(file, swent::kRecordLength);
    const auto found = EntryIndex(records).FNC_KdwEntryCollect(101);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].field(swent::kTime), u("01:00.00"));
    EXPECT_EQ(found[1].field(swent::kTime), u("03:00.00"));
    EXPECT_TRUE(EntryIndex(records).FNC_KdwEntryCollect(103).empty());
}

TEST(KdwChecks, ATrailingPartialRecordIsIgnored)
{
    // The five extra bytes are shorter than a record, so they yield no second one.
    const QByteArray file = kdwfixture::entry(u("1"), u(" 1"), u("1"), u("3")) + QByteArray("12345");
    EXPECT_EQ(splitRecords(file, swent::kRecordLength).size(), 1u);
}
