// The relay-team list driven as an operator would: boxes, keys and the print, with the work
// table captured as the report reads it.

#include "print/form59.h"
#include "print/team_list.h"

#include "common/swgene.h"
#include "gui_app.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "master_list_meet.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace print;
using printtest::press;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

const char* const kTeams = R"SQL(
UPDATE 大会設定 SET 大会名1 = '春季水泳競技大会', 団体名 = %1, クラス分け = %2;
INSERT INTO 加盟団体 VALUES (13, '東京'), (14, '神奈川県水泳連盟');
INSERT INTO 団体 (団体番号, 団体名) VALUES (13, '辰巳ｽｲﾐﾝｸﾞｸﾗﾌﾞ東京'), (14, 'Y横浜市SC');
INSERT INTO クラス (番号, クラス名称) VALUES (1, '一般の部（男女混合）');
INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 加盟団体番号, 学校, クラス番号, 種目, 距離, 性別, エントリータイム) VALUES
 (1, '辰巳SC A', 'ﾀﾂﾐSC A', 13, '学童', 0, 'リレー', ' 200m', 1, ' 2:10.00'),
 (2, '横浜SC', 'ﾖｺﾊﾏSC', 14, '中学', 1, 'メドレーリレー', ' 400m', 2, ' 4:20.5#'),
 (5, '港クラブ', 'ｱｵﾊﾞ', 99, '高校', 0, 'リレー', ' 400m', 0, '99:99.99'),
 (12, '青葉', 'ｱｵﾊﾞ2', NULL, NULL, NULL, NULL, NULL, NULL, NULL);
)SQL";

class TeamList : public testing::Test {
protected:
    // Organisation setting 団体名 and class division クラス分け of the meet.
    void openMeet(int organisationSetting, bool classes)
    {
        guiApp();
        meet_ = std::make_unique<printtest::PrintMeet>(
            u8(kTeams).arg(organisationSetting).arg(classes ? -1 : 0));
    }
    void TearDown() override { ui::forms::unloadAll(); }

    Form59& open()
    {
        Form59& form = ui::forms::instance<Form59>();
        printtest::capturePrints(form.CrystalReport1, printed_);
        form.showModeless();
        form.activateWindow();
        QApplication::processEvents();
        return form;
    }

    // The team numbers of the last print, in printed order.
    QStringList printedTeams() const
    {
        QStringList teams;
        for (const auto& row : printed_.back().rows)
            teams << row[1].toString().trimmed();
        return teams;
    }

    // The last print's rows with the print time (column 12) checked and masked.
    QString printedDump()
    {
        report::RowTable table = printed_.back();
        for (auto& row : table.rows) {
            EXPECT_TRUE(QRegularExpression(u8("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d$")).match(row[11].toString()).hasMatch());
            row[11] = u8("yyyy/mm/dd hh:nn");
        }
        return printtest::dump(table);
    }

    int workRows() const
    {
        auto rs = swgene::gPrintDB->openRecordset(u8("SELECT COUNT(*) FROM チーム印刷"), dao::RecordsetType::Snapshot);
        return rs.field(0).toInt();
    }

    std::unique_ptr<printtest::PrintMeet> meet_;
    std::vector<report::RowTable> printed_;
};

} // namespace

// Organisation names come from 団体, cut to six bytes (a character cut in half becomes a
// blank); 学童 prints as 童; no sex, no class, no entry time and no organisation give blanks.
TEST_F(TeamList, NumberOrderInOrganisationModeWithClasses)
{
    openMeet(2, true);
    Form59& form = open();
    ui::ScriptedMessageBoxes boxes;
    press(&form, Qt::Key_F4);
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_EQ(printed_.size(), 1u);
    printtest::expectGolden(printedDump(), "team_list_organisations");
    EXPECT_EQ(form.CrystalReport1.formulas(0), u8("Dan='団体名'"));
    EXPECT_EQ(form.CrystalReport1.formulas(1), u8("クラス='クラス'"));
    EXPECT_TRUE(form.CrystalReport1.reportFileName().endsWith(u8("/チーム一覧印刷.rpt")));
    EXPECT_EQ(workRows(), 0) << "the work table is emptied after the print";
    EXPECT_TRUE(form.Command5->isEnabled());
}

// Member bodies for every setting but 2; reading order ignores the range boxes.
TEST_F(TeamList, ReadingOrderWithMemberBodiesAndNoClasses)
{
    openMeet(1, false);
    Form59& form = open();
    form.Option1[1]->click();
    EXPECT_EQ(form.Label2->text(), u8("ヨミガナ順で印刷します"));
    EXPECT_FALSE(form.Text1[0]->isEnabled());
    form.Text1[0]->setText(u8("9"));
    form.Text1[1]->setText(u8("3"));
    ui::ScriptedMessageBoxes boxes;
    form.Command5->click();
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_EQ(printed_.size(), 1u);
    printtest::expectGolden(printedDump(), "team_list_reading");
    EXPECT_EQ(form.CrystalReport1.formulas(0), u8("Dan='加  盟'"));
    EXPECT_EQ(form.CrystalReport1.formulas(1), u8("クラス='      '"));
}

TEST_F(TeamList, NumberRangeFromTheBoxes)
{
    openMeet(1, false);
    const struct {
        const char* first;
        const char* last;
        const char* teams; // printed teams, or null for the range message
    } cases[] = {
        {"", "", "1 2 5 12"},
        {"2", "", "2 5 12"},
        {"", "5", "1 2 5"},
        {"5", "5", "5"},
        {"6", "11", ""},
        {"5", "2", nullptr},
    };
    for (const auto& c : cases) {
        Form59& form = open();
        form.Text1[0]->setText(u8(c.first));
        form.Text1[1]->setText(u8(c.last));
        printed_.clear();
        ui::ScriptedMessageBoxes boxes;
        press(&form, Qt::Key_F4);
        if (!c.teams) {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text, u8("No.の範囲指定を確認してください。"));
            EXPECT_TRUE(printed_.empty());
        } else {
            EXPECT_TRUE(boxes.shown().empty()) << c.first << ".." << c.last;
            ASSERT_EQ(printed_.size(), 1u);
            EXPECT_EQ(printedTeams().join(u' '), u8(c.teams)) << c.first << ".." << c.last;
        }
        EXPECT_TRUE(form.Command5->isEnabled());
        form.unload();
    }
}

TEST_F(TeamList, NumberBoxesTakeDigitsOnlyAndAlignThemOnLeaving)
{
    openMeet(1, false);
    Form59& form = open();
    form.Text1[0]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form.Label2->text(), u8("1～4の数字を入力してください。"));
    form.Text1[0]->setText(u8("12"));
    form.Text1[0]->insert(u8("a"));
    EXPECT_EQ(form.Text1[0]->text(), QString());
    form.Text1[0]->setText(u8("7"));
    press(form.Text1[0], Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(form.Text1[0]->text(), u8("   7"));
    EXPECT_TRUE(form.Text1[1]->hasFocus());
    // Enter in the last box prints and goes back to the first.
    form.Text1[1]->setText(u8("12"));
    ui::ScriptedMessageBoxes boxes;
    press(form.Text1[1], Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(printed_.size(), 1u);
    EXPECT_EQ(printedTeams().join(u' '), u8("12"));
    EXPECT_TRUE(form.Text1[0]->hasFocus());
}

// Counting the register on opening takes no lock of its own: a terminal holding the team
// table open for editing neither keeps the list from opening nor is kept from writing.
TEST_F(TeamList, OpensBesideATerminalThatHoldsTheTeamTable)
{
    openMeet(1, false);
    auto other = dao::Database::open(meet_->meet().path());
    dao::Recordset held = other->openRecordset(u8("チームマスター"), dao::RecordsetType::Table);
    ui::ScriptedMessageBoxes boxes;
    Form59& form = open();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(form.isVisible());
    other->execute(u8("INSERT INTO チームマスター (チーム番号, チーム名) VALUES (30, '追加')"));
    form.Text1[0]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form.Label2->text(), u8("1～4の数字を入力してください。")) << "counted when the screen opened";
    press(&form, Qt::Key_F4);
    ASSERT_EQ(printed_.size(), 1u);
    EXPECT_EQ(printedTeams().join(u' '), u8("1 2 5 12 30"));
}
