// The CSV files an operator brings, written as CP932 bytes (or as a UTF-8 editor saves them)
// and run through both CSV import screens: each file is imported whole or refused whole.

#include "exchange/csv_inp.h"
#include "exchange/csv_team_screen.h"

#include "common/swgene.h"
#include "gui_app.h"
#include "import_screen_fixture.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/sjis/cp932.h"
#include "test_text.h"

#include <functional>

#include <gtest/gtest.h>

using namespace exchange;
using importfixture::csvSwimmerLine;
using importfixture::csvTeamLine;

namespace {

// One import screen: how it runs, how a line of its file reads, what it stored.
struct CsvScreen {
    const char* name;
    std::function<QStringList(const QString& path)> run;
    // A line with the number, name and kana; its last item empty when asked.
    std::function<QString(int number, const QString& name, const QString& kana, bool lastEmpty)> line;
    const char* stored; // number:name of every row, in number order
};

const CsvScreen kScreens[] = {
    {"CSVInp", [](const QString& path) { return importfixture::runImportScreen<CSVInp>(path); },
     [](int number, const QString& name, const QString& kana, bool) {
         // The flag is left unnamed because a swimmer line has an empty last item either way.
         return csvSwimmerLine(QString::number(number), name, kana); // its 37th item is empty
     },
     "SELECT group_concat(選手番号 || ':' || trim(氏名)) FROM (SELECT * FROM 選手マスター ORDER BY 選手番号)"},
    {"CSVTeam", [](const QString& path) { return importfixture::runImportScreen<CSVTeam>(path); },
     [](int number, const QString& name, const QString& kana, bool lastEmpty) {
         // With lastEmpty the team line ends in a bare comma, so once its line end is cut off the
         // file stops where an item of no characters still has to be counted.
         return csvTeamLine(QString::number(number), name, kana, lastEmpty ? QString() : u("132.5"));
     },
     "SELECT group_concat(チーム番号 || ':' || trim(チーム名)) FROM (SELECT * FROM チームマスター ORDER BY チーム番号)"},
};

// Builds the whole text of the box: reason, request for Shift-JIS and bracketed path as
// ImportFileError words them, then the screen's own sentence that the import was cancelled.
QString refusal(const char* reason, const QString& path)
{
    return u(reason) + u("\r\nシフトJISで保存したファイルを指定してください。\r\n[") + path + u("]\r\n取り込みを取り消しました。");
}

class CsvImportFiles : public ::testing::Test {
protected:
    // The meet member is built before SetUp runs, so its path is ready here. The application comes
    // first because forms are widgets and need one.
    void SetUp() override
    {
        guiApp();
        swgene::gSwimMdbPath = meet.path();
    }
    void TearDown() override { ui::forms::unloadAll(); }

    // Number 5 in both tables is the row that has to survive: an import adds beside it, a refusal
    // leaves it alone, and the clean-up between cases spares it.
    testsupport::MeetDatabase meet{u("INSERT INTO 選手マスター (選手番号, 氏名) VALUES (5, '旧');"
                                     "INSERT INTO チームマスター (チーム番号, チーム名) VALUES (5, '旧');")};
    testsupport::OpenedMeet opened{meet.path()};
};

} // namespace

TEST_F(CsvImportFiles, EachFileIsImportedWholeOrRefusedWithNothingWritten)
{
    const QString heading = u("番号,氏名\r\n");
    const QString kana = u("ﾔﾏﾀﾞ");
    const QString done = u("処理を完了しました。");
    for (const CsvScreen& screen : kScreens) {
        const auto line = [&](int number, const QString& name, bool lastEmpty = false) {
            return screen.line(number, name, kana, lastEmpty) + u("\r\n");
        };
        const QString path = meet.folder() + u("/IN.CSV");
        // In the doubled-quote case the outer quotes fall away and each inner pair gives one
        // quote, so 山田"太郎" is stored. The last case keeps twelve characters of its second record,
        // cut before encoding so that no double-byte character is split and the fault is the
        // missing items, not a bad byte.
        const struct {
            const char* name;
            QByteArray bytes;
            const char* stored; // "" when nothing may be written
            QString message;
        } cases[] = {
            {"last line without its line end, ending in an empty item",
             sjis::toCp932(heading + line(101, u("山田太郎"), true) + line(102, u("山田花子"), true).trimmed()),
             "5:旧,101:山田太郎,102:山田花子", done},
            {"half-width kana whose bytes are UTF-8 too",
             sjis::toCp932(u("no,name\r\n") + screen.line(101, u("ﾅｶﾆｼ"), u("ﾅｶﾆｼ"), false) + u("\r\n")), "5:旧,101:ﾅｶﾆｼ",
             done},
            {"a doubled quote in a quoted item", sjis::toCp932(heading + line(101, u("\"山田\"\"太郎\"\"\""))),
             "5:旧,101:山田\"太郎\"", done},
            // The heading is skipped unread: the first line judged is the second.
            {"UTF-8 with kanji", (heading + line(101, u("山田太郎"))).toUtf8(), "",
             refusal("ファイルがUTF-8で保存されています。（2行目）", path)},
            {"UTF-8 half-width kana with the mark", "\xEF\xBB\xBF" + (u("no,name\r\n") + line(101, u("ﾅｶﾆｼ"))).toUtf8(), "",
             refusal("ファイルがUTF-8で保存されています。（1行目）", path)},
            {"UTF-8 half-width kana without the mark", (u("no,name\r\n") + line(101, u("ﾅｶﾆｼ"))).toUtf8(), "",
             refusal("ファイルがUTF-8で保存されています。（2行目）", path)},
            {"one UTF-8 line among CP932 lines",
             sjis::toCp932(heading + line(101, u("山田太郎"))) + line(102, u("東京")).toUtf8()
                 + sjis::toCp932(line(103, u("山田花子"))),
             "", refusal("UTF-8で保存された行があります。（3行目）", path)},
            {"a record still missing items at the end",
             sjis::toCp932(heading + line(101, u("山田太郎")) + line(102, u("山田花子")).left(12)), "",
             u("ファイルが途中で終わっています。\r\n[") + path + u("]\r\n取り込みを取り消しました。")},
        };
        for (const auto& c : cases) {
            const QString before = meet.value(u(screen.stored)).toString();
            importfixture::writeFile(path, c.bytes);
            const QStringList shown = screen.run(path);
            // The question comes first and the outcome second; at(1) below needs both, so the test
            // stops here otherwise.
            ASSERT_EQ(shown.size(), 2) << screen.name << ": " << c.name;
            EXPECT_EQ(shown.at(1), c.message) << screen.name << ": " << c.name;
            // An empty stored text, told by its first character, means a refusal: the rows must
            // then equal those read just before the run, even where a good record came ahead of
            // the fault.
            EXPECT_EQ(meet.value(u(screen.stored)).toString(), *c.stored ? u(c.stored) : before)
                << screen.name << ": " << c.name;
            // Import and refusal alike must have ended their transaction and given up exclusive
            // use of the database.
            EXPECT_EQ(swgene::gWs->transactionLevel(), 0) << screen.name << ": " << c.name;
            ASSERT_TRUE(swgene::gDB);
            EXPECT_FALSE(swgene::gDB->isExclusive()) << screen.name << ": " << c.name;
            // Takes both tables back to row 5, so the next case can expect 101 and 102 afresh
            // whichever screen ran.
            meet.exec(u("DELETE FROM 選手マスター WHERE 選手番号 <> 5; DELETE FROM チームマスター WHERE チーム番号 <> 5;"));
        }
    }
}
