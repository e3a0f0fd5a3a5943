/*
 * Checks the rules behind the record screens: which distances a stroke allows, how a record or
 * standard becomes a list line and is found again from it, and whether the priority name lists are
 * filled in correctly. These are plain functions on values, so no database or fixture is needed.
 * List lines have byte columns, in which a full-width character takes two places.
 */
#include "records/record_rules.h"

#include "common/byte_text.h"
#include "test_text.h"

#include <gtest/gtest.h>

using namespace records;

TEST(RecordRules, StrokeAllowsItsDistancesOnly)
{
    struct Case {
        int stroke, distance;
        const char* refusal;
    };
    // An empty refusal means the pair is allowed. The distance codes do not follow length: 4 is
    // 400 m and 6 is 1500 m, but 7 is 300 m, so the limits cannot be tested by comparing codes
    // alone.
    const Case cases[] = {
        {0, 0, ""}, {0, 6, ""}, {0, 7, ""},                        // 自由形: every distance, 300 m too
        {1, 0, ""}, {1, 3, ""}, {1, 4, "背泳ぎは 25m～ 200mです。"}, // 背泳ぎ 400 m
        {3, 7, "バタフライは 25m～ 200mです。"},                     // 300 m only freestyle
        {4, 1, "個人メドレーは 100m～ 400mです。"}, {4, 2, ""}, {4, 4, ""},
        {4, 5, "個人メドレーは 100m～ 400mです。"},
        {5, 6, "リレーは 100m～ 800mです。"}, {6, 5, ""}, {6, 1, "メドレーリレーは 100m～ 800mです。"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(distanceRefusal(c.stroke, c.distance), u(c.refusal)) << c.stroke << "/" << c.distance;
}

TEST(RecordRules, RecordLineColumnsAndTheirLookUp)
{
    const RecordRow row{u("バタフライ"), u(" 100m"), u(" 1:02.34"), u("2004/08/01"),
                        u("山田花子"),   u("東京ＳＣ"), u("辰巳")};
    const QString line = recordListLine(row);
    // The column widths 9, 5, 8, 10, 30, 16 and 30 add up to 108, and six separating blanks make
    // 114. The name 山田花子 takes 8 of its 30 bytes, hence the 22 blanks after it.
    EXPECT_EQ(FNC_ByteLen(line), 114);
    EXPECT_EQ(line, u("ﾊﾞﾀﾌﾗｲ     100m  1:02.34 2004/08/01 山田花子") + QString(22, QLatin1Char(' ')) + u(" 東京ＳＣ") +
                        QString(8, QLatin1Char(' ')) + u(" 辰巳") + QString(26, QLatin1Char(' ')));
    EXPECT_EQ(recordLineKey(line).stroke, u("ﾊﾞﾀﾌﾗｲ"));
    EXPECT_EQ(recordLineKey(line).distance, u(" 100m"));
    EXPECT_TRUE(sameStroke(recordLineKey(line).stroke, u("バタフライ")));
    // The full-width リレー is also the ending of メドレーリレー, so a match on part of the name would
    // confuse the two strokes.
    EXPECT_FALSE(sameStroke(u("ﾒﾄﾞﾚｰﾘﾚｰ"), u("リレー")));

    // Empty and blank fields show blanks; a date wider than its column too; a double-byte
    // character crossing a column's end becomes a blank.
    const RecordRow sparse{u("個人メドレー"), u(" 400m"), QString(8, QLatin1Char(' ')), u("2004年8月1日"),
                           u("あいうえおかきくけこさしすせそ"), QString(), u("   ")};
    const QString other = recordListLine(sparse);
    EXPECT_EQ(FNC_ByteLen(other), 114);
    EXPECT_EQ(FNC_ByteMid(other, 1, 9), u("個人ﾒﾄﾞﾚｰ"));
    // Covers the time, a separator and the date, 8 + 1 + 10 bytes. The date 2004年8月1日 needs 12
    // bytes and is left out whole, not cut.
    EXPECT_EQ(FNC_ByteMid(other, 17, 19), QString(19, QLatin1Char(' ')));
    EXPECT_EQ(FNC_ByteMid(other, 37, 30), u("あいうえおかきくけこさしすせそ"));
    EXPECT_EQ(FNC_ByteMid(other, 67, 48), QString(48, QLatin1Char(' ')));
}

TEST(RecordRules, StandardLineKeepsTheStoredStroke)
{
    const QString line = standardListLine({u("メドレーリレー"), u("1500m"), u("99:99.99"), {}, {}, {}, {}});
    EXPECT_EQ(line, u("メドレーリレー  1500m  99:99.99"));
    EXPECT_EQ(standardLineKey(line).stroke, u("メドレーリレー"));
    EXPECT_EQ(standardLineKey(line).distance, u("1500m"));
}

namespace {

// Fills the list from slot 1 and leaves the rest empty. The copy has no bound of its own, so at
// most as many slots may be given as NameList holds.
NameList named(std::initializer_list<NameSlot> given)
{
    NameList list;
    std::copy(given.begin(), given.end(), list.begin());
    return list;
}

} // namespace

TEST(RecordRules, NameListChecksGiveTheFirstFaultAndItsSlot)
{
    const NameList good = named({{u("世界"), u("WR"), {}}, {u("日本"), u("NR"), {}}, {u("高校"), u("HR"), u("高校")}});
    // Slots are counted from 1, as in the messages, and good fills the first three; with(6, ...)
    // therefore leaves a gap at 4 and 5.
    const auto with = [&](int slot, NameSlot s) {
        NameList l = good;
        l[size_t(slot - 1)] = s;
        return l;
    };
    struct Case {
        const char* what;
        NameList general, perClass;
        bool classShown;
        int code, slot;
        const char* message;
    };
    // Codes 1 to 3 belong to the general list and 4 to 7 to the class list, and the general list
    // is checked first. Blanks typed after a gap are a fault in the general list, code 1, but pass
    // in the class list. With no class shown, any class name gives code 4.
    const Case cases[] = {
        {"both lists good", good, good, true, 0, 0, ""},
        {"empty lists", {}, {}, true, 0, 0, ""},
        {"name after a gap", with(6, {u("大会"), u("GR"), {}}), {}, true, 1, 6, "優先記録６が空白行です。"},
        {"blanks after a gap count", with(5, {u(" "), {}, {}}), {}, true, 1, 5, "優先記録５が空白行です。"},
        {"kana in empty slot 1", named({{{}, u("WR"), {}}}), {}, true, 2, 1, "優先記録１の設定に誤りがあります。"},
        {"name without kana", with(3, {u("高校"), {}, {}}), {}, true, 2, 3, "優先記録３の設定に誤りがあります。"},
        {"blank name is a gap", with(3, {u("  "), u("HR"), {}}), {}, true, 2, 3, "優先記録３の設定に誤りがあります。"},
        {"target in a free slot", with(10, {{}, {}, u("中学")}), {}, true, 3, 10, "優先記録１０の対象に誤りがあります。"},
        {"class typed, none shown", good, named({{u("県"), {}, {}}}), false, 4, 1, ""},
        {"nothing typed, none shown", good, {}, false, 0, 0, ""},
        {"class name after a gap", good, named({{u("県"), u("PR"), {}}, {}, {u("市"), u("CR"), {}}}), true, 5, 3,
         "クラス別優先順３が空行です。"},
        {"class blank name after gap", good, named({{u("県"), u("PR"), {}}, {}, {u("  "), {}, {}}}), true, 0, 0, ""},
        {"class kana missing", good, named({{u("県"), {}, {}}}), true, 6, 1, "クラス別優先順１の設定に誤りがあります。"},
        {"class target after gap", good, [] { NameList l; l[9].target = u("学童"); return l; }(), true, 7, 10,
         "クラス別優先順１０の対象に誤りがあります。"},
        {"general fault first", with(2, {u("日本"), {}, {}}), named({{u("県"), {}, {}}}), true, 2, 2,
         "優先記録２の設定に誤りがあります。"},
    };
    for (const Case& c : cases) {
        const NameFault fault = checkNameLists(c.general, c.perClass, c.classShown);
        EXPECT_EQ(fault.code, c.code) << c.what;
        EXPECT_EQ(fault.slot, c.slot) << c.what;
        EXPECT_EQ(nameFaultMessage(fault), u(c.message)) << c.what;
        // Only the two target faults, 3 and 7, send the focus to the target field; the others do
        // not.
        EXPECT_EQ(nameFaultFocusTarget(fault), c.code == 3 || c.code == 7) << c.what;
    }
}
