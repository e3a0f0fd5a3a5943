// The swimmer-data lists: the swimmer master list and the entry list by swimmer, their work
// rows captured as the report reads them, and the hand-over to the swimmer search.

#include "print/form54.h"

#include "common/swgene.h"
#include "gui_app.h"
#include "longest_texts.h"
#include "master_list_meet.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "swimmers/form52.h"
#include "swimmers/swimmers_screens.h"

#include "pdf_text.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace print;
using printtest::press;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Member bodies by the first two digits of a 12-digit federation code; organisations by
// number; schools, years and birth dates around the meet's first day 2026/05/01.
const char* const kSwimmers = R"SQL(
UPDATE 大会設定 SET 大会名1 = '春季水泳競技大会', 始期間 = '2026/05/01', 選手使用所属 = 2, クラス分け = %1;
INSERT INTO 加盟団体 VALUES (13, '東京'), (14, '神奈川県');
INSERT INTO 団体 (団体番号, 団体名) VALUES (1, '辰巳ｽｲﾐﾝｸﾞｸﾗﾌﾞ');
INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属名称1, 所属名称1カナ, 所属名称2, 所属名称2カナ,
  学校, 学年, 生年月日, 団体番号, 日水連コード, 検索コード, 新日水連コード, 主所属) VALUES
 (3, 1, '山田　太郎', 'ﾔﾏﾀﾞ ﾀﾛｳ', '辰巳SC', 'ﾀﾂﾐSC', '東京大学水泳部所属', 'ﾄｳｷｮｳﾀﾞｲｶﾞｸ', '中学', 2, '2012/05/01', 1, '130000000001', 'YT', '1234567', 1),
 (7, 2, '川口　花子', 'ｶﾜｸﾞﾁ ﾊﾅｺ', '横浜SC', 'ﾖｺﾊﾏSC', '港中学', 'ﾐﾅﾄ', '中学', 0, '2026/05/02', 0, '14000000002', NULL, NULL, 4),
 (12, 1, '鈴木　一郎', 'ｽｽﾞｷ ｲﾁﾛｳ', NULL, NULL, NULL, NULL, '', 3, NULL, 9, '990000000003', NULL, NULL, 0),
 (40, 2, '伊藤　桜', 'ｲﾄｳ ｻｸﾗ', '辰巳SC', 'ﾀﾂﾐSC', NULL, NULL, '小学', 6, '2014/12/31', 0, '000000000004', NULL, NULL, 3);
)SQL";

class SwimmerLists : public testing::Test {
protected:
    void openMeet(bool classes = false, const QString& more = {})
    {
        guiApp();
        meet_ = std::make_unique<printtest::PrintMeet>(u8(kSwimmers).arg(classes ? -1 : 0) + more);
    }
    void TearDown() override { ui::forms::unloadAll(); }

    Form54& open(int kind)
    {
        Form54& form = ui::forms::instance<Form54>();
        printtest::capturePrints(form.CrystalReport1, printed_);
        form.showModeless();
        form.activateWindow();
        form.Option1[kind]->click();
        QApplication::processEvents();
        return form;
    }

    // The rows of the last print with the print time checked and masked.
    QString printedDump(int timeColumn)
    {
        report::RowTable table = printed_.back();
        for (auto& row : table.rows) {
            const QString time = row[static_cast<size_t>(timeColumn - 1)].toString();
            EXPECT_TRUE(QRegularExpression(u8("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d$")).match(time).hasMatch()) << time.toStdString();
            row[static_cast<size_t>(timeColumn - 1)] = u8("yyyy/mm/dd hh:nn");
        }
        return printtest::dump(table);
    }

    int workRows(const char* table) const
    {
        auto rs = swgene::gPrintDB->openRecordset(u8("SELECT COUNT(*) FROM ") + u8(table), dao::RecordsetType::Snapshot);
        return rs.field(0).toInt();
    }

    std::unique_ptr<printtest::PrintMeet> meet_;
    std::vector<report::RowTable> printed_;
};

} // namespace

TEST_F(SwimmerLists, MasterListRowsOfTheRange)
{
    openMeet();
    Form54& form = open(0);
    ui::ScriptedMessageBoxes boxes;
    press(&form, Qt::Key_F5);
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_EQ(printed_.size(), 1u);
    printtest::expectGolden(printedDump(15), "swimmer_master_list");
    EXPECT_EQ(workRows("選手マスター一覧"), 0) << "emptied after the print";
    // The range boxes choose the swimmers.
    form.Text1->setText(u8("5"));
    form.Text2->setText(u8("12"));
    press(&form, Qt::Key_F5);
    ASSERT_EQ(printed_.size(), 2u);
    ASSERT_EQ(printed_.back().rows.size(), 2u);
    EXPECT_EQ(printed_.back().rows[1][1].toString(), u8("   12"));
    // The list through its template.
    const QString text = printtest::pdfText(form.CrystalReport1.lastOutputFile());
    EXPECT_TRUE(text.contains(u8("選手マスター一覧")));
    EXPECT_TRUE(text.contains(u8("鈴木")));
    EXPECT_FALSE(text.contains(u8("山田")));
}

TEST_F(SwimmerLists, NothingInTheRangeOrANullSexPrintsNothing)
{
    openMeet(false, u8("INSERT INTO 選手マスター (選手番号, 性別, 主所属) VALUES (50, NULL, 1);"));
    Form54& form = open(0);
    const struct {
        const char* first;
        const char* last;
        const char* message;
        ui::MsgIcon icon;
    } cases[] = {
        {"100", "200", "印刷できるデータがありません", ui::MsgIcon::None},
        {"40", "50", "型が一致しません。", ui::MsgIcon::Critical},
    };
    for (const auto& c : cases) {
        form.Text1->setText(u8(c.first));
        form.Text2->setText(u8(c.last));
        ui::ScriptedMessageBoxes boxes;
        press(&form, Qt::Key_F5);
        ASSERT_EQ(boxes.shown().size(), 1u) << c.first;
        EXPECT_TRUE(boxes.shown()[0].text.contains(u8(c.message))) << c.first;
        EXPECT_EQ(boxes.shown()[0].icon, c.icon) << c.first;
        EXPECT_TRUE(printed_.empty()) << c.first;
        EXPECT_EQ(workRows("選手マスター一覧"), 0) << c.first;
        EXPECT_TRUE(form.Command5->isEnabled());
    }
}

TEST_F(SwimmerLists, RangeBoxesAreCheckedOnLeavingAndOnPrinting)
{
    openMeet();
    Form54& form = open(0);
    ui::ScriptedMessageBoxes boxes;
    form.Text1->setFocus();
    form.Text1->setText(u8("30000"));
    form.Combo1->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u8("印刷開始の登録No.を正しく入力して下さい"));
    EXPECT_TRUE(form.Text1->hasFocus());
    form.Text1->setText(QString());
    form.Combo1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form.Text1->text(), u8("1")) << "an empty start is 1";
    boxes.clear();
    form.Text1->setText(u8("9"));
    form.Text2->setText(u8("8"));
    press(&form, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u8("開始登録No.≦終了登録No.となるよう入力して下さい"));
    EXPECT_TRUE(printed_.empty());
}

// Twelve individual entries and a relay: ten cells, the relay left out; an entry time of
// none ends its cell in blanks; 主所属 4 shows the meet's affiliation 2.
TEST_F(SwimmerLists, EntryListLinesWithTenCells)
{
    QString entries = u8("INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加) VALUES "
                         "('リレー', ' 400m', 0, 3, 1, ' 4:00.00', 0), ('平泳ぎ', '  50m', 5, 7, 2, '99:99.99 ', 1), "
                         "('自由形', ' 100m', 0, 99, 1, ' 1:05.0#', 0)");
    const char* const strokes[] = {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ", "個人メドレー", "水球"};
    const char* const distances[] = {"  50m", " 100m"};
    for (const char* stroke : strokes)
        for (const char* distance : distances)
            entries += u8(", ('%1', '%2', 5, 3, 1, '   31.2# ', 0)").arg(u8(stroke), u8(distance));
    openMeet(true, entries + u8(";"));
    Form54& form = open(1);
    ui::ScriptedMessageBoxes boxes;
    press(&form, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u8("印刷しますか？"));
    ASSERT_EQ(printed_.size(), 1u);
    printtest::expectGolden(printedDump(16), "swimmer_entry_list");
    EXPECT_TRUE(printtest::pdfText(form.CrystalReport1.lastOutputFile()).contains(u8("（女子）")));
}

// A swimmer whose entries carry both sexes gets a line under each heading, whether or not
// another swimmer's line stands between them: the lines as the report reads them, the
// headings on the page.
TEST_F(SwimmerLists, EntriesOfBothSexesGetALineInEachGroup)
{
    openMeet(false, u8("INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加) VALUES "
                       "('自由形', '  50m', 0, 3, 1, '   31.20 ', 0), ('平泳ぎ', ' 100m', 0, 3, 2, ' 1:20.00 ', 0), "
                       "('背泳ぎ', ' 100m', 0, 12, 1, ' 1:10.00 ', 0);"));
    const struct {
        const char* last;
        QStringList lines; // running number, heading, swimmer number, first and second cell
    } cases[] = {
        {"3", {u8("1 （男子）     3 1    50   31.20 0"), u8("2 （女子）     3 3   100 1:20.00 0")}},
        {"12",
         {u8("1 （男子）     3 1    50   31.20 0"), u8("2 （男子）    12 2   100 1:10.00 0"),
          u8("3 （女子）     3 3   100 1:20.00 0")}},
    };
    Form54& form = open(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        form.Text3->setText(u8("3"));
        form.Text4->setText(u8(c.last));
        ui::ScriptedMessageBoxes boxes;
        press(&form, Qt::Key_F5);
        ASSERT_FALSE(printed_.empty());
        QStringList lines;
        for (const auto& row : printed_.back().rows)
            lines << QStringList{row[0].toString(), row[13].toString(), row[5].toString(), row[6].toString(),
                                 row[7].toString()}
                         .join(u' ');
        EXPECT_EQ(lines.join(u'|').toStdString(), c.lines.join(u'|').toStdString());
        const QString text = printtest::pdfText(form.CrystalReport1.lastOutputFile());
        EXPECT_TRUE(text.contains(u8("（男子）")) && text.contains(u8("（女子）"))) << text.toStdString();
    }
}

// Forty men run the entry list over three pages: every page begins under the sex heading and
// the column headings, the men's printed again on each page they continue on.
TEST_F(SwimmerLists, EveryPageOfTheEntryListBeginsUnderItsSexHeading)
{
    QStringList swimmers, entries;
    for (int n = 100; n < 140; ++n) {
        swimmers << u8("(%1, 1, '選手%1', 1)").arg(n);
        entries << u8("('自由形', ' 100m', 0, %1, 1, '   58.00', 0)").arg(n);
    }
    entries << u8("('自由形', ' 100m', 0, 7, 2, '   59.00', 0)");
    openMeet(false, u8("INSERT INTO 選手マスター (選手番号, 性別, 氏名, 主所属) VALUES ") + swimmers.join(u',') +
                        u8(";\nINSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加) VALUES ") +
                        entries.join(u',') + u8(";"));
    Form54& form = open(1);
    ui::ScriptedMessageBoxes boxes;
    press(&form, Qt::Key_F5);
    const QStringList pages = report::test::pdfPages(form.CrystalReport1.lastOutputFile());
    ASSERT_EQ(pages.size(), 4); // the men over three pages, the woman on a page of her own
    const auto read = report::test::expectRowsUnderHeadings(
        pages, QRegularExpression(u8("（(男|女)子）|氏名／カナ")), QRegularExpression(u8(R"(^\s*\d+\s+\S)")), false);
    ASSERT_EQ(read.size(), 4u);
    for (const auto& page : read)
        EXPECT_EQ(page.aboveFirstRow.size(), 2) << "the sex and the column headings above the first row";
    EXPECT_EQ(read[1].aboveFirstRow.value(0), u8("（男子）"));
    EXPECT_EQ(read.back().aboveFirstRow.value(0), u8("（女子）"));
}

// The longest name the register takes prints whole on both lists, and the affiliation beside
// it as long as its box takes.
TEST_F(SwimmerLists, TheLongestNameTheRegisterTakesPrintsWhole)
{
    openMeet(
        false,
        testsupport::longestNamesSql(u8("3")) +
            u8("INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加) "
               "VALUES ('自由形', ' 100m', 0, 3, 1, '   58.12', 0);"));
    for (const int kind : {0, 1}) { // the master list, the entry list
        SCOPED_TRACE(kind);
        Form54& form = open(kind);
        ui::ScriptedMessageBoxes boxes;
        press(&form, Qt::Key_F5);
        const QString text = printtest::pdfText(form.CrystalReport1.lastOutputFile());
        EXPECT_TRUE(text.contains(testsupport::kLongestName)) << text.toStdString();
        EXPECT_TRUE(text.contains(testsupport::kLongestAffiliation)) << text.toStdString();
    }
}

TEST_F(SwimmerLists, EntryListCancelKeepsTheLinesAndAnEmptyRangeSaysSo)
{
    openMeet(false, u8("INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム) VALUES "
                       "('自由形', ' 100m', 0, 3, 1, ' 1:05.00 '), ('リレー', ' 400m', 0, 12, 1, ' 4:00.00');"));
    Form54& form = open(1);
    ui::ScriptedMessageBoxes boxes;
    boxes.push(ui::MsgAnswer::Cancel);
    press(&form, Qt::Key_F5);
    EXPECT_TRUE(printed_.empty());
    EXPECT_EQ(workRows("エントリー一覧"), 1) << "kept until the next run";
    boxes.clear();
    form.Text3->setText(u8("10"));
    form.Text4->setText(u8("20"));
    press(&form, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u8("印刷できるデータがありません"));
    EXPECT_EQ(workRows("エントリー一覧"), 0);
    EXPECT_TRUE(printed_.empty());
}

TEST_F(SwimmerLists, SearchOrderListIsHandedToTheSwimmerSearch)
{
    openMeet();
    swimmers::registerScreens(); // the search opens through the screen table
    Form54& form = open(2);
    EXPECT_FALSE(form.Text1->isEnabled());
    EXPECT_FALSE(form.Text4->isEnabled());
    form.Combo1->setCurrentIndex(1);
    press(&form, Qt::Key_F5);
    auto* search = ui::forms::findLoaded<swimmers::Form52>();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    EXPECT_EQ(search->Combo3->currentIndex(), 1);
    EXPECT_TRUE(printed_.empty());
}

// The work table is written many rows to a statement: every swimmer arrives once, in order,
// across the statements' boundaries.
TEST_F(SwimmerLists, MasterListOfManySwimmersKeepsEveryRowInOrder)
{
    QString more = u8("INSERT INTO 選手マスター (選手番号, 性別, 氏名, 主所属) VALUES (1000, 1, '選手1000', 1)");
    for (int n = 1001; n < 1205; ++n)
        more += u8(", (%1, %2, '選手%1', 1)").arg(n).arg(n % 2 + 1);
    openMeet(false, more + u8(";"));
    Form54& form = open(0);
    form.Text1->setText(u8("1000"));
    ui::ScriptedMessageBoxes boxes;
    press(&form, Qt::Key_F5);
    ASSERT_EQ(printed_.size(), 1u);
    const auto& rows = printed_.back().rows;
    ASSERT_EQ(rows.size(), 205u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][0].toInt(), static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i][2].toString(), u8("選手%1").arg(1000 + i)) << i;
    }
}
