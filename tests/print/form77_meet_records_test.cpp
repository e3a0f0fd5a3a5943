// The list of records set at the meet: which marked results print and how their work rows
// read (seats by round, splits only in relays and the 1500 m, reserve seats and lanes
// beyond the round never), and the screen's print with its refusals.

#include "print/form77.h"
#include "print/meet_record_rows.h"

#include "gui_app.h"
#include "longest_texts.h"
#include "meet_fixture.h"
#include "pdf_text.h"
#include "platform/ui/message_box.h"
#include "print_work_db.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace print;

namespace {

// Flattens a work row to "column=value" pairs joined by "|". A column the row does not carry is
// absent from the text, so the comparison also catches a column filled by mistake.
QString rowText(const reports::WorkRow& row)
{
    QStringList parts;
    for (const auto& [column, value] : row)
        parts << QString::number(column) + u'=' + value.toString();
    return parts.join(u'|');
}

class MeetRecords : public ::testing::Test {
protected:
    // The members below are already built when this body runs; the application only has to exist
    // before a test creates its form.
    MeetRecords() { guiApp(); }

    // The texts of the message boxes shown so far, in order, so one comparison checks both their
    // number and their wording.
    QStringList shown() const
    {
        QStringList texts;
        for (const auto& request : boxes.shown())
            texts << request.text;
        return texts;
    }

    // Each result stands for one case. Heats use eight lanes and finals six, so lane 9 of event 1
    // and lane 7 of event 2 fall outside. In the relay 選手番号 holds a team number: team 2 and
    // lead-off 99 are not registered. The mark of event 4 is nothing but blanks and counts as no
    // mark.
    testsupport::MeetDatabase meet{QStringLiteral(R"(
UPDATE 大会設定 SET 大会名1 = '第1回"春"大会', 大会名印刷 = 1, 使用水路予選 = 8, 使用水路タイム決勝 = 8, 使用水路決勝 = 6,
  選手使用所属 = 2, 印刷用競技番号 = 0;
INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES
  (1, 101, 1, '自由形', ' 100m', '予選', 3, 0),
  (2, 102, 2, 'リレー', ' 400m', '決勝', 1, 0),
  (3, 103, 1, '自由形', '1500m', 'タイム決勝', 1, 0),
  (4, 104, 1, '平泳ぎ', ' 100m', '決勝', 1, 0);
INSERT INTO 選手マスター (選手番号, 氏名, 主所属, 所属名称1, 所属名称2, 学校, 学年) VALUES
  (1, '山田　太郎', 1, '東京ＳＣ', '', '中学', 2),
  (2, '佐藤　次郎', 4, '大阪ＳＣ', '浪速クラブ', '', 0),
  (3, '鈴木　三郎', 1, '横浜ＳＣ', '', '', 0),
  (4, '高橋　四郎', 1, '名古屋ＳＣ', '', '', 0);
INSERT INTO チームマスター (チーム番号, チーム名, 学校) VALUES (1, '東京ＳＣ　Ａ', '高校');
INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, 第1泳者, 事由入力ステータス, ゴール, 中間記録, 新記録印刷マーク, 中間新記録マーク) VALUES
  (1, 3, 5, 1, NULL, 0, '   58.12 ', NULL, 'GR', NULL),
  (1, 1, 2, 2, NULL, 0, '   58.0- ', NULL, 'GR        JR', NULL),
  (1, 2, 4, 4, NULL, 4, '   57.90 ', NULL, 'GR', NULL),
  (1, 1, 3, 3, NULL, 0, '   59.00 ', '   28.00 ', NULL, 'NR'),
  (1, 1, 50, 3, NULL, 0, '   57.00 ', NULL, 'GR', NULL),
  (1, 2, 9, 3, NULL, 0, '   57.50 ', NULL, 'GR', NULL),
  (1, 2, 6, 3, NULL, 0, '         ', NULL, 'GR', NULL),
  (2, 1, 4, 1, 1, 0, ' 3:50.00 ', '   55.10 ', NULL, 'NR'),
  (2, 1, 6, 2, 99, 0, ' 3:49.00 ', '   56.00 ', 'GR', NULL),
  (2, 1, 7, 1, 1, 0, ' 3:40.00 ', NULL, 'GR', NULL),
  (3, 1, 5, 2, NULL, 0, '16:00.00 ', ' 8:30.00 ', NULL, 'JR'),
  (3, 1, 4, 1, NULL, 0, '99:99.99 ', ' 8:20.00 ', NULL, 'GR'),
  (4, 1, 4, 1, NULL, 0, ' 1:05.00 ', NULL, '                              ', NULL);
)")};
    // Opened from the file made above, so it has to follow meet; destruction in reverse order
    // closes the meet before its file goes.
    testsupport::OpenedMeet opened{meet.path()};
    PrintWorkDb work;
    ui::ScriptedMessageBoxes boxes;
};

} // namespace

// Within an event the status decides first and the goal time second. That is why 57.90 with status
// 4 follows 58.12, although it is the fastest time printed for event 1.
TEST_F(MeetRecords, MarkedResultsGiveRowsInStatusAndGoalOrder)
{
    const auto programme = meetrecords::readProgramme();
    ASSERT_EQ(programme.size(), 4u);
    QStringList rows;
    // The rows of the four events are strung together, so an event without marked results, such as
    // event 4, simply adds none.
    for (const auto& event : programme)
        for (const auto& row : meetrecords::eventRows(event, false))
            rows << rowText(row);
    // An unknown lead-off swimmer still prints the brackets, with 16 blanks between them.
    const QString blank16(16, u' ');
    // Sex, distance, stroke and round (columns 2 to 5) stand only in the first row of an event.
    // Results without a split use columns 7 to 13, relays and the 1500 m columns 15 to 24. A mark
    // text is split after ten characters, so 'GR        JR' fills columns 12 and 13. The "-"
    // behind 58.0 prints as "･".
    const QStringList expected{
        // 100 m heats: heat/lane seats; the split mark alone, the reserve seat, lane 9 and the
        // row without a goal print nothing; the open swimmer (status 4) comes last.
        u"1=1|2=男子|3=100m|4=自由形|5=予選|7= 1/ 2|8=佐藤　次郎|9=浪速クラブ      |11=   58.0･ |12=GR        |13=JR        "_qs,
        u"1=1|7= 3/ 5|8=山田　太郎|9=東京ＳＣ        |10=中 2|11=   58.12 |12=GR        "_qs,
        u"1=1|7= 2/ 4|8=高橋　四郎|9=名古屋ＳＣ      |11=   57.90 |12=GR        "_qs,
        // Relay final over six lanes: an unknown team and lead-off, then a split record.
        u"1=2|2=女子|3=400m|4=リレー|5=決勝|15=   6|17=（"_qs + blank16 + u"）|19=   56.00 |23= 3:49.00 |24=GR        "_qs,
        u"1=2|15=   4|16=東京ＳＣ　Ａ                  |17=（山田　太郎      ）|18=高校|19=   55.10 |20=NR        |23= 3:50.00 "_qs,
        // 1500 m: the split prints; a goal of 99:99.99 prints as nothing.
        u"1=3|2=男子|3=1500m|4=自由形|5=タイム決勝|15= 1/ 5|16=佐藤　次郎|17=浪速クラブ      |19= 8:30.00 |20=JR        |23=16:00.00 "_qs,
        u"1=3|15= 1/ 4|16=山田　太郎|17=東京ＳＣ        |18=中 2|19= 8:20.00 |20=GR        "_qs,
    };
    EXPECT_EQ(rows, expected);
    // With the second argument true, column 1 carries the printing number, 101, instead of the
    // event number, 1.
    EXPECT_EQ(meetrecords::eventRows(programme[0], true).front().at(1).toInt(), 101);
}

TEST_F(MeetRecords, ListLinesAndHeadingsFollowTheSettings)
{
    // The event number and the printing number differ, so a mix-up of the two would show in the
    // lines below.
    const reports::MapRow event{{u"競技番号"_qs, 12}, {u"印刷用番号"_qs, 7}, {u"性別"_qs, 2}, {u"種目"_qs, u"背泳ぎ"_qs},
                                {u"距離"_qs, u" 100m"_qs}, {u"予決"_qs, u"決勝"_qs}, {u"クラス名称"_qs, u"中学生"_qs}};
    // With both settings off, the printing number and the class vanish together with their
    // columns, and the heading has to lose the same ones.
    EXPECT_EQ(meetrecords::listLine(event, {false, false}), u"    12   女子  背泳ぎ           100m  決勝        "_qs);
    EXPECT_EQ(meetrecords::listLine(event, {true, true}),
              u"    12        7   女子  背泳ぎ           100m  決勝        中学生              "_qs);
    EXPECT_EQ(meetrecords::listHeading({true, true}),
              u"競技番号 印刷番号 性別  種 目           距 離  予 決       クラス"_qs);
    EXPECT_EQ(meetrecords::listHeading({false, false}), u"競技番号 性別  種 目           距 離  予 決"_qs);
    // The event number is read back from the front of the line: 12, not the printing number 7
    // beside it.
    EXPECT_EQ(meetrecords::lineEvent(meetrecords::listLine(event, {true, true})), 12);
}

TEST_F(MeetRecords, PrintsTheChosenEventsWithTheMeetNameAsWritten)
{
    Form77 form;
    ASSERT_EQ(form.List1->count(), 4);
    // Nothing has been chosen yet, so this print is refused; its message is the only one expected
    // at the end.
    QTest::keyClick(&form, Qt::Key_F4);
    // Pressed twice, yet the four events must stand in the print list once each.
    form.CommandC_Click();
    form.CommandC_Click();
    EXPECT_EQ(form.List1->count(), 0);
    ASSERT_EQ(form.List2->count(), 4);
    QTest::keyClick(&form, Qt::Key_F4);
    EXPECT_EQ(shown(), QStringList{u"印刷項目が選択されていません。"_qs});
    ASSERT_EQ(work.printedFiles(), 1);
    // The work table is empty again after the print, so no rows are left over for the next one.
    EXPECT_EQ(swgene::gPrintDB->openRecordset(u"SELECT COUNT(*) FROM 発生新記録印刷"_qs).field(0).toInt(), 0);
    EXPECT_EQ(form.List2->count(), 4); // the choice stays for another print
    const QString text = report::test::pdfPages(work.pdfDir() + u'/' + work.files().front()).join(u'\n');
    // These texts sample the difficult rows: 3:49.00 belongs to the unregistered team, and 8:20.00
    // is a split whose goal of 99:99.99 is left out.
    for (const char* expected : {"第1回\"春\"大会", "発生新記録一覧", "タイム決勝", "3:49.00", "高校", "58.0", "8:20.00", "JR"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(MeetRecords, AnEventGoneFromTheProgrammeStopsThePrint)
{
    Form77 form;
    form.CommandC_Click();
    // Deleted behind the form's back, after its lists were filled, as another terminal would do
    // it.
    swgene::gDB->executeScript(u"DELETE FROM プログラム WHERE 競技番号 = 4"_qs);
    form.Command4_Click();
    EXPECT_EQ(shown(), QStringList{u"他のユーザーによりデータベースが書き換えられた恐れがあります。\r"
                                   "正しく印刷するため、再度選択し直してください。"_qs});
    EXPECT_EQ(work.printedFiles(), 0);
    // The lists are read anew after the refusal: the three remaining events stand on the left and
    // the choice is empty, so the operator has to select again.
    EXPECT_EQ(form.List1->count(), 3);
    EXPECT_EQ(form.List2->count(), 0);
    EXPECT_TRUE(form.Command4->isEnabled());
}

// The longest name the register takes prints whole, as the swimmer of a plain row and as a
// relay's lead-off swimmer, and the affiliation beside it as long as its box takes.
TEST_F(MeetRecords, TheLongestNameTheRegisterTakesPrintsWhole)
{
    swgene::gDB->executeScript(testsupport::longestNamesSql(u"1"_qs));
    Form77 form;
    form.show();
    QTest::mouseClick(form.CommandC, Qt::LeftButton);
    QTest::keyClick(&form, Qt::Key_F4);
    ASSERT_EQ(work.printedFiles(), 1);
    const QString text = report::test::pdfPages(work.pdfDir() + u'/' + work.files().front()).join(u'\n');
    // The bracketed name is looked for separately, because the brackets mark the lead-off swimmer
    // of a relay; the bare name alone would not show that both places have room for it.
    for (const QString& whole : {testsupport::kLongestName, u"（"_qs + testsupport::kLongestName + u"）"_qs,
                                 testsupport::kLongestAffiliation})
        EXPECT_TRUE(text.contains(whole)) << whole.toStdString() << "\n" << text.toStdString();
}
