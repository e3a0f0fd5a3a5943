/*
 * Checks the swimmer import from the text up to the database. CsvItems cuts the text into records
 * of a given number of items, csvSwimmer turns the items of one record into a swimmer with entries
 * or leaves the line out, and csvEntryTime gives the stored form of a time. The last test runs
 * these rules through SUB_CsvSenshuImport on a real file and meet.
 */
#include "exchange/csv_swimmer_rules.h"
#include "exchange/csv_fields.h"

#include "common/vocabulary.h"
#include "exchange/csv_reader.h"
#include "exchange/csv_swimmer_import.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/sjis/cp932.h"
#include "test_text.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace exchange;

namespace {

// A line that passes: number, code, sex, name, kana, birth, school, year, class, new code,
// three affiliations with kana, main affiliation, then the ten entry slots.
QStringList validItems()
{
    // These are items 1 to 17, so the slots start at 18, each a code and a time: slot k lies at 16
    // + 2k and 17 + 2k, and the tenth ends at item 37.
    QStringList items = {u("101"), u("130000005141"), u("1"), u("山田太郎"), u("ﾔﾏﾀﾞ ﾀﾛｳ"), u("20100514"), u("2"),
                         u("3"), u("5"), u("123"), u("東京ＳＣ"), u("ﾄｳｷｮｳSC"), u(""), u(""), u(""), u(""), u("1")};
    items << u("10100") << u("102.34");
    for (int k = 1; k < 10; ++k)
        items << u("") << u("");
    return items;
}

// Positions count from 1 and must lie within 1 to 37: {3, "3"} changes the sex, at index 2.
QStringList with(std::initializer_list<std::pair<int, const char*>> changes)
{
    QStringList items = validItems();
    for (const auto& [position, text] : changes)
        items[position - 1] = u(text);
    return items;
}

} // namespace

// Year 6 passes in school 1 but year 4 fails in school 2, and school 0 goes with year 0. A birth
// date is judged by its form, not the calendar, so 19900230 passes and 1990/2/3 does not. Class -1
// fails when classes is true.
TEST(CsvSwimmer, LinesFailingACheckAreLeftOut)
{
    const struct {
        const char* name;
        std::initializer_list<std::pair<int, const char*>> changes;
        bool classes;
        bool kept;
    } cases[] = {
        {"valid", {}, true, true},
        {"sex 3", {{3, "3"}}, true, false},
        {"blank sex", {{3, ""}}, true, false},
        {"main 0", {{17, "0"}}, true, true},
        {"main 5", {{17, "5"}}, true, false},
        {"kana with kanji", {{5, "山田"}}, true, false},
        {"full-width katakana kana", {{5, "ヤマダ"}}, true, true},
        {"affiliation kana hiragana", {{14, "とうきょう"}}, true, false},
        {"school 1 year 6", {{7, "1"}, {8, "6"}}, true, true},
        {"school 2 year 4", {{7, "2"}, {8, "4"}}, true, false},
        {"school 0 year 1", {{7, "0"}, {8, "1"}}, true, false},
        {"school 0 year 0", {{7, "0"}, {8, "0"}}, true, true},
        {"30 February", {{6, "19900230"}}, true, true},
        {"date with slashes", {{6, "1990/2/3"}}, true, false},
        {"class -1 with classes", {{9, "-1"}}, true, false},
        {"class -1 without classes", {{9, "-1"}}, false, true},
        {"number 0", {{1, "0"}}, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(csvSwimmer(with(c.changes), true, c.classes).has_value(), c.kept) << c.name;
}

TEST(CsvSwimmer, FieldsAreStoredAsTheRegisterHoldsThem)
{
    // Three slots are filled: 10100, 10075 and the full-width ６０１００. The middle one yields no
    // entry, so the second stored entry comes from the third slot, whose first digit 6 picks the
    // 種目.
    const auto s = csvSwimmer(with({{5, "ヤマダ"}, {7, "0"}, {8, "0"}, {17, ""}, {20, "10075"}, {22, "６０１００"}, {23, "1"}}),
                              true, false);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->swimmer.カナ, u("ﾔﾏﾀﾞ").leftJustified(30, QLatin1Char(' ')));
    EXPECT_EQ(s->swimmer.学校, FNC_CodeText(6, 0));
    EXPECT_EQ(s->swimmer.主所属, 4);
    EXPECT_EQ(s->swimmer.生年月日, u("2010/05/14"));
    EXPECT_EQ(s->swimmer.新日水連コード, u("0000123"));
    ASSERT_EQ(s->entries.size(), 2u);
    EXPECT_EQ(s->entries[0].距離, u(" 100m"));
    EXPECT_EQ(s->entries[0].エントリータイム, u(" 1:02.34 "));
    // Item 9 holds class 5, but with the classes flag false the entry gets 0.
    EXPECT_EQ(s->entries[0].クラス番号, 0);
    EXPECT_EQ(s->entries[1].種目, FNC_CodeText(2, 6));
    EXPECT_EQ(s->entries[1].エントリータイム, u("99:99.99 "));
}

TEST(CsvSwimmer, EntryTimesBecomeStoredTimes)
{
    // The last two digits before the point are seconds and those ahead of them minutes, so 102.34
    // is 1:02.34, while 75.00 and 6000 reach 60 and are skipped. A time without a second decimal
    // is marked &, and 25.30, whose second decimal is 0, is marked #. An empty item or a plain
    // zero becomes 99:99.99.
    const struct {
        const char* time;
        const char* stored; // nullptr: the slot is skipped
    } cases[] = {
        {"102.34", " 1:02.34 "}, {"25.3", "   25.3& "}, {"25", "   25.0& "}, {"25.30", "   25.3# "},
        {"", "99:99.99 "},       {"0.50", "         "}, {"6000", nullptr},   {"75.00", nullptr},
        {"5834", "58:34.0& "},   {"１０２.３４", " 1:02.34 "},
        // Digit times of every length, with and without a point.
        {"1.5", "    1.5& "},    {"0.00", "99:99.99 "}, {"0", "99:99.99 "}, {"100", " 1:00.0& "},
        {"0100.05", " 1:00.05 "}, {"5959.99", "59:59.99 "}, {"6000.00", nullptr}, {"5.", "    5. & "},
        {"12345", nullptr},  {"05.1", "   05.1& "},
    };
    for (const auto& c : cases) {
        const auto stored = csvEntryTime(u(c.time));
        if (c.stored)
            EXPECT_EQ(stored.value_or(u("skipped")), u(c.stored)) << c.time;
        else
            EXPECT_FALSE(stored) << c.time;
    }
}

TEST(CsvSwimmer, ItemsRunAcrossLineEndsAndQuotesHoldCommas)
{
    CsvItems items(u("heading,x\r\n\"a,b\", c ,d\r\ne,\"f\r\ng\"\r\nh\r\n\r\n"), true);
    EXPECT_EQ(items.next(3), (QStringList{u("a,b"), u("c"), u("d")}));
    // A line end parts items just as a comma does, so e, the quoted item over two lines and h make
    // one record of three.
    EXPECT_EQ(items.next(3), (QStringList{u("e"), u("f\r\ng"), u("h")}));
    EXPECT_FALSE(items.next(3));
    EXPECT_FALSE(items.failed());
    CsvItems truncated(u("heading\r\na,b,c\r\nd"), true);
    EXPECT_TRUE(truncated.next(3));
    // One item of three is left, so next gives no record; failed() tells this from the ordinary
    // end above.
    EXPECT_FALSE(truncated.next(3));
    EXPECT_TRUE(truncated.failed());
}

TEST(CsvSwimmer, BlankLinesArePassedOverOutsideQuotedItems)
{
    CsvItems items(u("heading\r\n\r\na,b,c\r\n \t\r\n\nd,e\r\n\r\nf\n\"g\r\n\r\nh\",i,j\r\n\r\n"), true);
    EXPECT_EQ(items.next(3), (QStringList{u("a"), u("b"), u("c")}));
    EXPECT_EQ(items.next(3), (QStringList{u("d"), u("e"), u("f")}));
    EXPECT_EQ(items.next(3), (QStringList{u("g\r\n\r\nh"), u("i"), u("j")}));
    EXPECT_FALSE(items.next(3));
    EXPECT_FALSE(items.failed());
}

TEST(CsvSwimmer, AQuoteLeftOpenEndsTheFileAsAFault)
{
    // The open quote takes in the rest of the text. Even where that makes up the third item, the
    // file must end as a fault.
    for (const char* text : {"h\r\na,\"b,c\r\nd,e,f\r\n", "h\r\na,b,\"c\r\nd,e,f\r\n", "h\r\na,b,\"c"}) {
        CsvItems items(u(text), true);
        while (items.next(3)) {
        }
        EXPECT_TRUE(items.failed()) << text;
    }
}

TEST(CsvSwimmer, EachRecordKnowsTheLinesItLiesOn)
{
    CsvItems items(u("h\r\na,b,c\r\n\r\nd,\"e\r\nf\",g\rh,i,j\x1A"), true);
    QList<QPair<int, int>> lines;
    while (const auto record = items.next(3))
        lines << qMakePair(items.firstLine(), items.lastLine());
    EXPECT_FALSE(items.failed());
    EXPECT_EQ(lines, (QList<QPair<int, int>>{{2, 2}, {4, 5}, {6, 6}}));
}

TEST(CsvSwimmer, ImportNumbersAcceptedLinesAndReplacesEntries)
{
    testsupport::MeetDatabase meet(u("INSERT INTO 選手マスター (選手番号, 氏名, 団体番号) VALUES (29999, '旧', 7);"
                                     "INSERT INTO エントリー (選手番号, 種目) VALUES (29999, '旧');"));
    const QString path = meet.folder() + u("/swimmers.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString heading = u("番号,コード\r\n");
    file.write(sjis::toCp932(heading + with({{3, "3"}}).join(u(",")) + u("\r\n") + validItems().join(u(",")) + u("\r\n")
                             + validItems().join(u(",")) + u("\r\n")));
    file.close();
    dao::Workspace ws;
    auto db = ws.openDatabase(meet.path());
    // The line with sex 3 takes no number, so the first valid line gets the start number 29999,
    // overwrites 旧 and keeps that row's 団体番号 7. The second valid line is not stored, and stop is
    // -1.
    EXPECT_EQ(SUB_CsvSenshuImport(*db, {path, false, 29999, true}).stop, -1);
    EXPECT_EQ(meet.value(u("SELECT group_concat(trim(氏名) || 団体番号) FROM 選手マスター")).toString(), u("山田太郎7"));
    EXPECT_EQ(meet.value(u("SELECT group_concat(エントリータイム) FROM エントリー")).toString(), u(" 1:02.34 "));
}
