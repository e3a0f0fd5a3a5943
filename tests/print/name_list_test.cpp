/*
 * Tests the printed name lists of affiliations (Form17) and of organisations or member bodies
 * (Form18). Each design turns a record into a fixed-width list line and later finds the record's
 * number in that line again; printing relies on this, since the chosen lines are looked up anew in
 * the database. The tests open a meet, move entries to the print list, sometimes change the data
 * in between, and then print. Results are read from the recorded drawing operations, by page,
 * position and text, and from the scripted message boxes. An answer to a question has to be queued
 * before the print that asks it.
 */
#include "print/name_list.h"
#include "print/name_list_screen.h"

#include "drawn_pages.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace print {
namespace {

using test::DrawnText;

QString u8(const char* s) { return QString::fromUtf8(s); }

// Asked when a chosen entry no longer matches the database. The text is compared whole, so its \r
// line breaks count too.
const QString kStaleQuestion = u8("ネットワーク上のどこかで、このデータを変更されている可能性があります。\r"
                                  "もし最新の情報を再表示するには、団体名一覧印刷の画面を\r"
                                  "一旦終了し再度画面を表示させてください。\rこのまま印刷しますか？");

// An affiliation line is number (4), name (16) and reading (16) with two blanks between, or
// reading, name and number in reading order. Widths are bytes, with two for a full-width
// character: 東京スイミング takes 14 and gets two blanks. Longer texts are cut, so 長い名前のクラブです loses its
// last two characters. The organisation line keeps its long name whole and shows no reading.
TEST(NameListLines, EachDesignFormatsItsLineAndFindsItsNumberAgain)
{
    struct Case {
        NameListDesign design;
        NameRow row;
        const char* line;
    } cases[] = {
        {affiliationDesign(false), {7, u8("東京スイミング"), u8("ﾄｳｷｮｳ")}, "   7  東京スイミング    ﾄｳｷｮｳ           "},
        {affiliationDesign(true), {7, u8("東京スイミング"), u8("ﾄｳｷｮｳ")}, "ﾄｳｷｮｳ             東京スイミング       7"},
        {affiliationDesign(false), {9999, QString(), QString()}, "9999                                    "},
        {affiliationDesign(true), {12, u8("長い名前のクラブです"), u8("ﾅｶﾞｲﾅﾏｴﾉｸﾗﾌﾞﾃﾞｽﾖﾈ")},
         "ﾅｶﾞｲﾅﾏｴﾉｸﾗﾌﾞﾃﾞｽﾖ  長い名前のクラブ    12"},
        {organisationDesign(false), {5, u8("水連"), u8("ｽｲﾚﾝ")}, "  5  水連        "},
        {organisationDesign(true), {123, u8("とても長い団体名です"), QString()}, "123  とても長い団体名です "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nameListLine(c.design, c.row).toStdString(), std::string(c.line));
        // The number has to come back from either end of the line, even when name and reading are
        // empty or cut.
        EXPECT_EQ(nameLineNumber(c.design, QString::fromUtf8(c.line)), c.row.number) << c.line;
    }
}

// A meet with `count` affiliations numbered from 1, readings in the order of their numbers.
QString affiliationsSql(int count)
{
    QString sql;
    // The reading carries the number with four digits, so that text order equals number order;
    // without the zeros ｸﾗﾌﾞ10 would sort before ｸﾗﾌﾞ2.
    for (int i = 1; i <= count; ++i)
        sql += u8("INSERT INTO 所属 (所属番号, 所属名, ヨミガナ) VALUES (%1, 'クラブ%1', 'ｸﾗﾌﾞ%2');\n")
                   .arg(i)
                   .arg(i, 4, 10, QLatin1Char('0'));
    return sql;
}

class NameListPrinting : public test::DrawnPages {
protected:
    // The lines of a list from top to bottom, so that one comparison covers their count, order and
    // text.
    static QStringList items(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

};

TEST_F(NameListPrinting, AHundredTwentyAffiliationsFillOnePageAndTheNextStartsAnother)
{
    // 120 is the last count that fits on one page and 121 the first that does not.
    for (int count : {120, 121}) {
        open(affiliationsSql(count));
        recording_->clear();
        Form17& form = ui::forms::instance<Form17>();
        form.allRight();
        form.Command5_Click();
        EXPECT_EQ(recording_->pageCount(), count == 120 ? 1 : 2) << count;
        EXPECT_TRUE(drew(1, {24, 33, u8("   1")}));
        EXPECT_TRUE(drew(1, {24, 269, u8("  60")}));
        EXPECT_TRUE(drew(1, {112, 33, u8("  61")}));
        EXPECT_TRUE(drew(1, {125, 269, u8("クラブ120       ")}));
        EXPECT_TRUE(drew(1, {172, 17, u8("Page    1")}));
        if (count == 121) {
            EXPECT_TRUE(drew(2, {24, 33, u8(" 121")}));
            EXPECT_TRUE(drew(2, {172, 17, u8("Page    2")}));
            // The column headings are drawn again on the second page, not only the page number.
            EXPECT_TRUE(drew(2, {26, 26, u8("No")}));
            EXPECT_FALSE(drew(2, {24, 37, u8(" 122")}));
        }
        EXPECT_TRUE(has(printer::DrawOp::Kind::EndDoc));
        EXPECT_TRUE(boxes_.shown().empty());
        // Unloaded so that the next pass gets a form that reads its own meet instead of the lists
        // of this one.
        form.unload();
    }
}

TEST_F(NameListPrinting, AnAffiliationDeletedMeanwhileLeavesItsRowEmptyAndAsks)
{
    // The same change is printed twice, once for each answer to the question.
    for (ui::MsgAnswer answer : {ui::MsgAnswer::Cancel, ui::MsgAnswer::Ok}) {
        open(affiliationsSql(3));
        recording_->clear();
        boxes_.clear();
        Form17& form = ui::forms::instance<Form17>();
        form.allRight();
        // Changed only after the entries were chosen, so the print list still holds lines for a
        // deleted and a renamed affiliation.
        ASSERT_TRUE(meet_->database().exec(u8("DELETE FROM 所属 WHERE 所属番号 = 2;"
                                              "UPDATE 所属 SET 所属名 = '新名' WHERE 所属番号 = 3;")));
        boxes_.push(answer);
        form.Command5_Click();
        ASSERT_EQ(boxes_.shown().size(), 1u);
        EXPECT_EQ(boxes_.shown()[0].text, kStaleQuestion);
        EXPECT_EQ(boxes_.shown()[0].buttons, ui::MsgButtons::OkCancel);
        if (answer == ui::MsgAnswer::Cancel) {
            // Cancel has to abort the document that was already begun; ending it would send the
            // page out.
            EXPECT_TRUE(has(printer::DrawOp::Kind::AbortDoc));
            EXPECT_FALSE(has(printer::DrawOp::Kind::EndDoc));
        } else {
            EXPECT_TRUE(has(printer::DrawOp::Kind::EndDoc));
            EXPECT_TRUE(drew(1, {24, 33, u8("   1")}));
            // The second row, at 33 + 4 = 37, stays empty rather than being closed up by the entry
            // after it.
            EXPECT_FALSE(drew(1, {24, 37, u8("   2")}));
            EXPECT_TRUE(drew(1, {24, 41, u8("   3")})); // keeps its row
            // The name comes from the database at print time, not from the chosen line, so the new
            // name appears.
            EXPECT_TRUE(drew(1, {37, 41, u8("新名            ")}));
        }
        EXPECT_TRUE(form.Command5->isEnabled());
        form.unload();
    }
}

TEST_F(NameListPrinting, InReadingOrderEachLinePrintsTheAffiliationOfItsNumber)
{
    // 甲 and 乙 share a reading, which puts the name in charge of their order. The reading of 丙 has
    // 18 characters and is cut to 16 in its line.
    open(u8("INSERT INTO 所属 (所属番号, 所属名, ヨミガナ) VALUES"
            " (1, '甲', 'ｵﾅｼﾞﾖﾐ'), (2, '乙', 'ｵﾅｼﾞﾖﾐ'), (3, '丙', 'ﾅｶﾞｲﾖﾐｶﾞﾅﾉｸﾗﾌﾞﾃﾞｽﾖ'), (4, '丁', 'ｶﾜﾙ');"));
    Form17& form = ui::forms::instance<Form17>();
    form.Option1[1]->click();
    form.allRight();
    // In this order the reading is part of what identifies a line, so a changed reading makes the
    // entry stale although its number still exists.
    ASSERT_TRUE(meet_->database().exec(u8("UPDATE 所属 SET ヨミガナ = 'ｶﾜｯﾀ' WHERE 所属番号 = 4;")));
    boxes_.push(ui::MsgAnswer::Ok);
    form.Command5_Click();
    // Lines in reading order, then by name: 乙, 甲, 丁, 丙; each name padded to 16 bytes.
    const auto name = [](const char* s) { return u8(s).leftJustified(15); };
    // One kanji takes two of the 16 bytes, so 14 blanks follow and the text is 15 characters long.
    EXPECT_TRUE(drew(1, {61, 33, name("乙")}));
    EXPECT_TRUE(drew(1, {61, 37, name("甲")}));
    EXPECT_FALSE(drew(1, {61, 41, name("丁")})); // its reading changed
    // Still found although its line holds only the cut reading: the comparison must not take a
    // shortened reading for a changed one.
    EXPECT_TRUE(drew(1, {61, 45, name("丙")}));
    EXPECT_TRUE(drew(1, {97, 45, u8("   3")}));
    EXPECT_EQ(boxes_.shown().size(), 1u);
    EXPECT_TRUE(drew(1, {120, 16, u8("（ヨミガナ順）")}));
}

TEST_F(NameListPrinting, SwitchingTheOrderEmptiesThePrintListAndAnEmptyOneIsRefused)
{
    open(affiliationsSql(2));
    Form17& form = ui::forms::instance<Form17>();
    form.List1->item(0)->setSelected(true);
    form.moveRight();
    // Only the selected entry went over; the other one stays on the left.
    EXPECT_EQ(items(form.List2), QStringList{u8("   1  クラブ1           ｸﾗﾌﾞ0001        ")});
    // Lines of the two orders are laid out differently, so chosen lines cannot be carried over:
    // the left list is refilled and the print list emptied.
    form.Option1[1]->click();
    EXPECT_EQ(items(form.List1), (QStringList{u8("ｸﾗﾌﾞ0001          クラブ1              1"),
                                              u8("ｸﾗﾌﾞ0002          クラブ2              2")}));
    EXPECT_EQ(form.List2->count(), 0);
    form.Command5_Click();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, u8("印刷項目が選択されていません。"));
    // The refusal comes before any drawing, so no document is even begun.
    EXPECT_TRUE(recording_->ops().empty());
}

// The chosen list stands left, the print list right: each arrow points where its entries go.
TEST_F(NameListPrinting, EachArrowPointsTowardsTheListItsEntriesGoTo)
{
    open(affiliationsSql(3));
    Form17& form = ui::forms::instance<Form17>();
    form.show();
    // The arrows only make sense while the list of available entries stands to the left of the
    // print list, so the layout is checked first.
    ASSERT_LT(form.List1->geometry().right(), form.List2->x());
    // Finds a button by its caption alone, so the test checks what the operator sees and not which
    // member is wired to it.
    const auto arrow = [&](const char* caption) -> QPushButton* {
        for (QPushButton* button : form.findChildren<QPushButton*>())
            if (button->text() == u8(caption))
                return button;
        return nullptr;
    };
    // Item views receive mouse events on their viewport, and visualItemRect() is given in the
    // viewport's coordinates, so the click has to go there.
    const auto clickFirst = [](QListWidget* list) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    };
    // Each step starts from the state the previous one left: 3/0 becomes 2/1, 0/3, 1/2 and 3/0
    // again. The double arrows need no selection.
    const struct {
        const char* caption;
        QListWidget* pick; // the list whose first entry is clicked first, or none
        int left, right;   // entries in each list afterwards
    } steps[] = {{"▶", form.List1, 2, 1}, {"▶▶", nullptr, 0, 3}, {"◀", form.List2, 1, 2}, {"◀◀", nullptr, 3, 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.caption);
        QPushButton* button = arrow(step.caption);
        ASSERT_NE(button, nullptr);
        if (step.pick != nullptr)
            clickFirst(step.pick);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(form.List1->count(), step.left);
        EXPECT_EQ(form.List2->count(), step.right);
    }
}

TEST_F(NameListPrinting, OrganisationListOpensOnTheSourceTheSettingChooses)
{
    // Only setting 2 opens on the member bodies; other values, and a setting that is NULL, open on
    // the organisations.
    struct Case {
        const char* setting;
        bool memberBodies;
    } cases[] = {{"2", true}, {"1", false}, {"3", false}, {"NULL", false}};
    for (const auto& c : cases) {
        open(u8("UPDATE 大会設定 SET 団体名 = %1;"
                "INSERT INTO 団体 (団体番号, 団体名, カナ) VALUES (1, '登録の団体', 'ﾄｳﾛｸ');"
                "INSERT INTO 加盟団体 (加盟団体番号, 加盟団体名称) VALUES (45, '加盟の団体');")
                 .arg(QString::fromLatin1(c.setting)));
        Form18& form = ui::forms::instance<Form18>();
        EXPECT_EQ(form.Option1[1]->isChecked(), c.memberBodies) << c.setting;
        EXPECT_EQ(items(form.List1), QStringList{c.memberBodies ? u8(" 45  加盟の団体  ") : u8("  1  登録の団体  ")});
        form.unload();
    }
}

TEST_F(NameListPrinting, MemberBodiesPrintFurtherRightWithoutAReading)
{
    open(u8("INSERT INTO 団体 (団体番号, 団体名, カナ) VALUES (1, '非常に長い団体の名前', 'ﾋｼﾞｮｳ');"
            "INSERT INTO 加盟団体 (加盟団体番号, 加盟団体名称) VALUES (45, '加盟の団体');"));
    Form18& form = ui::forms::instance<Form18>();
    // Unlike Form17, this screen stays silent when nothing is chosen.
    form.Command5_Click(); // nothing chosen: nothing printed, nothing asked
    EXPECT_TRUE(recording_->ops().empty() || !has(printer::DrawOp::Kind::Text));
    EXPECT_TRUE(boxes_.shown().empty());

    form.allRight();
    form.Command5_Click();
    EXPECT_TRUE(drew(1, {30, 34, u8("  1")}));
    EXPECT_TRUE(drew(1, {45, 34, u8("非常に長い団体の名前")}));
    EXPECT_TRUE(drew(1, {70, 34, u8("ﾋｼﾞｮｳ")}));
    EXPECT_TRUE(drew(1, {70, 27, u8("カナ")}));
    EXPECT_TRUE(drew(1, {180, 21, u8("1")}));

    // Without clearing, the カナ heading of the first print would still be on record and the last
    // check below would fail.
    recording_->clear();
    form.Option1[1]->click();
    // Switching the source gives a new list, so the entries have to be chosen again before
    // printing.
    form.allRight();
    form.Command5_Click();
    EXPECT_TRUE(drew(1, {40, 34, u8(" 45")}));
    EXPECT_TRUE(drew(1, {60, 34, u8("加盟の団体")}));
    EXPECT_TRUE(drew(1, {128, 27, u8("No.")}));
    EXPECT_FALSE(drew(1, {70, 27, u8("カナ")}));
}

TEST_F(NameListPrinting, AFailedReadReportsItAndLeavesNoDocumentOpen)
{
    open(affiliationsSql(2));
    Form17& form = ui::forms::instance<Form17>();
    form.allRight();
    // Dropped after the lists were filled, so opening succeeds and it is the print's own reading
    // that fails.
    ASSERT_TRUE(meet_->database().exec(u8("DROP TABLE 所属;")));
    form.Command5_Click();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    // Neither a finished document nor a single text may remain from the failed print.
    EXPECT_FALSE(has(printer::DrawOp::Kind::EndDoc));
    EXPECT_FALSE(has(printer::DrawOp::Kind::Text));
    // The button has to come back on the failure path too, or the operator could not try again.
    EXPECT_TRUE(form.Command5->isEnabled());
}

} // namespace
} // namespace print
