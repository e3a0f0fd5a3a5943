/*
 * Runs the meet settings sheet of Form15 against small SQL-built meets and checks what lands on
 * the recorded pages. Each test opens a meet, starts the print through Command5_Click or F5, then
 * compares text at exact page coordinates, the page count, the EndDoc operation and the message
 * boxes. The SQL helpers supply the record names and classes that the sheet reads. The recording
 * and the message boxes outlast a single run, so tests that print repeatedly clear them between
 * runs.
 */
#include "print/form15.h"

#include "drawn_pages.h"

#include "print/print_screens.h"
#include "shell/screen_table.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace print {
namespace {

using test::DrawnText;

QString u8(const char* s) { return QString::fromUtf8(s); }

// The general priority list of a new meet: 世界, 日本, ... with the first three for everyone.
QString recordNamesSql(int count)
{
    // The two arrays run in parallel and hold eleven entries, so count must not exceed 11. An
    // empty target stands for a name open to everyone, which the sheet prints as 全員対象.
    const char* names[] = {"世界", "日本", "学生", "中学", "学童", "県", "大会", "高校", "市", "町", "村"};
    const char* targets[] = {"", "", "", "中学", "学童", "", "", "高校", "", "", ""};
    QString sql;
    // The first arg() fills both places of %1, the number and the kana; the two-string arg() then
    // fills %2 and %3 in one pass.
    for (int i = 1; i <= count; ++i)
        sql += u8("INSERT INTO 新記録名称 VALUES (0, %1, '%2', 'ｶﾅ%1', '%3');\n")
                   .arg(i)
                   .arg(u8(names[i - 1]), u8(targets[i - 1]));
    return sql;
}

// `count` classes numbered from 1, and one numbered 0 that the sheet passes over.
QString classesSql(int count)
{
    // Setting クラス分け to -1 switches the class division on; without it the sheet prints なし and has
    // no class page.
    QString sql = u8("UPDATE 大会設定 SET クラス分け = -1;\nINSERT INTO クラス (番号, クラス名称) VALUES (0, 'ゼロ');\n");
    for (int i = 1; i <= count; ++i)
        sql += u8("INSERT INTO クラス (番号, クラス名称) VALUES (%1, 'クラス%1');\n").arg(i);
    return sql;
}

class SettingsSheet : public test::DrawnPages {
protected:
    void print()
    {
        // Without the clear, a text drawn by an earlier run could satisfy the checks of this one.
        recording_->clear();
        ui::forms::instance<Form15>().Command5_Click();
    }
};

TEST_F(SettingsSheet, AMeetWithoutClassesPrintsOnePageOfItsSettings)
{
    // A negative 新記録上段 or 新記録下段 picks a general record name by its absolute value, so -1 gives 世界,
    // while a positive one is a class number, so 12 gives クラス対象１２. The CR LF in the remarks must
    // split them into two lines, at y 255 and 259.
    open(recordNamesSql(10) + u8("UPDATE 大会設定 SET 大会名1 = '県大会', 開催地 = '市民プール', 始期間 = '2026/07/01',"
                                 " 終期間 = '2026/07/02', 使用水路決勝 = 10, 新記録上段 = -1, 新記録下段 = 12,"
                                 " 備考 = '一行目' || char(13, 10) || '二行目';"
                                 "UPDATE レーンボックス SET 班組使用水路 = 0 WHERE 番号 = 10;"));
    print();
    EXPECT_EQ(recording_->pageCount(), 1);
    EXPECT_TRUE(has(printer::DrawOp::Kind::EndDoc));
    EXPECT_TRUE(boxes_.shown().empty());
    // Repeated rows lie 4 units apart: record name 4 is at 112 + 3 * 4 = 124 and name 10 at 112 +
    // 9 * 4 = 148. Lane counts are padded to three places after the tabs.
    const DrawnText expected[] = {
        {95, 13, u8("大会設定")},
        {173, 15, u8("Page")},
        {189, 15, u8(" 1")},
        {71, 23, u8("県大会")},
        {71, 31, u8("市民プール")},
        {71, 35, u8("2026/07/01")},
        {98, 35, u8("～    2026/07/02")},
        {71, 42, u8("屋内・長水路")},
        {71, 46, u8("長水路・両側")},
        {71, 50, u8("予選\t\t  8 コース")},
        {71, 58, u8("決勝\t\t 10 コース")},
        {71, 65, u8("大会名")},
        {121, 65, u8("印刷する")},
        {121, 77, u8("世界")},
        {121, 81, u8("クラス対象１２")},
        {121, 85, u8("加盟団体")},
        {121, 101, u8("使用しない")},
        {121, 105, u8("エントリーチェックしない")},
        {71, 112, u8("優先順位1")},
        {111, 112, u8("世界")},
        {141, 112, u8("ｶﾅ1")},
        {161, 112, u8("全員対象")},
        {161, 124, u8("中学生のみ対象")},
        {161, 128, u8("学童のみ対象")},
        {161, 140, u8("高校生のみ対象")},
        {71, 148, u8("優先順位10")},
        {111, 155, u8("3 人")},
        {71, 198, u8("水路10")},
        {111, 162, u8("ボックスNo. 1")},
        {111, 198, u8("ボックスNo. 0")},
        {111, 205, u8("使用する")},
        {111, 241, u8("使用しない")},
        {71, 248, u8("なし")},
        {24, 255, u8("備考")},
        {71, 255, u8("一行目")},
        {71, 259, u8("二行目")},
    };
    for (const DrawnText& text : expected)
        EXPECT_TRUE(drew(1, text)) << text;
    EXPECT_FALSE(textAt(1, 71, 27)) << "an empty second meet name is drawn empty";
}

TEST_F(SettingsSheet, EachSettingPrintsItsText)
{
    // An empty text means that nothing may be drawn at that position. The table covers values
    // outside a choice's range (プール 0 and 5), NULLs, and -11, which points past the ten record
    // names.
    struct Case {
        const char* update;
        int x, y;
        const char* text;
    } cases[] = {
        {"プール = 4", 71, 42, "屋外･短水路"},
        {"プール = 0", 71, 42, ""},
        {"プール = 5", 71, 42, ""},
        {"タッチ板 = 4", 71, 46, "短水路・片側"},
        {"使用水路予選 = NULL", 71, 50, "予選\t\t  0 コース"},
        {"使用水路タイム決勝 = 9", 71, 54, "タイム決勝\t\t  9 コース"},
        {"大会名印刷 = 0", 121, 65, "印刷しない"},
        {"プールコンディション = 2", 121, 73, "印刷しない"},
        {"新記録上段 = 0", 121, 77, ""},
        {"新記録下段 = -2", 121, 81, "日本"},
        {"新記録下段 = -11", 121, 81, ""},
        {"団体名 = 2", 121, 85, "登録した団体"},
        {"団体名 = 3", 121, 85, "印刷しない"},
        {"学校 = 2", 121, 89, "学校のみ"},
        {"ラップ = 2", 121, 93, "全ラップ"},
        {"ラップ = NULL", 121, 93, "印刷しない"},
        {"選手使用所属 = 3", 121, 97, "所属名３を使用"},
        {"印刷用競技番号 = 1", 121, 101, "使用する"},
        {"選手エントリーチェック = 2", 121, 105, "生年月日によるエントリーチェック"},
        {"選手エントリーチェック = 4", 121, 105, "年齢によるエントリーチェック"},
        {"組内最少人数 = 12", 111, 155, "12 人"},
        {"クラス分け = NULL", 71, 248, "なし"},
    };
    open(recordNamesSql(10));
    for (const Case& c : cases) {
        // The settings row is rebuilt from its defaults for each case, so one case's value cannot
        // leak into the next.
        const QString reset = u8("DELETE FROM 大会設定; INSERT INTO 大会設定 DEFAULT VALUES;");
        ASSERT_TRUE(meet_->database().exec(reset + u8("UPDATE 大会設定 SET ") + u8(c.update)));
        print();
        const DrawnText expected{c.x, c.y, u8(c.text)};
        // An empty setting leaves no text operation to match, so the check is that the position
        // holds none.
        if (expected.text.isEmpty())
            EXPECT_FALSE(textAt(1, c.x, c.y)) << c.update;
        else
            EXPECT_TRUE(drew(1, expected)) << c.update;
    }
}

TEST_F(SettingsSheet, RemarksSwitchedOffLeaveTheirBlockEmpty)
{
    // The remarks are filled in on purpose: only the switch 備考欄 = 2 can then explain the empty
    // block.
    open(recordNamesSql(10) + u8("UPDATE 大会設定 SET 備考欄 = 2, 備考 = 'あり';"));
    print();
    EXPECT_FALSE(drew(1, {24, 255, u8("備考")}));
    EXPECT_FALSE(textAt(1, 71, 255));
    EXPECT_TRUE(drew(1, {121, 69, u8("印刷しない")}));
}

// Classes are numbered 1 to 99, so one class page always holds them all.
TEST_F(SettingsSheet, ClassesFillTheLeftHalfWithSixtyLinesThenTheRight)
{
    // The counts sit on the edges: 60 just fills the left half, 61 starts the right, 99 is the
    // last class printed and 121 goes beyond it. Class 60 stands at 31 + 59 * 4 = 267, and class
    // 99, the 39th on the right, at 31 + 38 * 4 = 183.
    for (int count : {60, 61, 99, 121}) {
        open(recordNamesSql(10) + classesSql(count));
        print();
        EXPECT_EQ(recording_->pageCount(), 2) << count;
        EXPECT_TRUE(drew(1, {71, 248, u8("あり")}));
        EXPECT_TRUE(drew(2, {189, 15, u8(" 2")}));
        EXPECT_TRUE(drew(2, {114, 24, u8("No.")}));
        EXPECT_TRUE(drew(2, {138, 24, u8("クラス名")}));
        EXPECT_TRUE(drew(2, {28, 31, u8(" 1")})) << "class 0 takes no line";
        EXPECT_TRUE(drew(2, {50, 31, u8("クラス1")}));
        EXPECT_TRUE(drew(2, {28, 267, u8("60")}));
        EXPECT_EQ(drew(2, {116, 31, u8("61")}), count > 60) << count;
        EXPECT_EQ(drew(2, {138, 183, u8("クラス99")}), count >= 99) << count;
        EXPECT_FALSE(textAt(2, 116, 187)) << count << ": classes past 99 take no line";
        EXPECT_TRUE(has(printer::DrawOp::Kind::EndDoc));
    }
}

TEST_F(SettingsSheet, TheMenuOpensTheScreenWhereF5PrintsAndF10Closes)
{
    open(recordNamesSql(10) + u8("UPDATE 大会設定 SET 大会名1 = '県大会';"));
    // The screen table must know the screen before openScreen can find it by name.
    registerScreens();
    ASSERT_TRUE(shell::openScreen(u8("Form15"), nullptr));
    Form15* form = ui::forms::findLoaded<Form15>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Label1->text(), u8("県大会"));
    EXPECT_EQ(form->Label2->text(), u8("大会設定を印刷します"));
    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_TRUE(has(printer::DrawOp::Kind::EndDoc));
    EXPECT_TRUE(drew(1, {71, 23, u8("県大会")}));
    QTest::keyClick(form, Qt::Key_F10);
    // F10 must unload the form, not just hide it, so the form pointer is not used after this.
    EXPECT_EQ(ui::forms::findLoaded<Form15>(), nullptr);
}

// A sheet that stops on missing rows shows the engine's message and prints nothing.
TEST_F(SettingsSheet, MissingRowsStopTheSheetAndDiscardItsDocument)
{
    // Each case lacks rows the sheet needs: the tenth record name, the tenth lane, or any class
    // while the division is on.
    struct Case {
        QString sql;
        const char* why;
    } cases[] = {
        {recordNamesSql(9), "nine record names"},
        {recordNamesSql(10) + u8("DELETE FROM レーンボックス WHERE 番号 = 10;"), "nine lanes"},
        {recordNamesSql(10) + u8("UPDATE 大会設定 SET クラス分け = -1;"), "class division without classes"},
    };
    for (const Case& c : cases) {
        open(c.sql);
        // Exactly one message is expected per case, so those of the previous case must go first.
        boxes_.clear();
        print();
        ASSERT_EQ(boxes_.shown().size(), 1u) << c.why;
        EXPECT_EQ(boxes_.shown()[0].icon, ui::MsgIcon::Critical) << c.why;
        EXPECT_EQ(boxes_.shown()[0].title, u8("大会設定一覧印刷 （ KDW版 ）")) << c.why;
        EXPECT_FALSE(has(printer::DrawOp::Kind::EndDoc)) << c.why;
        EXPECT_FALSE(has(printer::DrawOp::Kind::Text)) << c.why;
        // The button must be usable again after a failed run, so that the user can retry.
        EXPECT_TRUE(ui::forms::instance<Form15>().Command5->isEnabled()) << c.why;
    }
}

} // namespace
} // namespace print
