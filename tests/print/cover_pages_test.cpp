/*
 * Checks the cover sheets from the date arithmetic up to the screen. The plain tests call
 * coverPeriod and coverRange directly. The fixture opens a two-day meet built by meetSql, prints
 * it to a recording surface and reads the drawn operations back. The last tests drive Form79
 * itself, once without a period and once through to a PDF. The fixture fills its CoverRun by hand,
 * so the names and dates there have to agree with the ones meetSql stores.
 */
#include "print/cover_days.h"
#include "print/cover_run.h"
#include "print/form79.h"

#include "printing_meet.h"

#include "platform/printer/painter_surface.h"
#include "platform/printer/recording_surface.h"
#include "platform/printer/system_printer.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "setup/form4.h"
#include "setup/setup_screens.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace print {
namespace {

using test::PrintingMeet;

TEST(CoverDays, PeriodCountsItsDaysUpToAYear)
{
    // Both end dates count, so 1 to 3 May is 3 days.
    EXPECT_EQ(coverPeriod(QStringLiteral("2026/05/01"), QStringLiteral("2026/05/03")).days, 3);
    // These two years span 730 days; the count stops at 365.
    EXPECT_EQ(coverPeriod(QStringLiteral("2026/01/01"), QStringLiteral("2027/12/31")).days, 365);
    // An end before the start gives 0, not a negative count, and so does a missing end.
    EXPECT_EQ(coverPeriod(QStringLiteral("2026/05/03"), QStringLiteral("2026/05/01")).days, 0);
    EXPECT_EQ(coverPeriod(QStringLiteral("2026/05/01"), QString()).days, 0);
    EXPECT_FALSE(periodSet(QStringLiteral("2026/05/01"), QString()));
    EXPECT_FALSE(periodSet(QVariant(), QStringLiteral("2026/05/01")));
}

TEST(CoverDays, RangeChecksOfTheTwoBoxes)
{
    // An empty box, a zero or a negative number falls back to the end of the period on its own
    // side, so " 0" and " 0" with 2 days give 1 to 2. A number beyond the period and a reversed
    // pair such as 3 to 2 get different messages, and a period of 0 days gets the same one as the
    // reversed pair.
    struct Case {
        const char* first;
        const char* last;
        int days;
        int from, to;        // the days printed, when printed
        const char* refusal; // else the message
    } cases[] = {
        {"", "", 3, 1, 3, nullptr},      {"2", "", 3, 2, 3, nullptr},
        {"", "2", 3, 1, 2, nullptr},     {" 0", " 0", 2, 1, 2, nullptr},
        {"-1", "", 2, 1, 2, nullptr},    {"4", "", 3, 0, 0, "開催日数の範囲を超えています。"},
        {"", "4", 3, 0, 0, "開催日数の範囲を超えています。"},
        {"3", "2", 3, 0, 0, "範囲を確認してください。"},
        {"", "", 0, 0, 0, "範囲を確認してください。"},
    };
    for (const auto& c : cases) {
        const auto range = coverRange(QString::fromUtf8(c.first), QString::fromUtf8(c.last), c.days);
        if (c.refusal) {
            // The assertion has to stop the test here, because std::get on the alternative that is
            // not held throws.
            ASSERT_TRUE(std::holds_alternative<QString>(range)) << c.first << "~" << c.last;
            EXPECT_EQ(std::get<QString>(range).toStdString(), std::string(c.refusal));
        } else {
            ASSERT_TRUE(std::holds_alternative<CoverRange>(range)) << c.first << "~" << c.last;
            EXPECT_EQ(std::get<CoverRange>(range).first, c.from);
            EXPECT_EQ(std::get<CoverRange>(range).last, c.to);
        }
    }
}

// A two-day meet; day 1 has the events the test adds and four pool readings.
QString meetSql(int eventsOnDayOne)
{
    // The 08:00 reading is inserted last although it is the earliest, so insertion order cannot
    // pass for time order. Day 2 carries the awkward rows: a NULL humidity, and event 901 in class
    // 7, which has no row in the class table.
    QString sql = QStringLiteral(R"SQL(
UPDATE 大会設定 SET 大会名1 = '第1回 春季大会', 大会名2 = '水泳競技', 開催地 = '東京辰巳', 始期間 = '2026/05/01',
  終期間 = '2026/05/02', クラス分け = 1;
INSERT INTO クラス (番号, クラス名称) VALUES (1, '一般');
INSERT INTO プールコンディション (日付, 時刻, 天気, 室温, 水温, 湿度) VALUES
 ('2026/05/01', '09:00', '晴れ', 28.5, 27, 60), ('2026/05/01', '12:00', '曇り', 30, 27.5, 65.5),
 ('2026/05/01', '15:00', '雨', 29, 28, 70), ('2026/05/01', '08:00', '晴れ', 27, 26, 55),
 ('2026/05/02', '09:00', '晴れ', 28, 27, NULL);
INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号, 日付) VALUES
 (900, 3, 'リレー', ' 400m', 'タイム決勝', 2, 1, '2026/05/02'),
 (901, 1, '自由形', '  50m', '予選', 1, 7, '2026/05/02');
)SQL");
    // Numbers run from 1 and the sex alternates, 2 for event 1 and 1 for event 2. They stay clear
    // of 900 and 901 as long as fewer than 900 events are asked for.
    for (int i = 1; i <= eventsOnDayOne; ++i)
        sql += QStringLiteral("INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号, 日付) VALUES "
                              "(%1, %2, '自由形', ' 100m', '予選', 3, 1, '2026/05/01');\n")
                   .arg(i)
                   .arg(i % 2 + 1);
    return sql;
}

class CoverPrinting : public testing::Test {
protected:
    void print(int eventsOnDayOne, int first, int last)
    {
        // Assigning the result of make_unique alone would build the new meet while the old one is
        // still alive.
        meet_.reset(); // one open meet at a time
        meet_ = std::make_unique<PrintingMeet>(meetSql(eventsOnDayOne));
        printer::Printer prt(recording_);
        CoverRun run;
        run.meet = {QStringLiteral("第1回 春季大会"), QStringLiteral("水泳競技"), QStringLiteral("東京辰巳")};
        run.period = coverPeriod(QStringLiteral("2026/05/01"), QStringLiteral("2026/05/02"));
        run.classUse = true;
        run.title = QStringLiteral("表紙印刷 （ KDW版 ）");
        // A failed assertion only leaves this helper; the calling test carries on with whatever
        // was recorded.
        ASSERT_TRUE(printCovers(prt, run, {first, last}));
    }
    // Texts in drawing order. Callers use QStringList::contains, which compares whole entries, so
    // the padding inside a text counts: " 41" needs its leading blank.
    QStringList texts(int page) const
    {
        QStringList out;
        for (const auto& op : recording_->page(page))
            if (op.kind == printer::DrawOp::Kind::Text)
                out << op.text;
        return out;
    }
    std::unique_ptr<PrintingMeet> meet_;
    std::shared_ptr<printer::RecordingSurface> recording_ = std::make_shared<printer::RecordingSurface>();
    ui::ScriptedMessageBoxes boxes_;
};

TEST_F(CoverPrinting, FortyEventsFillAPageAndTheFortyFirstStartsAnother)
{
    // A page takes 40 events, and a day with none still gets its one page.
    struct Case {
        int events, pages;
    } cases[] = {{0, 1}, {40, 1}, {41, 2}};
    for (const auto& c : cases) {
        // The recording is shared by the three prints, so it is emptied to make the page count
        // belong to one of them.
        recording_->clear();
        print(c.events, 1, 1);
        EXPECT_EQ(recording_->pageCount(), c.pages) << c.events << " events";
        if (c.pages == 2) {
            EXPECT_TRUE(texts(2).contains(QStringLiteral(" 41")));
            EXPECT_TRUE(texts(2).contains(QStringLiteral("zu競技"))); // the full heading again
        }
    }
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(CoverPrinting, TheNewestThreeReadingsOfTheDay)
{
    print(0, 1, 1);
    const QStringList t = texts(1);
    EXPECT_TRUE(t.contains(QStringLiteral("15:00現在")));
    EXPECT_TRUE(t.contains(QStringLiteral("12:00現在")));
    EXPECT_TRUE(t.contains(QStringLiteral("09:00現在")));
    EXPECT_FALSE(t.contains(QStringLiteral("08:00現在")));
    EXPECT_TRUE(t.contains(QStringLiteral("湿度   65.5％")));
    // The water temperature is stored as the whole number 27 and is expected with one decimal.
    EXPECT_TRUE(t.contains(QStringLiteral("水温  27.0℃")));
}

TEST_F(CoverPrinting, DayTwoMatchesItsGolden)
{
    print(0, 2, 2);
    ASSERT_EQ(recording_->pageCount(), 1);
    QString dump;
    for (const auto& op : recording_->page(1)) {
        // Twips to whole millimetres, 1440 / 25.4 = 56.6929 to one, so 1134 twips read as 20.
        // Rounding keeps differences of a few twips from changing most golden lines.
        const auto mm = [](QPointF p) { return QStringLiteral("%1,%2").arg(qRound(p.x() / 56.6929)).arg(qRound(p.y() / 56.6929)); };
        if (op.kind == printer::DrawOp::Kind::Text)
            dump += QStringLiteral("T %1 %2pt [%3]\n").arg(mm(op.from)).arg(op.font.size).arg(op.text);
        else if (op.kind == printer::DrawOp::Kind::Line || op.kind == printer::DrawOp::Kind::Box)
            dump += QStringLiteral("%1 %2 %3\n").arg(op.kind == printer::DrawOp::Kind::Box ? QStringLiteral("B") : QStringLiteral("L")).arg(mm(op.from), mm(op.to));
    }
    test::expectGolden(dump, QStringLiteral("cover_day_two"));
}

TEST(CoverScreen, MissingPeriodOffersTheMeetNameScreenAndCancelCloses)
{
    PrintingMeet meet(QStringLiteral("UPDATE 大会設定 SET 始期間 = NULL"));
    setup::registerScreens(); // the meet names open through the screen table
    struct Case {
        ui::MsgAnswer answer;
        bool stays;
        bool meetNames;
    } cases[] = {{ui::MsgAnswer::Yes, true, true}, {ui::MsgAnswer::No, true, false}, {ui::MsgAnswer::Cancel, false, false}};
    for (const auto& c : cases) {
        ui::ScriptedMessageBoxes boxes;
        // The answer is queued before the form exists, because the question comes up while Form79
        // is being constructed.
        boxes.push(c.answer);
        Form79 form;
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("開催期間が設定されていないため、印刷を行なえません。今設定しますか?"));
        EXPECT_EQ(form.loadedOk(), c.stays);
        EXPECT_EQ(ui::forms::findLoaded<setup::Form4>() != nullptr, c.meetNames);
        EXPECT_EQ(form.dayCount(), 0);
        if (auto* names = ui::forms::findLoaded<setup::Form4>()) {
            swgene::gForm4MenuFlg = true; // no meet-settings screen after it
            // Form4 must be gone before the next case, which expects findLoaded to return null.
            names->unload();
        }
    }
}

TEST(CoverScreen, PrintsTheDaysOfTheBoxesAsPdf)
{
    PrintingMeet meet(meetSql(2));
    ui::ScriptedMessageBoxes boxes;
    Form79 form;
    ASSERT_EQ(form.dayCount(), 2);
    // The period has 2 days, so day 3 is refused with a message and no PDF is expected from this
    // F5.
    form.Text1[0]->setText(QStringLiteral("3"));
    QTest::keyClick(&form, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("開催日数の範囲を超えています。"));
    // A letter leaves the box empty, and an empty box means the whole period, so the next F5
    // prints both days.
    form.Text1[0]->setText(QStringLiteral("x"));
    EXPECT_EQ(form.Text1[0]->text(), QString());
    QTest::keyClick(&form, Qt::Key_F5);
    ASSERT_EQ(meet.pdfFiles().size(), 1);
    const QString text = test::pdfText(meet.pdfFolder() + u'/' + meet.pdfFiles().front());
    // The extracted text separates pages with form feeds; skipping empty parts drops the piece
    // after a trailing one.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("第 +1日目")))) << text.toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("2026年05月02日")));
    // Event 900 has sex 3, which prints as mixed.
    EXPECT_TRUE(pages[1].contains(QStringLiteral("混合")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("901"))); // its class does not exist
}

} // namespace
} // namespace print
