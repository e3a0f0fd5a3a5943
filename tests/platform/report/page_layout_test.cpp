#include "platform/report/prepared_report.h"
#include "platform/report/report_error.h"
#include "platform/report/template_parser.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// A4 portrait, 10 mm margins: 277 mm of page, 247 mm between header and footer,
// so 24 detail rows of 10 mm fit on a page.
PreparedReport lay(const QString& bands, const std::vector<std::pair<int, int>>& groupAndNumber)
{
    const QString text = QStringLiteral("report table=W order=N margins=10\n"
                                        "pageheader height=20\n"
                                        "pagefooter height=10\n") +
                         bands;
    RowTable rows;
    rows.columns = {QStringLiteral("G"), QStringLiteral("N")};
    for (const auto& [g, n] : groupAndNumber)
        rows.rows.push_back({QVariant(g), QVariant(n)});
    return prepareReport(parseTemplate(text, QStringLiteral("t.rpt")), std::move(rows), {}, QStringLiteral("t.rpt"));
}

std::vector<std::pair<int, int>> numbered(int count, int group = 1)
{
    std::vector<std::pair<int, int>> rows;
    for (int i = 0; i < count; ++i)
        rows.emplace_back(group, i);
    return rows;
}

// Kind letters of a page's bands: P page header, H group header, D detail, F group footer, E page footer.
std::string shape(const Page& page)
{
    std::string s;
    for (const Placement& p : page.bands) {
        switch (p.band->kind) {
        case Band::Kind::PageHeader: s += 'P'; break;
        case Band::Kind::GroupHeader: s += 'H'; break;
        case Band::Kind::Detail: s += 'D'; break;
        case Band::Kind::GroupFooter: s += 'F'; break;
        case Band::Kind::PageFooter: s += 'E'; break;
        }
    }
    return s;
}

} // namespace

TEST(PageLayout, DetailRowsFillPagesAndPageBandsShowTheirPagesRows)
{
    const auto r = lay(QStringLiteral("detail height=10\n"), numbered(50));
    ASSERT_EQ(r.pages.size(), 3u);
    EXPECT_EQ(shape(r.pages[0]), "P" + std::string(24, 'D') + "E");
    EXPECT_EQ(shape(r.pages[2]), "PDDE");
    EXPECT_EQ(r.pages[1].bands.front().row, 24); // page header: first row of its page
    EXPECT_EQ(r.pages[1].bands.back().row, 47);  // page footer: last row of its page
    EXPECT_DOUBLE_EQ(r.pages[0].bands[1].top, 30);
    EXPECT_DOUBLE_EQ(r.pages[0].bands.back().top, 277);
}

TEST(PageLayout, RowsAreSortedByTheTemplatesOrder)
{
    const auto r = lay(QStringLiteral("detail height=10\n"), {{1, 3}, {1, 1}, {1, 2}});
    EXPECT_EQ(r.rows.rows[0][1].toInt(), 1);
    EXPECT_EQ(r.rows.rows[2][1].toInt(), 3);

    // Null first, numbers (also written as text) by value, other texts after them, stable among equals.
    RowTable t;
    t.columns = {QStringLiteral("K"), QStringLiteral("Seq")};
    const QVariant keys[] = {QStringLiteral("10"), QStringLiteral("b"), 9, QVariant(), QStringLiteral(" 9"),
                             QStringLiteral("a")};
    for (int i = 0; i < 6; ++i)
        t.rows.push_back({keys[i], i});
    t.sortBy({0});
    std::vector<int> order;
    for (const auto& row : t.rows)
        order.push_back(row[1].toInt());
    EXPECT_EQ(order, (std::vector<int>{3, 2, 4, 0, 5, 1}));
}

TEST(PageLayout, RowsPerPageBreaksBeforeThePageIsFull)
{
    const auto r = lay(QStringLiteral("detail height=10 perpage=10\n"), numbered(25));
    ASSERT_EQ(r.pages.size(), 3u);
    EXPECT_EQ(r.pages[2].firstRow, 20);
}

TEST(PageLayout, GroupsFrameTheirRowsAndMayStartPages)
{
    const QString bands = QStringLiteral("groupheader column=G height=10 %1\n"
                                         "detail height=10\n"
                                         "groupfooter column=G height=10\n");
    std::vector<std::pair<int, int>> rows = {{1, 0}, {1, 1}, {2, 2}, {2, 3}, {2, 4}};
    auto together = lay(bands.arg(QString()), rows);
    ASSERT_EQ(together.pages.size(), 1u);
    EXPECT_EQ(shape(together.pages[0]), "PHDDFHDDDFE");
    EXPECT_EQ(together.pages[0].bands[4].row, 1); // footer of group 1: its last row
    EXPECT_EQ(together.pages[0].bands[5].row, 2); // header of group 2: its first row

    auto apart = lay(bands.arg(QStringLiteral("newpage")), rows);
    ASSERT_EQ(apart.pages.size(), 2u);
    EXPECT_EQ(shape(apart.pages[1]), "PHDDDFE");
}

TEST(PageLayout, GroupHeaderIsNeverLeftAloneAtThePageFoot)
{
    // Group 1's header and 22 rows leave 17 mm above the footer: group 2's header would fit
    // there but its first row would not, so both go to the next page.
    auto rows = numbered(22, 1);
    rows.emplace_back(2, 99);
    const auto r = lay(QStringLiteral("groupheader column=G height=10\ndetail height=10\n"), rows);
    ASSERT_EQ(r.pages.size(), 2u);
    EXPECT_EQ(shape(r.pages[1]), "PHDE");
}

std::vector<std::pair<int, int>> groupsOf(const std::vector<int>& sizes)
{
    std::vector<std::pair<int, int>> rows;
    for (size_t g = 0; g < sizes.size(); ++g)
        for (int i = 0; i < sizes[g]; ++i)
            rows.emplace_back(static_cast<int>(g) + 1, static_cast<int>(rows.size()));
    return rows;
}

std::string repeated(const std::string& part, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += part;
    return s;
}

TEST(PageLayout, AGroupThatFitsOnAPageIsNeverSplitAcrossTwo)
{
    // 247 mm between header and footer. Each group: a 10 mm header and its 10 mm rows.
    const std::string ten = "H" + std::string(10, 'D');
    const struct {
        const char* name;
        QString bands;
        std::vector<int> sizes;
        std::vector<std::string> pages;
    } cases[] = {
        // Two groups take 220 mm; the third's header and first row would fit below them.
        {"the third group starts the next page",
         QStringLiteral("groupheader column=G height=10 keeptogether\ndetail height=10\n"),
         {10, 10, 10},
         {"P" + ten + ten + "E", "P" + ten + "E"}},
        // Group 1 with its 20 mm footer leaves 117 mm: room for group 2's header and rows, not its footer.
        {"its footer is part of the group",
         QStringLiteral("groupheader column=G height=10 keeptogether\ndetail height=10\n"
                        "groupfooter column=G height=20\n"),
         {10, 10},
         {"P" + ten + "FE", "P" + ten + "FE"}},
        // 50 rows per page at most: two groups of 20 leave room for ten rows, not for a group.
        {"the row limit of a page counts as well",
         QStringLiteral("groupheader column=G height=1 keeptogether\ndetail height=1 perpage=50\n"),
         {20, 20, 20},
         {"P" + repeated("H" + std::string(20, 'D'), 2) + "E", "PH" + std::string(20, 'D') + "E"}},
        // A group that fits exactly (247 mm) is kept; one that does not still starts where it stands.
        {"a group filling the page exactly fits",
         QStringLiteral("groupheader column=G height=7 keeptogether\ndetail height=10\n"),
         {2, 24},
         {"PHDDE", "PH" + std::string(24, 'D') + "E"}},
        {"a group larger than a page runs on from where it stands",
         QStringLiteral("groupheader column=G height=10 keeptogether\ndetail height=10\n"),
         {2, 30},
         {"PHDDH" + std::string(20, 'D') + "E", "P" + std::string(10, 'D') + "E"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = lay(c.bands, groupsOf(c.sizes));
        std::vector<std::string> pages;
        for (const Page& page : r.pages)
            pages.push_back(shape(page));
        EXPECT_EQ(pages, c.pages);
    }
}

TEST(PageLayout, AGroupHeaderMarkedRepeatHeadsEveryPageItsGroupContinuesOn)
{
    // One group of 30 rows: 23 fit below its header on page 1, the other 7 go on under it again.
    const auto one = lay(QStringLiteral("groupheader column=G height=10 repeat\ndetail height=10\n"
                                        "groupfooter column=G height=10\n"),
                         groupsOf({30}));
    ASSERT_EQ(one.pages.size(), 2u);
    EXPECT_EQ(shape(one.pages[0]), "PH" + std::string(23, 'D') + "E");
    EXPECT_EQ(shape(one.pages[1]), "PH" + std::string(7, 'D') + "FE");
    const Page& second = one.pages[1];
    EXPECT_EQ(second.bands[1].row, 0);   // the repeated header shows its group's first row
    EXPECT_DOUBLE_EQ(second.bands[1].top, 30);
    EXPECT_DOUBLE_EQ(second.bands[2].top, 40);
    EXPECT_EQ(second.firstRow, 23);      // the page header still shows the page's first row
    EXPECT_EQ(second.bands.front().row, 23);

    // Only a footer left over still stands under its group's header.
    const auto footer = lay(QStringLiteral("groupheader column=G height=10 repeat\ndetail height=10\n"
                                           "groupfooter column=G height=10\n"),
                            groupsOf({23}));
    ASSERT_EQ(footer.pages.size(), 2u);
    EXPECT_EQ(shape(footer.pages[1]), "PHFE");

    // Nested groups: the outer heading and then the inner one, each where it repeats; a new
    // outer group on the next page does not repeat the one that ended.
    const QString nested = QStringLiteral("groupheader column=G height=10 repeat\n"
                                          "groupheader column=N height=5 %1\n"
                                          "detail height=10\n");
    RowTable rows;
    rows.columns = {QStringLiteral("G"), QStringLiteral("N")};
    for (int i = 0; i < 30; ++i)
        rows.rows.push_back({QVariant(1), QVariant(i / 10)});
    rows.rows.push_back({QVariant(2), QVariant(0)});
    const auto layNested = [&](const QString& inner) {
        const QString text = QStringLiteral("report table=W margins=10\npageheader height=20\npagefooter height=10\n") +
                             nested.arg(inner);
        RowTable copy = rows;
        return prepareReport(parseTemplate(text, QStringLiteral("t.rpt")), std::move(copy), {}, QStringLiteral("t.rpt"));
    };
    const auto both = layNested(QStringLiteral("repeat"));
    ASSERT_EQ(both.pages.size(), 2u);
    EXPECT_EQ(shape(both.pages[1]), "PHH" + std::string(8, 'D') + "HHDE");
    EXPECT_EQ(both.pages[1].bands[2].row, 20); // the inner group's first row
    const auto outerOnly = layNested(QString());
    EXPECT_EQ(shape(outerOnly.pages[1]), "PH" + std::string(8, 'D') + "HHDE");
}

TEST(PageLayout, EmptyTableGivesOnePageWithThePageBands)
{
    const auto r = lay(QStringLiteral("detail height=10\n"), {});
    ASSERT_EQ(r.pages.size(), 1u);
    EXPECT_EQ(shape(r.pages[0]), "PE");
    EXPECT_EQ(r.pages[0].bands[0].row, -1);
}

TEST(PageLayout, ColumnsTheTableLacksAreNamedWithTheirLine)
{
    const struct {
        QString bands;
        const char* expected;
    } cases[] = {
        {QStringLiteral("detail height=10\nfield x=0 y=0 w=5 column=フィールド9\n"), "5 行目: 列「フィールド9」"},
        {QStringLiteral("groupheader column=X height=5\ndetail height=10\n"), "4 行目: 列「X」"},
        {QStringLiteral("detail height=10\nline x1=0 y1=0 x2=1 y2=0 if=\"Z=A\"\n"), "列「Z」"},
    };
    for (const auto& c : cases) {
        try {
            lay(c.bands, numbered(1));
            ADD_FAILURE() << c.bands.toStdString();
        } catch (const ReportError& e) {
            EXPECT_EQ(e.kind(), ReportErrorNumber::UnknownColumn);
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.expected))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QStringLiteral("ワークテーブル「W」")));
        }
    }
    // Full-width digits and letter case still find the column.
    EXPECT_NO_THROW(lay(QStringLiteral("detail height=10\nfield x=0 y=0 w=5 column=ｎ\n"), numbered(1)));
}
