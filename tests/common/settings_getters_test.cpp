/*
 * Checks the getters that read single settings, names and affiliations from the open meet
 * database. Tests prepare rows with SQL, open the meet and call the getters, some changing the
 * tables between calls to show that the next call sees the new value. Failures are checked in two
 * parts: the value returned to the caller and the message box, if one is expected.
 * ScriptedMessageBoxes has to exist before the calls whose boxes are counted.
 */
#include "common/settings_getters.h"
#include "test_text.h"
#include "common/swgene.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

TEST(SettingsGetters, RemarkLines)
{
    struct Case {
        QString remarks;
        QString lines[4];
    };
    const QString a120 = QString(50, QLatin1Char('a')) + QString(50, QLatin1Char('b')) + QString(20, QLatin1Char('c'));
    const QString crAt52 = QString(51, QLatin1Char('x')) + u("\r\nY");
    const Case cases[] = {
        {u("ABC\r\nDEF"), {u("ABC"), u("DEF"), {}, {}}},
        {a120, {a120.mid(0, 50), a120.mid(50, 50), a120.mid(100), {}}},
        {crAt52, {crAt52.left(50), u("x"), u("Y"), {}}},
        {u("県大会\r\n会場：市民プール"), {u("県大会"), u("会場：市民プール"), {}, {}}},
        {QString(49, QLatin1Char('x')) + u("あいう"), {QString(49, QLatin1Char('x')), u("あいう"), {}, {}}},
    };
    for (const Case& c : cases) {
        testsupport::MeetDatabase meet;
        // The remark is pasted between SQL quotes, so a case text must not contain an apostrophe.
        meet.exec(u("UPDATE 大会設定 SET 備考 = '%1';").arg(c.remarks));
        testsupport::OpenedMeet opened(meet.path());
        for (short line = 1; line <= 4; ++line)
            EXPECT_EQ(備考欄取得(line), c.lines[line - 1]) << c.remarks.toStdString() << " line " << line;
    }
}

TEST(SettingsGetters, LanesInUseByModeAndRound)
{
    testsupport::MeetDatabase meet(u("UPDATE 大会設定 SET 使用水路予選 = 6, 使用水路タイム決勝 = 9, 使用水路決勝 = 8;"));
    testsupport::OpenedMeet opened(meet.path());
    struct Case {
        short mode;
        const char* round;
        short lanes;
    };
    // In mode 1 the round name decides, with outer blanks ignored: 決勝 gives the 8 lanes of the
    // final. 準決勝戦 also contains 決勝 but gives 9, so it must not be taken for a final. Modes 2 and 3
    // need no round, and mode 4 gives 0.
    const Case cases[] = {{1, "予選", 6},   {1, "スイムオフ", 6}, {1, "タイム決勝", 9}, {1, " 決勝 ", 8},
                          {1, "Ａ決勝", 8}, {1, "準決勝戦", 9},  {2, "", 9},           {3, "", 9},
                          {4, "予選", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(使用水路数取得(c.mode, u(c.round)), c.lanes) << c.mode << c.round;
}

TEST(SettingsGetters, ClassNamesWithAndWithoutDivision)
{
    testsupport::MeetDatabase meet(u("INSERT INTO クラス (番号, クラス名称, カナ) VALUES (1, '一般', 'OPEN'), (2, '少年', '');"));
    testsupport::OpenedMeet opened(meet.path());
    ui::ScriptedMessageBoxes boxes;
    EXPECT_FALSE(クラス有無取得());
    // While the meet has no class division the name is 20 blanks, although class 1 exists in the
    // table.
    EXPECT_EQ(クラス名取得(1), blanks(20));
    EXPECT_EQ(電光クラス名取得(1), blanks(20));

    // Switched on while the meet is open; the getters must notice it without reopening. Names are
    // filled to 20 bytes: 一般 takes 4 and gets 16 blanks.
    meet.exec(u("UPDATE 大会設定 SET クラス分け = -1;"));
    EXPECT_TRUE(クラス有無取得());
    EXPECT_EQ(クラス名取得(1), u("一般") + blanks(16));
    // Class 7 has no row. The normal name then is a fixed text without padding, while the
    // scoreboard name is blank, as it is for class 2 with its empty カナ.
    EXPECT_EQ(クラス名取得(7), u("クラス名なし"));
    EXPECT_EQ(電光クラス名取得(1), u("OPEN") + blanks(16));
    EXPECT_EQ(電光クラス名取得(2), blanks(20));
    EXPECT_EQ(電光クラス名取得(7), blanks(20));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(SettingsGetters, SettingsRowValues)
{
    testsupport::MeetDatabase meet(u("UPDATE 大会設定 SET 大会名1 = '県 大会 ', 選手使用所属 = 2, 印刷用競技番号 = 1;"));
    testsupport::OpenedMeet opened(meet.path());
    // The trailing blank belongs to the stored name and must not be trimmed.
    EXPECT_EQ(大会名取得(), u("県 大会 "));
    EXPECT_EQ(使用所属取得(), 2);
    EXPECT_TRUE(印刷用競技番号使用の有無取得());
    QString start;
    EXPECT_EQ(大会設定取得(start), 2);
    // With no start date set in this meet, the getter hands out the current date in the same
    // yyyy/MM/dd form as a stored one.
    EXPECT_EQ(start, QDate::currentDate().toString(u("yyyy/MM/dd")));
    meet.exec(u("UPDATE 大会設定 SET 始期間 = '2024/03/09', 印刷用競技番号 = NULL;"));
    EXPECT_EQ(大会設定取得(start), 2);
    EXPECT_EQ(start, u("2024/03/09"));
    EXPECT_FALSE(印刷用競技番号使用の有無取得());
}

TEST(SettingsGetters, NullsGiveTheFailureValueAfterTheErrorBox)
{
    testsupport::MeetDatabase meet(u("UPDATE 大会設定 SET 大会名1 = NULL, 選手使用所属 = NULL, クラス分け = NULL, 使用水路決勝 = NULL;"));
    testsupport::OpenedMeet opened(meet.path());
    ui::ScriptedMessageBoxes boxes;
    EXPECT_EQ(大会名取得(), QString());
    EXPECT_EQ(使用所属取得(), -1);
    EXPECT_FALSE(クラス有無取得());
    EXPECT_EQ(使用水路数取得(3, QString()), 0);
    // With 備考 filled, the next call can fail only on its line number and not on a null, which
    // gives the fifth box its different text.
    meet.exec(u("UPDATE 大会設定 SET 備考 = 'ABC';"));
    EXPECT_EQ(備考欄取得(5), QString()); // a line number beyond the four lines
    // Each box says what went wrong: a null where a value is needed, a line out of range.
    const std::pair<const char*, const char*> boxesShown[] = {
        {"大会名取得", "Null の使い方が不正です。"},   {"使用所属取得", "Null の使い方が不正です。"},
        {"クラス有無取得", "Null の使い方が不正です。"}, {"使用水路数取得", "Null の使い方が不正です。"},
        {"備考欄取得", "インデックスが有効範囲にありません。"}};
    // Boxes are matched to the calls by position, so the table follows the call order. Asserting
    // the count first keeps the index below in range.
    ASSERT_EQ(boxes.shown().size(), std::size(boxesShown));
    for (size_t i = 0; i < std::size(boxesShown); ++i) {
        EXPECT_EQ(boxes.shown()[i].title, u(boxesShown[i].first));
        EXPECT_EQ(boxes.shown()[i].text, u(boxesShown[i].second));
        EXPECT_EQ(boxes.shown()[i].icon, ui::MsgIcon::Critical);
    }
}

TEST(SettingsGetters, SettingsHeldByAnotherTerminal)
{
    testsupport::MeetDatabase meet;
    testsupport::OpenedMeet opened(meet.path());
    const auto other = dao::Database::open(meet.path());
    // The table stays locked for reading as long as this recordset is open. The getter then
    // returns its empty value and shows an exclamation naming the table's data, not the critical
    // box used for nulls.
    const dao::Recordset held = other->openRecordset(u("大会設定"), dao::RecordsetType::Table, dao::RecordsetOption::DenyRead);
    ui::ScriptedMessageBoxes boxes;
    EXPECT_EQ(大会名取得(), QString());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.endsWith(u("\r(対象：大会設定データ)")));
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Exclamation);
}

TEST(SettingsGetters, MemberBodyNameNeedsExactlyOneRow)
{
    // Number 27 is entered twice on purpose: two matches count as no match, just like the unknown
    // 99. The name is cut to 6 bytes, so 東京都水泳協会 becomes 東京都.
    testsupport::MeetDatabase meet(u("INSERT INTO 加盟団体 VALUES (13, '東京都水泳協会'), (27, '大阪'), (27, '大阪府');"));
    testsupport::OpenedMeet opened(meet.path());
    ui::ScriptedMessageBoxes boxes;
    EXPECT_EQ(FNC_KameiDantaiName(13), u("東京都"));
    EXPECT_EQ(FNC_KameiDantaiName(27), blanks(6));
    EXPECT_EQ(FNC_KameiDantaiName(99), blanks(6));
    // Even a missing table gives 6 blanks without a message box.
    meet.exec(u("DROP TABLE 加盟団体;"));
    EXPECT_EQ(FNC_KameiDantaiName(13), blanks(6));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(SettingsGetters, AffiliationUsedForASwimmer)
{
    testsupport::MeetDatabase meet(u("UPDATE 大会設定 SET 選手使用所属 = 3;"
                                     "INSERT INTO 選手マスター (選手番号, 所属名称1, 所属名称2, 所属名称3, 主所属) VALUES "
                                     "(1, '一中', '市SC', '県', 2), (2, '一中', '市SC', '県', 4), (3, '一中', NULL, NULL, 0),"
                                     "(4, '一中', NULL, NULL, NULL);"));
    testsupport::OpenedMeet opened(meet.path());
    const dao::Recordset settings = swgene::gDB->openRecordset(u("大会設定"), dao::RecordsetType::Snapshot);
    dao::Recordset swimmers = swgene::gDB->openRecordset(u("SELECT * FROM 選手マスター ORDER BY 選手番号"),
                                                         dao::RecordsetType::Snapshot);
    // Results are 16 bytes wide: 市SC takes 4 and gets 12 blanks. Swimmer 1 uses name 2 as 主所属
    // says. Swimmer 2 has 4 there, beyond the three names, and gets name 3, the one set for the
    // meet. The last two have no third name and come out blank.
    const QString expected[] = {u("市SC") + blanks(12), u("県") + blanks(14), blanks(16), blanks(16)};
    for (const QString& name : expected) {
        EXPECT_EQ(FNC_SenshuShozokuGet(settings, swimmers), name);
        // The function reads the current record, so the recordset must advance in step with the
        // expected list, which relies on the ORDER BY above.
        swimmers.moveNext();
    }
}

} // namespace
