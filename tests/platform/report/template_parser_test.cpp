/*
 * Checks how template text becomes a ReportTemplate and how bad text is refused. One template
 * using every kind of statement is compared with the parsed bands and items, and a table of faulty
 * ones is matched against parts of the error messages. loadTemplate is tested with real paths,
 * since it adds the reading and decoding of a file. The last test parses conditions and applies
 * them to cell values.
 */
#include "platform/report/report_error.h"
#include "platform/report/template_parser.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace report;

namespace {

// The bands are numbered in the order written: page header 0, group header 1, detail 2, group
// footer 3, page footer 4; the tests index them that way. The report and formula lines are not
// bands. In a raw string the backslashes stay, so the parser itself has to resolve \" in the
// title.
const char* const kValid = R"(# a comment
report table=ワーク order=フィールド1,フィールド2 paper=B4 orientation=landscape margins=5 font=IPAMincho size=9
formula name=Dan value="加  盟"
pageheader height=20
  text x=0 y=0 w=100 h=8 align=center size=14 bold "一覧 \"表\" {page}/{pages}"
  field x=0 y=10 w=30 formula=Dan
groupheader column=フィールド1 height=6 newpage
  field x=0 y=0 w=30 column=フィールド1 if="フィールド2!=A"
detail height=5 perpage=50
  field x=0 y=0 w=20 align=right column=フィールド2 hide="0"
  line x1=0 y1=5 x2=100 y2=5 width=0.5
  box x=0 y=0 w=10 h=5
groupfooter column=フィールド1 height=4
pagefooter height=8
)";

} // namespace

TEST(TemplateParser, ReadsEveryKindOfStatement)
{
    const ReportTemplate t = parseTemplate(QString::fromUtf8(kValid), QStringLiteral("t.rpt"));
    EXPECT_EQ(t.table, QStringLiteral("ワーク"));
    EXPECT_EQ(t.orderBy, (QStringList{QStringLiteral("フィールド1"), QStringLiteral("フィールド2")}));
    // "B4" means the JIS size here, not the slightly smaller ISO B4.
    EXPECT_EQ(t.paper, QPageSize::JisB4);
    EXPECT_EQ(t.orientation, QPageLayout::Landscape);
    EXPECT_DOUBLE_EQ(t.marginLeft, 5);
    // Asserted, not just expected, because the lines below index the bands.
    ASSERT_EQ(t.bands.size(), 5u);

    const Item& title = t.bands[0].items[0];
    EXPECT_EQ(title.text, QStringLiteral("一覧 \"表\" {page}/{pages}"));
    EXPECT_EQ(title.align, Align::Center);
    // The item's own size 14 and bold replace the defaults, while the family comes from the report
    // line. The detail field below sets neither and gets size 9, not bold.
    EXPECT_EQ(title.font, (FontSpec{QStringLiteral("IPAMincho"), 14, true}));
    EXPECT_EQ(t.bands[0].items[1].kind, Item::Kind::Formula);

    const Band& group = t.bands[1];
    EXPECT_TRUE(group.newPage);
    ASSERT_TRUE(group.items[0].condition.has_value());
    // "!=" is stored as the same condition with `equal` false, not as a separate kind.
    EXPECT_FALSE(group.items[0].condition->equal);
    EXPECT_EQ(group.items[0].condition->value, QStringLiteral("A"));

    const Band& detail = t.bands[2];
    EXPECT_EQ(detail.rowsPerPage, 50);
    EXPECT_TRUE(detail.items[0].hasHideValue);
    EXPECT_EQ(detail.items[0].font, (FontSpec{QStringLiteral("IPAMincho"), 9, false}));
    // A line keeps its horizontal extent in w: x1=0 and x2=100 give 100.
    EXPECT_DOUBLE_EQ(detail.items[1].w, 100);
    EXPECT_DOUBLE_EQ(detail.items[1].lineWidth, 0.5);

    const auto groups = t.groups();
    ASSERT_EQ(groups.size(), 1u);
    // groups() points into t.bands and copies nothing, so its result is valid only while t lives
    // and its bands stay put. Header and footer are paired through their common column, フィールド1.
    EXPECT_EQ(groups[0].header, &t.bands[1]);
    EXPECT_EQ(groups[0].footer, &t.bands[3]);
}

TEST(TemplateParser, ReportsTheLineAndTheFault)
{
    const QString head = QStringLiteral("report table=T\n");
    const QString detail = QStringLiteral("detail height=5\n");
    // Most cases add one faulty line to a sound start, so that the message can come from that
    // fault alone. "inf" is included because Qt's number conversion accepts it, so it takes a
    // check of its own to refuse it as a width.
    const struct {
        QString text;
        const char* expected; // part of the message
    } cases[] = {
        {QStringLiteral("detail height=5\n"), "report 行"},
        {head, "detail バンドがありません"},
        {head + QStringLiteral("text x=0 y=0 w=5 \"a\"\n") + detail, "2 行目: 項目の前にバンド"},
        {head + detail + QStringLiteral("field x=0 y=0 w=5\n"), "3 行目: field には column か formula"},
        {head + detail + QStringLiteral("field x=0 y=0 w=5 formula=X\n"), "数式 X が formula 行で宣言されていません"},
        {head + detail + QStringLiteral("text x=0 y=0 w=5 \"open\n"), "引用符が閉じていません"},
        {head + detail + QStringLiteral("text x=a y=0 w=5 \"t\"\n"), "x の値「a」"},
        {head + detail + QStringLiteral("text x=0 y=-1 w=5 \"t\"\n"), "y の値「-1」"},
        {head + detail + QStringLiteral("text x=0 y=0 w=inf \"t\"\n"), "w の値「inf」"},
        {head + detail + QStringLiteral("text x=0 y=0 w=5 colour=red \"t\"\n"), "colour= はこの行では使えません"},
        {head + detail + QStringLiteral("text x=0 y=0 w=5 align=middle \"t\"\n"), "align は"},
        {head + detail + QStringLiteral("text x=0 y=0 w=5\n"), "\"…\" で囲んだ文字列"},
        {head + detail + QStringLiteral("circle x=0\n"), "「circle」は行の種類ではありません"},
        {head + detail + detail, "3 行目: 同じバンドが二つあります"},
        {head + QStringLiteral("detail height=0\n"), "明細の height"},
        {head + QStringLiteral("detail height=400\n"), "ページの本文"},
        {QStringLiteral("report table=T paper=C9\n") + detail, "用紙 C9 は使えません"},
        {QStringLiteral("report table=T margins=1,2\n") + detail, "margins は"},
        {QStringLiteral("report table=\"T; DELETE FROM T\"\n") + detail, "table は空白や記号"},
        {head + detail + QStringLiteral("field x=0 y=0 w=5 column=A if=B\n"), "if は"},
    };
    for (const auto& c : cases) {
        try {
            parseTemplate(c.text, QStringLiteral("bad.rpt"));
            ADD_FAILURE() << "accepted: " << c.text.toStdString();
        } catch (const ReportError& e) {
            EXPECT_EQ(e.kind(), ReportErrorNumber::TemplateSyntax) << c.text.toStdString();
            // Only a part of the message is compared, so its wording around that part may change;
            // the file name must appear as well.
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.expected)))
                << e.text().toStdString() << " / expected: " << c.expected;
            EXPECT_TRUE(e.text().contains(QStringLiteral("bad.rpt")));
        }
    }
}

// Separates a file that cannot be read from one that is read but cannot be decoded: the first
// gives TemplateUnreadable, the second TemplateSyntax.
TEST(TemplateParser, MissingOrUndecodableFileIsAnError)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("ない.rpt"));
    try {
        loadTemplate(missing);
        ADD_FAILURE();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.kind(), ReportErrorNumber::TemplateUnreadable);
        EXPECT_TRUE(e.text().contains(missing));
    }
    EXPECT_THROW(loadTemplate(dir.path()), ReportError); // a folder is no template

    const QString sjis = dir.filePath(QStringLiteral("sjis.rpt"));
    QFile file(sjis);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Byte 0x83 cannot begin a character in UTF-8, so decoding fails although the file opens
    // normally. The statements themselves are well formed, which leaves the encoding as the only
    // fault.
    file.write("report table=\x83\x65\x83\x58\x83\x67\ndetail height=5\n"); // テスト in code page 932
    // Closing writes out the buffered bytes; loadTemplate opens the file by name and would
    // otherwise find it incomplete.
    file.close();
    try {
        loadTemplate(sjis);
        ADD_FAILURE();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.kind(), ReportErrorNumber::TemplateSyntax);
    }
}

// Alternatives are compared with the whole cell, so "1" does not match 100|101. "!=" negates the
// entire list: 100 is refused by !=100|101 and 3 is drawn. An empty alternative, as in "|A",
// matches an empty cell.
TEST(TemplateParser, ConditionsMatchOneValueOrAnyOfAlternatives)
{
    struct Case {
        const char* condition;
        const char* cell;
        bool drawn;
    };
    const Case cases[] = {
        {"フィールド1=100", "100", true},        {"フィールド1=100", "101", false},
        {"フィールド1!=100", "101", true},       {"フィールド1=100|101", "101", true},
        {"フィールド1=100|101", "1", false},     {"フィールド1!=100|101", "100", false},
        {"フィールド1!=100|101", "3", true},     {"フィールド1=|A", "", true},
    };
    for (const Case& c : cases) {
        const QString text = QStringLiteral("report table=T\ndetail height=5\n  text x=0 y=0 w=5 if=\"%1\" \"x\"\n")
                                 .arg(QString::fromUtf8(c.condition));
        const ReportTemplate t = parseTemplate(text, QStringLiteral("t.rpt"));
        const Item& item = t.bands[0].items[0];
        // Stops the test when no condition was parsed, because the next line dereferences the
        // optional.
        ASSERT_TRUE(item.condition.has_value()) << c.condition;
        EXPECT_EQ(item.condition->holds(QString::fromUtf8(c.cell)), c.drawn) << c.condition << " on " << c.cell;
    }
}
