/*
 * Checks the deck sheets in the order they are made: readDeckLines selects and sorts the entries,
 * deckPages splits them into pages of heat forms, and printDeckSheet draws the result or reports
 * why it cannot. The printing tests share a meet built from kEntries and swap the system printer
 * surface to choose what they observe: a recording, a surface that throws, or a real PDF. Expected
 * orders throughout rest on the entry times in kEntries, so changing a row there shifts several
 * tests at once.
 */
#include "print/deck_sheet_entries.h"
#include "print/deck_sheet_pages.h"
#include "print/deck_sheet_print.h"

#include "longest_texts.h"
#include "printing_meet.h"

#include "platform/printer/painter_surface.h"
#include "platform/printer/recording_surface.h"
#include "platform/printer/system_printer.h"
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace print {
namespace {

using test::PrintingMeet;

// Men's 100 m freestyle in classes 1 and 3, women's in class 1, and relay teams.
const QString kEntries = QStringLiteral(R"SQL(
UPDATE 大会設定 SET 大会名1 = '春季大会', 学校 = 1, 選手使用所属 = 2, 使用水路予選 = 8, 使用水路タイム決勝 = 10;
INSERT INTO 選手マスター (選手番号, 性別, 氏名, 所属名称1, 所属名称2, 学校, 学年, 主所属) VALUES
 (11, 1, '山田 太郎', '辰巳SC', '東京大学', '大学', 2, 1),
 (12, 1, '鈴木 一郎', '横浜SC', NULL, '中学', 0, 4),
 (13, 1, '佐藤 次郎', '港SC', NULL, '', 3, 1),
 (14, 1, '高橋 三郎', '港SC', NULL, NULL, 0, 1),
 (21, 2, '伊藤 花子', '辰巳SC', NULL, '高校', 1, 1);
INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加) VALUES
 ('自由形', ' 100m', 1, 13, 1, '   59.00', 0),
 ('自由形', ' 100m', 1, 12, 1, '   59.00', 0),
 ('自由形', ' 100m', 1, 11, 1, '99:99.99', 0),
 ('自由形', ' 100m', 1, 14, 1, '   58.00', -1),
 ('自由形', ' 100m', 3, 14, 1, '   57.00', 0),
 ('自由形', ' 100m', 1, 15, 1, '   58.50', 0),
 ('自由形', ' 100m', 1, 21, 2, '   58.80', 0),
 ('自由形', ' 200m', 1, 11, 1, ' 2:00.00', 0);
INSERT INTO チームマスター (チーム番号, チーム名, 学校, クラス番号, 種目, 距離, 性別, エントリータイム) VALUES
 (1, '辰巳SC A', '中学', 1, 'リレー', ' 400m', 1, ' 4:10.00'),
 (2, '横浜SC', '高校', 1, 'メドレーリレー', ' 400m', 1, ' 4:00.00'),
 (3, '港クラブ', '', 1, 'リレー', ' 400m', 2, ' 4:05.00');
)SQL");

// Reduces the lines to swimmer or team numbers in their order. The number cell is padded to five
// characters, hence the trim before the conversion.
std::vector<int> numbers(const std::vector<DeckLine>& lines)
{
    std::vector<int> out;
    for (const DeckLine& l : lines)
        out.push_back(l.number.trimmed().toInt());
    return out;
}

// The class is set to 1 in each event, but it only narrows the entries when classes is true.
// mergedClasses names the classes held together, and inTurn lists them one class after another
// instead of by time across them.
DeckEvent event(short sex, const char* stroke, bool classes = false, std::vector<int> merged = {}, bool inTurn = false)
{
    DeckEvent e;
    e.sex = sex;
    e.stroke = QString::fromUtf8(stroke);
    // Given without the leading blank that the rows store, ' 100m', so the query has to match the
    // two forms.
    e.distance = QStringLiteral("100m");
    // The medley relay's name contains this word too, so both kinds of relay get 400m.
    if (e.stroke.contains(QStringLiteral("リレー")))
        e.distance = QStringLiteral("400m");
    e.classNo = 1;
    e.classDivision = classes;
    e.mergedClasses = std::move(merged);
    e.classesInTurn = inTurn;
    return e;
}

TEST(DeckSheetEntries, QueryRulesPickAndOrderTheEntries)
{
    PrintingMeet meet(kEntries);
    // Without class division swimmer 14 comes first, through the class 3 entry at 57.00, since the
    // class 1 entry is withdrawn. In turn, the class 1 swimmers all precede 14 although the list
    // names class 3 first. The mixed relay still finds teams of class 1 when only class 3 is
    // merged in, and puts team 3 at 4:05 before team 1 at 4:10.
    struct Case {
        const char* name;
        DeckEvent event;
        std::vector<int> expected;
    } cases[] = {
        // 14 withdrew in class 1; 15 has no swimmer row; ties by number; no time last.
        {"men, no classes", event(1, "自由形"), {14, 15, 12, 13, 11}},
        {"men, class 1", event(1, "自由形", true), {15, 12, 13, 11}},
        {"mixed takes every sex", event(3, "自由形", true), {15, 21, 12, 13, 11}},
        {"classes 3 and 1 by entry time", event(1, "自由形", true, {3, 1}), {14, 15, 12, 13, 11}},
        {"classes 3 and 1 in turn", event(1, "自由形", true, {3, 1}, true), {15, 12, 13, 11, 14}},
        {"relay leaves medley relay out", event(1, "リレー"), {1}},
        {"medley relay leaves relay out", event(1, "メドレーリレー"), {2}},
        {"mixed relay", event(3, "リレー", true, {3}), {3, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numbers(readDeckLines(c.event)), c.expected) << c.name;
}

TEST(DeckSheetEntries, CellsOfASwimmer)
{
    PrintingMeet meet(kEntries);
    const auto lines = readDeckLines(event(1, "自由形", true));
    // 12 uses the meet's affiliation (2), which it lacks; 15 has no swimmer row at all.
    EXPECT_EQ(lines[0].name, QString(16, u' '));
    // Index 1 is swimmer 12 and index 3 is swimmer 11, following the order 15, 12, 13, 11 for
    // class 1.
    EXPECT_EQ(lines[1].number, QStringLiteral("   12"));
    EXPECT_EQ(lines[1].affiliation, QString(16, u' '));
    // Widths count a full-width character as two: 辰巳SC takes 6, and 10 blanks fill the cell to 16.
    EXPECT_EQ(lines[3].affiliation, QStringLiteral("辰巳SC") + QString(10, u' '));
}

TEST(DeckSheetEntries, SchoolCellBySetting)
{
    // Settings 1 and 3 print the first character of the school and the grade in full width,
    // setting 2 the grade alone, and 0 nothing. A grade of 0 is left out, which under setting 2
    // empties the cell. A null or blank school empties it under setting 1 even when a grade is
    // known.
    struct Case {
        short setting;
        QVariant school;
        QVariant grade;
        const char* cell;
    } cases[] = {
        {1, QStringLiteral("中学"), 2, "中２"}, {3, QStringLiteral("中学"), 2, "中２"}, {1, QStringLiteral("中学"), 0, "中"},
        {1, QVariant(), 2, "    "},            {1, QStringLiteral("  "), 2, "    "},  {2, QStringLiteral("中学"), 2, "２年"},
        {2, QStringLiteral("中学"), 0, "    "}, {0, QStringLiteral("中学"), 2, "    "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(deckSchoolCell(c.setting, c.school, c.grade).toStdString(), std::string(c.cell))
            << c.setting << c.school.toString().toStdString() << c.grade.toInt();
}

TEST(DeckSheetPages, EntriesFillTheHeatFormsOfEachPage)
{
    // A page holds whole heats only, and the number of forms depends on the lanes: 6 forms for 8
    // lanes make 48 entries. With 100 entries that gives pages of 48, 48 and 4, starting at
    // entries 1, 49 and 97 and at heats 1, 7 and 13. The last page has just the one form its 4
    // entries need. Zero lanes give no pages at all.
    struct Case {
        int entries, lanes;
        std::vector<std::vector<int>> pages; // first entry, entries, first heat, heat forms
    } cases[] = {
        {100, 8, {{1, 48, 1, 6}, {49, 48, 7, 6}, {97, 4, 13, 1}}},
        {48, 8, {{1, 48, 1, 6}}},
        {7, 8, {{1, 7, 1, 1}}},
        {51, 10, {{1, 50, 1, 5}, {51, 1, 6, 1}}},
        {43, 6, {{1, 42, 1, 7}, {43, 1, 8, 1}}},
        {43, 7, {{1, 42, 1, 6}, {43, 1, 7, 1}}},
        {45, 9, {{1, 45, 1, 5}}},
        {5, 0, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::vector<int>> pages;
        for (const DeckPage& p : deckPages(c.entries, c.lanes))
            pages.push_back({p.firstEntry, p.entries, p.firstHeat, p.heatForms});
        EXPECT_EQ(pages, c.pages) << c.entries << " entries, " << c.lanes << " lanes";
    }
}

class DeckSheetPrinting : public testing::Test {
protected:
    // The surface is installed in the constructor body, after the member initialisers, because
    // recording_ is declared below meet_ and exists only by then.
    DeckSheetPrinting() : meet_(kEntries) { printer::setSystemPrinterSurface(recording_); }

    DeckRequest request(DeckEvent e, bool programmeRow = false, const char* round = "          ")
    {
        DeckRequest r;
        r.event = std::move(e);
        // Reads the distance and stroke from r.event, since e has just been moved from.
        r.heading = {QStringLiteral("   5"), QStringLiteral("男子"), r.event.distance, r.event.stroke,
                     QString::fromUtf8(round), QStringLiteral("一般")};
        r.programmeRowKnown = programmeRow;
        r.title = QStringLiteral("デッキシーディング印刷 （ KDW版 ）");
        return r;
    }

    PrintingMeet meet_;
    std::shared_ptr<printer::RecordingSurface> recording_ = std::make_shared<printer::RecordingSurface>();
    ui::ScriptedMessageBoxes boxes_;
};

// Page operations as lines: texts and figures at their character cells.
QString dumpPage(const std::vector<printer::DrawOp>& ops)
{
    QString out;
    for (const auto& op : ops) {
        const auto cell = [](QPointF p) { return QStringLiteral("%1,%2").arg(p.x() / 120).arg(p.y() / 240); };
        switch (op.kind) {
        case printer::DrawOp::Kind::Text:
            // One arg call with all five strings fills the places in a single pass, so a percent
            // sign and digit inside a drawn text is not taken for a place.
            out += QStringLiteral("T %1 %2%3%4 [%5]\n")
                       .arg(cell(op.from), op.font.bold ? QStringLiteral("b") : QString(),
                            op.font.underline ? QStringLiteral("u") : QString(), op.font.name, op.text);
            break;
        case printer::DrawOp::Kind::Line:
            out += QStringLiteral("L %1 %2\n").arg(cell(op.from), cell(op.to));
            break;
        case printer::DrawOp::Kind::Box:
            out += QStringLiteral("B %1 %2\n").arg(cell(op.from), cell(op.to));
            break;
        // Operations other than texts, lines and boxes are left out and cannot change the golden.
        default:
            break;
        }
    }
    return out;
}

TEST_F(DeckSheetPrinting, FirstPageMatchesItsGolden)
{
    ASSERT_EQ(printDeckSheet(request(event(1, "自由形", true), true, "予選      ")), DeckResult::Printed);
    EXPECT_TRUE(boxes_.shown().empty());
    ASSERT_EQ(recording_->pageCount(), 1);
    const QString dump = dumpPage(recording_->page(1));
    test::expectGolden(dump, QStringLiteral("deck_sheet_first_page"));
}

TEST_F(DeckSheetPrinting, LanesFollowTheRoundOfTheProgrammeRow)
{
    // Timed finals have 10 lanes here, preliminaries 8; without a row the larger counts.
    struct Case {
        bool programmeRow;
        const char* round;
        int laneLines;
    } cases[] = {{true, "予選      ", 8}, {true, "タイム決勝", 10}, {false, "          ", 10}};
    for (const auto& c : cases) {
        recording_->clear();
        ASSERT_EQ(printDeckSheet(request(event(1, "自由形"), c.programmeRow, c.round)), DeckResult::Printed);
        // Each lane has one underlined text. The five entries fit into a single heat form, so the
        // count equals the number of lanes; a second form would double it.
        int laneLines = 0;
        for (const auto& op : recording_->ops())
            laneLines += op.kind == printer::DrawOp::Kind::Text && op.font.underline ? 1 : 0;
        EXPECT_EQ(laneLines, c.laneLines) << c.round;
    }
}

TEST_F(DeckSheetPrinting, NoEntriesOrNoLanesPrintNothingAndSaySo)
{
    EXPECT_EQ(printDeckSheet(request(event(2, "バタフライ"))), DeckResult::NoEntries);
    // Changed in the open meet between the two calls, so the lane settings have to be read when
    // printing, not kept from an earlier print.
    meet_.database().exec(QStringLiteral("UPDATE 大会設定 SET 使用水路予選 = 0, 使用水路タイム決勝 = 0"));
    EXPECT_EQ(printDeckSheet(request(event(1, "自由形"))), DeckResult::NoLanes);
    // Neither refusal may leave even the start of a document behind.
    EXPECT_TRUE(recording_->ops().empty());
    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_EQ(boxes_.shown()[0].text, QStringLiteral("該当種目はエントリーされていません。"));
    EXPECT_EQ(boxes_.shown()[0].icon, ui::MsgIcon::Information);
    EXPECT_EQ(boxes_.shown()[1].icon, ui::MsgIcon::Exclamation);
}

// A printer that fails on the tenth text it is given.
class FailingSurface : public printer::RecordingSurface {
public:
    void drawText(QPointF at, const QString& text, const printer::Font& font, const QColor& color) override
    {
        // The first nine texts are recorded as usual, so the failure falls after the document has
        // begun.
        if (++texts_ == 10)
            throw std::runtime_error("printer out of paper");
        RecordingSurface::drawText(at, text, font, color);
    }

private:
    int texts_ = 0;
};

TEST_F(DeckSheetPrinting, AFailureAfterPrintingBeganCancelsTheDocument)
{
    auto failing = std::make_shared<FailingSurface>();
    printer::setSystemPrinterSurface(failing);
    EXPECT_EQ(printDeckSheet(request(event(1, "自由形"))), DeckResult::Failed);
    ASSERT_FALSE(failing->ops().empty());
    // The abort has to be the last operation, with nothing drawn or ended after it.
    EXPECT_EQ(failing->ops().back().kind, printer::DrawOp::Kind::AbortDoc);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    // The user gets the fixed printer message; the text of the exception does not appear.
    EXPECT_EQ(boxes_.shown()[0].text, QStringLiteral("印刷できませんでした。(Err Code=482)\r\nプリンタ エラーです。"));
    EXPECT_EQ(boxes_.shown()[0].icon, ui::MsgIcon::Critical);
}

TEST_F(DeckSheetPrinting, PdfOfARelaySheet)
{
    // Replaces the recording surface of the fixture, since this test reads the finished PDF.
    printer::setSystemPrinterSurface(printer::makePrinterSurface());
    ASSERT_EQ(printDeckSheet(request(event(3, "リレー"))), DeckResult::Printed);
    ASSERT_EQ(meet_.pdfFiles().size(), 1);
    const QString text = test::pdfText(meet_.pdfFolder() + u'/' + meet_.pdfFiles().front());
    // The heading is printed as the request gives it, so it says men although the event asks for
    // mixed teams.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("競技No： +5 +男子 +400m +リレー")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page +1\\n"))));
    EXPECT_TRUE(text.contains(QStringLiteral("第一泳者")));
    // Team 3 at 4:05 comes before team 1 at 4:10, whatever their numbers.
    EXPECT_LT(text.indexOf(QStringLiteral("港クラブ")), text.indexOf(QStringLiteral("辰巳SC A")));
}

TEST_F(DeckSheetPrinting, TheLongestNameTheRegisterTakesPrintsWhole)
{
    // Swimmers 13 and 11 (no time, so last) take the longest name and affiliation; 11 has a school and grade.
    meet_.database().exec(testsupport::longestNamesSql(QStringLiteral("11, 13")));
    printer::setSystemPrinterSurface(printer::makePrinterSurface());
    ASSERT_EQ(printDeckSheet(request(event(1, "自由形"))), DeckResult::Printed);
    ASSERT_EQ(meet_.pdfFiles().size(), 1);
    const QString text = test::pdfText(meet_.pdfFolder() + u'/' + meet_.pdfFiles().front());
    const QStringList whole{testsupport::kLongestName, testsupport::kLongestAffiliation};
    // The blanks around the number keep it from matching digits inside a time or a longer number.
    // In the order 14, 15, 12, 13, 11 this swimmer is fourth, hence the 4 before and after the
    // names.
    const QString first = testsupport::lineHolding(text, QStringLiteral(" 13 "));
    EXPECT_TRUE(testsupport::holdsInOrder(first, QStringList{QStringLiteral("4")} + whole + QStringList{QStringLiteral("4.")}))
        << text.toStdString();
    const QString last = testsupport::lineHolding(text, QStringLiteral(" 11 "));
    EXPECT_TRUE(testsupport::holdsInOrder(last, QStringList{QStringLiteral("5")} + whole
                                                    + QStringList{QStringLiteral("大２"), QStringLiteral("5.")}))
        << text.toStdString();
}

} // namespace
} // namespace print
