// The swimmer search: patterns of the typed text, the bound statement and the result lines.

#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "swimmers/swimmer_search.h"
#include "test_text.h"

#include <gtest/gtest.h>

using namespace swimmers;

TEST(SwimmerSearch, PatternsOfTheTypedText)
{
    struct Case { int item; const char* typed; const char* pattern; bool refused; };
    // Text without an asterisk gets one at the end (山 becomes 山*), and text with only a leading
    // one is closed with another (*山 becomes *山*). An asterisk inside leaves the text as typed.
    // Birth date and federation prefix refuse a leading asterisk and give an empty pattern.
    const Case cases[] = {
        {kByName, "山", "山*", false},          {kByName, "*山", "*山*", false},
        {kByName, "山*田", "山*田", false},      {kByName, "*山*田", "*山*田", false},
        {kByName, "*", "**", false},            {kByOrganisation, "*", "**", false},
        {kByBirthDate, "*", "", true},          {kByFederationPrefix, "*13", "", true},
        {kByBirthDate, "2000*", "2000*", false}, {kByFederationPrefix, "13", "13*", false},
    };
    for (const Case& c : cases) {
        const SearchPattern p = searchPattern(c.item, u(c.typed));
        EXPECT_EQ(u(c.pattern), p.pattern) << c.item << c.typed;
        EXPECT_EQ(c.refused, p.refused) << c.item << c.typed;
    }
    // The wildcards ?, # and [ are put in brackets so that they match themselves. A lone ] needs
    // none, and * stays a wildcard.
    EXPECT_EQ(QStringLiteral("a[?]b[#]c[[]d]*"), likeParameter(QStringLiteral("a?b#c[d]*")));
}

namespace {

// The members are built in the order written: the meet file must exist and the workspace must be
// there before db opens the path.
struct SearchTest : ::testing::Test {
    testsupport::MeetDatabase meet{QString::fromUtf8(
        "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属, 所属名称1, 所属名称2, 所属名称3,"
        " 所属名称1カナ, 所属名称2カナ, 学校, 学年, 生年月日, 団体番号, 日水連コード, 検索コード, 新日水連コード) VALUES"
        " (1, 1, '山田　太郎', 'ﾔﾏﾀﾞ ﾀﾛｳ', 4, '東京ＳＣ', '大阪ＳＳ', '', 'ﾄｳｷｮｳ', 'ｵｵｻｶ', '中学', 2, '2011/05/01', 7, '131230000001', 'A', '1000001'),"
        " (2, 1, '山本　翔太', 'ﾔﾏﾓﾄ ｼｮｳﾀ', 2, '東京ＳＣ', '大阪ＳＳ', '', 'ﾄｳｷｮｳ', 'ｵｵｻｶ', '', 3, '2012/01/01', 0, '', '', ''),"
        " (3, 1, '小山　航', 'ｺﾔﾏ ﾜﾀﾙ', 1, '大阪ＳＳ', '', '', 'ｵｵｻｶ', '', '', 0, '2010/01/01', 12, '', '', ''),"
        " (4, 1, '山口　吉田', 'ﾔﾏｸﾞﾁ', 3, '', '', '東京ＳＣ', '', '', '', 0, '2011/03/03', 0, '', '', ''),"
        " (5, 2, '山田　花子', 'ﾔﾏﾀﾞ ﾊﾅｺ', 4, '東京ＳＣ', '', '', '', '', '', 0, '2011/01/01', 0, '', '', ''),"
        " (6, 1, 'O''Neil?#[', 'ｵﾆｰﾙ', 4, '', '', '', '', '', '', 0, '', 0, '', '', '');")};
    dao::Workspace ws;
    std::shared_ptr<dao::Database> db = ws.openDatabase(meet.path());

    // Takes the typed text through searchPattern and then searchSwimmers, and keeps the result
    // order, so every expected list checks the sorting too. With the default sex 1, swimmer 5 is
    // left out.
    std::vector<int> numbers(int item, const char* typed, int choice = 1, int sex = 1)
    {
        std::vector<int> out;
        for (const FoundSwimmer& f : searchSwimmers(*db, item, sex, searchPattern(item, u(typed)).pattern, choice))
            out.push_back(f.number);
        return out;
    }
};

TEST_F(SearchTest, FindsByEachKindOfPattern)
{
    using V = std::vector<int>;
    EXPECT_EQ((V{4, 1, 2}), numbers(kByName, "山")) << "names from 山, in name order";
    EXPECT_EQ((V{4, 1, 2, 3}), numbers(kByName, "*山"));
    EXPECT_EQ((V{4}), numbers(kByName, "山*田")) << "begins with 山 and ends with 田";
    EXPECT_EQ((V{5}), numbers(kByName, "山", 1, 2)) << "one sex only";
    EXPECT_EQ((V{6}), numbers(kByName, "O'Neil?#[")) << "apostrophe and wildcard characters as typed";
    EXPECT_EQ(V{}, numbers(kByName, "O?Neil"));
    EXPECT_EQ((V{1}), numbers(kByOrganisation, "7"));
    EXPECT_EQ((V{1, 3}), numbers(kByOrganisation, "*")) << "全選択 takes organisation numbers of 1 and up";
    // The pattern 201* takes 2010/01/01, 2011/03/03, 2011/05/01 and 2012/01/01 in that order;
    // swimmer 6 has an empty birth date and drops out.
    EXPECT_EQ((V{3, 4, 1, 2}), numbers(kByBirthDate, "201")) << "birth-date order";
    EXPECT_EQ((V{1}), numbers(kByFederationPrefix, "13123"));
}

TEST_F(SearchTest, AffiliationItemsMatchThePrintedAffiliation)
{
    using V = std::vector<int>;
    // Swimmer 4 comes first because the sort goes by the first affiliation, which is empty there.
    EXPECT_EQ((V{4, 1}), numbers(kByAffiliation, "東京", 1)) << "2 prints 大阪, 4 prints its third";
    EXPECT_EQ((V{3, 2}), numbers(kByAffiliation, "大阪", 1)) << "ordered by the first affiliation";
    // Choice 2 turns swimmer 1, whose main affiliation is 4, from 東京ＳＣ to 大阪ＳＳ.
    EXPECT_EQ((V{3, 2, 1}), numbers(kByAffiliation, "大阪", 2));
    EXPECT_EQ((V{3, 2, 1}), numbers(kByAffiliationKana, "ｵｵｻｶ", 2));
    EXPECT_EQ((V{3, 2}), numbers(kByAffiliation, "大阪", 0)) << "a choice outside 1-3 still searches";
    // Swimmer 1 prints no affiliation under choice 7 and so cannot match; swimmer 4 has a fixed
    // main affiliation of 3 and does.
    EXPECT_EQ((V{4}), numbers(kByAffiliation, "東京", 7));
}

TEST_F(SearchTest, ResultLinesPutTheSearchedCellSecond)
{
    // front() needs at least one match, so use this only with text that finds a swimmer.
    const auto lines = [&](int item, const char* typed) {
        return searchSwimmers(*db, item, 1, searchPattern(item, u(typed)).pattern, 1).front().line;
    };
    const QString byName = lines(kByName, "山田");
    EXPECT_EQ(u("    1  山田　太郎       東京ＳＣ         中学 2    131230000001 ﾔﾏﾀﾞ ﾀﾛｳ         ﾄｳｷｮｳ            "
                "2011/05/01 A                          7 "),
              byName) << byName.toStdString();
    // Searching by kana moves the kana cell ahead of the name, where the name search above has it
    // after the federation code.
    EXPECT_TRUE(lines(kByKana, "ﾔﾏﾀﾞ").startsWith(u("    1  ﾔﾏﾀﾞ ﾀﾛｳ         山田　太郎")));
    const QString byNewCode = lines(kByNewFederationCode, "1000");
    EXPECT_TRUE(byNewCode.startsWith(u("    1  1000001 山田　太郎"))) << byNewCode.toStdString();
    EXPECT_FALSE(byNewCode.contains(u("A      "))) << "no search-code cell for this item";
}

} // namespace
