// Rows of the search-order list: the per-item values and the group texts shown where the
// searched value changes.

#include "swimmers/search_order_list.h"
#include "swimmers/swimmer_search.h"
#include "test_text.h"

#include <gtest/gtest.h>

using namespace swimmers;

namespace {

ListedSwimmer swimmer(int line, const char* name, const char* kana, const char* federation, QVariant organisation,
                      QVariant main = 1)
{
    QVariantMap f;
    f[QStringLiteral("選手番号")] = line * 10;
    f[QStringLiteral("性別")] = 2;
    f[QStringLiteral("氏名")] = u(name);
    f[QStringLiteral("カナ")] = u(kana);
    f[QStringLiteral("日水連コード")] = u(federation);
    f[QStringLiteral("団体番号")] = organisation;
    f[QStringLiteral("主所属")] = main;
    f[QStringLiteral("所属名称1")] = u("東京ＳＣ");
    f[QStringLiteral("所属名称2")] = u("大阪ＳＳ");
    f[QStringLiteral("学校")] = u("中学");
    f[QStringLiteral("学年")] = 2;
    return {line, f};
}

// Only number 13 of the first lookup and number 5 of the second have a name. Every other number
// gives an empty string, which lets the tests reach rows whose group has no name to print.
ListNames names()
{
    return {[](int n) { return n == 13 ? u("東京") : QString(); }, [](int n) { return n == 5 ? u("港区") : QString(); }};
}

// The group texts and key of each row (フィールド10, フィールド11, フィールド12), trimmed.
QStringList groups(int item, const std::vector<ListedSwimmer>& listed, int choice = 1)
{
    // Items are numbered from 1 but their texts are held from index 0, hence item - 1.
    SearchOrderRows rows(item, searchItemTexts()[item - 1], QStringLiteral("*"), choice, QStringLiteral("2026/12/14 10:00"),
                         names());
    QStringList out;
    for (const ListedSwimmer& s : listed) {
        // One SearchOrderRows must see the swimmers in list order: it blanks the group text of a
        // row whose value equals that of the row before.
        const QVariantList r = rows.row(s);
        out << r[9].toString().trimmed() + QLatin1Char('|') + r[10].toString().trimmed() + QLatin1Char('|')
                   + r[11].toString();
    }
    return out;
}

} // namespace

TEST(SearchOrderList, GroupTextsWhereTheValueChanges)
{
    // Two neighbours share an initial, the third changes it and the last has no values, so each
    // item meets a repeat, a change and an empty field.
    const std::vector<ListedSwimmer> listed{swimmer(1, "山田", "ﾔﾏﾀﾞ", "131230000001", 5),
                                            swimmer(2, "山本", "ﾔﾏﾓﾄ", "131240000002", 5),
                                            swimmer(3, "川口", "ｶﾜｸﾞﾁ", "131240000003", 0),
                                            swimmer(5, "", "", "", QVariant())};
    EXPECT_EQ((QStringList{u("山||山"), u("||山"), u("川||川"), u("未||未")}), groups(kByName, listed));
    EXPECT_EQ((QStringList{u("ヤ|ﾔﾏﾀﾞ|ﾔ"), u("|ﾔﾏﾓﾄ|ﾔ"), u("カ|ｶﾜｸﾞﾁ|ｶ"), u("|未入力| ")}), groups(kByKana, listed))
        << "a double-byte initial has no half-width first byte";
    EXPECT_EQ((QStringList{u("東京|１２３|13123"), u("|１２４|13124"), u("||13124"), u("|力|未入 ")}),
              groups(kByFederationPrefix, listed));
    // A null organisation gets the same key as 0, so the last row starts no new group and its text
    // stays blank.
    EXPECT_EQ((QStringList{u("5  港区||005"), u("||005"), u("0||000"), u("||000")}), groups(kByOrganisation, listed));
}

TEST(SearchOrderList, RowValues)
{
    // The choice 2 counts only for main affiliation 4: that row prints 大阪ＳＳ, padded from 8 to 16
    // bytes, while the later row with a null main affiliation still prints 東京ＳＣ.
    SearchOrderRows rows(kByAffiliation, u("所属名"), QStringLiteral("東*"), 2, QStringLiteral("2026/12/14 10:00"), names());
    const QVariantList main4 = rows.row(swimmer(4, "長い名前の選手さんです", "", "1312", 0, 4));
    ASSERT_EQ(15, main4.size());
    EXPECT_EQ(4, main4[0].toInt());
    EXPECT_EQ(QStringLiteral("40"), main4[1]);
    EXPECT_EQ(u("長い名前の選手さんです"), main4[2]) << "the whole name beyond its usual 16 bytes";
    EXPECT_EQ(u("大阪ＳＳ        "), main4[3]) << "main affiliation 4 prints the meet's choice";
    EXPECT_EQ(u("中 2"), main4[4]);
    EXPECT_EQ(QStringLiteral("1312        "), main4[6]);
    EXPECT_EQ(u("（女子）"), main4[7]);
    EXPECT_EQ(u("所属名（漢字）"), main4[8]);
    EXPECT_EQ(u("所属名順"), main4[13]);
    EXPECT_EQ(QStringLiteral("東*"), main4[14]);
    EXPECT_EQ(u("東京ＳＣ        "), rows.row(swimmer(5, "", "", "", 0, QVariant()))[3]) << "no main affiliation counts as 1";

    // Main affiliation 4 defers to the choice, and 7 names none of the three, so the cell is 16
    // spaces and the columns after it keep their place.
    SearchOrderRows outside(kByAffiliation, u("所属名"), QStringLiteral("*"), 7, QString(), names());
    EXPECT_EQ(QString(16, QLatin1Char(' ')), outside.row(swimmer(1, "", "", "", 0, 4))[3])
        << "a choice outside 1-3 prints no affiliation";
}
