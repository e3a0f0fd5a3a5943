// The record and standard-time list screen: its refusals, one report per record name and sex,
// the no-data message, and the choices reset after a run.

#include "print/form16.h"

#include "gui_app.h"
#include "longest_texts.h"
#include "meet_fixture.h"
#include "pdf_text.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "print_work_db.h"

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace print;

namespace {

class RecordListScreen : public ::testing::Test {
protected:
    RecordListScreen() { guiApp(); }

    QStringList shown() const
    {
        QStringList texts;
        for (const auto& request : boxes.shown())
            texts << request.text;
        return texts;
    }

    testsupport::MeetDatabase meet{QStringLiteral(R"(
UPDATE 大会設定 SET クラス分け = -1;
INSERT INTO クラス (番号, クラス名称) VALUES (5, '中学生');
INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称) VALUES (0, 1, '世界'), (0, 2, '日本'), (0, 3, ''), (0, 4, '高校');
INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録, 日付, 記録保持者, 所属, 会場) VALUES
  (0, 1, 1, '自由形', '  50m', '  20.91 ', '2009/12/18', '世界　一郎', 'ＢＲＡ', 'サンパウロ'),
  (0, 1, 2, '自由形', '  50m', '  23.61 ', '', '世界　花子', '', ''),
  (0, 2, 1, '平泳ぎ', ' 100m', '  58.78 ', '', '日本　太郎', '', ''),
  (105, 0, 1, '背泳ぎ', ' 100m', ' 1:05.0 ', '', '', '', '');
)")};
    testsupport::OpenedMeet opened{meet.path()};
    PrintWorkDb work;
    ui::ScriptedMessageBoxes boxes;
};

} // namespace

TEST_F(RecordListScreen, RefusesWithoutSexOrNameAndOffersNamesUpToTheFirstBlank)
{
    Form16 form;
    ASSERT_EQ(form.List1->count(), 2);
    EXPECT_EQ(form.List1->item(0)->text(), QStringLiteral(" 0  優先記録"));
    EXPECT_EQ(form.List1->item(1)->text(), QStringLiteral(" 5  中学生"));
    ASSERT_EQ(form.List2->count(), 2); // slot 3 is blank: 高校 is not offered
    EXPECT_EQ(form.List2->item(1)->text(), QStringLiteral(" 2  日本"));

    form.Check1[1]->setChecked(false);
    form.Check1[2]->setChecked(false);
    form.Command5_Click();
    form.Check1[1]->setChecked(true);
    form.Command5_Click();
    form.List1->setCurrentRow(1); // the class has no record names
    form.Command5_Click();
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("印刷する性別を指定してください。"),
                                    QStringLiteral("印刷項目を指定してください。"),
                                    QStringLiteral("中学生に新記録印刷項目は存在しません。")}));
    EXPECT_EQ(work.printedFiles(), 0);
    EXPECT_FALSE(form.Check1[2]->isChecked()); // a refusal leaves the choices
}

TEST_F(RecordListScreen, TwoNamesAndTwoSexesGiveAReportEachOrTheNoDataMessage)
{
    Form16 form;
    form.List2->item(0)->setSelected(true);
    form.List2->item(1)->setSelected(true);
    form.Check1[2]->setChecked(true);
    form.Command5_Click();
    // 世界 男子, 世界 女子, 日本 男子 print; 日本 女子 has no record.
    EXPECT_EQ(work.printedFiles(), 3);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("女子の日本の新記録データが存在しません。\rそのため新記録印刷はできません。")});
    EXPECT_EQ(swgene::gPrintDB->openRecordset(QStringLiteral("SELECT COUNT(*) FROM 記録一覧印刷")).field(0).toInt(), 0);
    EXPECT_EQ(form.List1->currentRow(), 0);
    EXPECT_TRUE(form.List2->selectedItems().isEmpty());

    // The first report: 世界 for 男子, with its record line.
    const QString first = report::test::pdfPages(work.pdfDir() + u'/' + work.files().front()).join(u'\n');
    for (const char* text : {"世界記録一覧", "優先記録", "男子", "自由形", "50m", "20.91", "一郎", "ＢＲＡ",
                             "サンパウロ", "2009/12/18"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(text))) << text << "\n" << first.toStdString();
}

TEST_F(RecordListScreen, StandardTimesOfAClassPrintPerSex)
{
    Form16 form;
    form.Option2->setChecked(true);
    EXPECT_FALSE(form.List2->isEnabled());
    form.List1->setCurrentRow(1);
    form.Command5_Click();
    ASSERT_EQ(work.printedFiles(), 1);
    const QString page = report::test::pdfPages(work.pdfDir() + u'/' + work.files().front()).join(u'\n');
    for (const char* text : {"標準記録一覧", "中学生", "背泳ぎ", "100m", "1:05.0"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
    EXPECT_EQ(shown(), QStringList{QStringLiteral("女子の中学生の標準記録データが存在しません。\rそのため標準記録印刷はできません。")});
}

// A holder's name as long as the record box takes prints whole, and the affiliation beside it
// as far as the list carries it (12 bytes).
TEST_F(RecordListScreen, TheLongestHolderNameTheBoxTakesPrintsWhole)
{
    {
        dao::Transaction writing(*swgene::gWs);
        swgene::gDB->execute(
            QStringLiteral("UPDATE 新記録 SET 記録保持者 = ?, 所属 = ? WHERE 記録名称番号 = 1 AND 性別 = 1"),
            {testsupport::kLongestName, testsupport::kLongestAffiliation});
        writing.commit();
    }
    Form16 form;
    form.show();
    QListWidget* names = form.List2;
    QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, names->visualItemRect(names->item(0)).center());
    QTest::keyClick(&form, Qt::Key_F5);
    ASSERT_GE(work.printedFiles(), 1); // 世界 男子 first
    const QString page = report::test::pdfPages(work.pdfDir() + u'/' + work.files().front()).join(u'\n');
    EXPECT_TRUE(page.contains(testsupport::kLongestName)) << page.toStdString();
    EXPECT_TRUE(page.contains(testsupport::kLongestAffiliation.left(6))) << page.toStdString();
}
