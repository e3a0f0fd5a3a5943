/*
 * Tests the CSV import of relay teams at three levels: one split line turned into a team, a whole
 * file written into a meet database, and the import screen driven by a button click. The lines
 * come from one valid sample with chosen items replaced, so each case differs from a good line
 * just where it says. The file tests write CP932 text beside a temporary meet, import it, then
 * query the table to see what was stored.
 */
#include "exchange/csv_team.h"
#include "exchange/csv_team_screen.h"

#include "common/swgene.h"
#include "common/vocabulary.h"
#include "gui_app.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/sjis/cp932.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "test_text.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace exchange;

namespace {

// number, name, yomigana, affiliation, member body, school, class, sex, event code, time
QStringList teamItems(std::initializer_list<std::pair<int, const char*>> changes = {})
{
    QStringList items = {u("12"), u("東京ＳＣ　Ａ"), u("ﾄｳｷｮｳ"), u("7"), u("13"), u("2"), u("3"), u("1"), u("60400"), u("132.5")};
    // Positions count from 1, as in the column list above: {9, "10050"} replaces items[8], the
    // event code. A position outside 1 to 10 would index past the list.
    for (const auto& [position, text] : changes)
        items[position - 1] = u(text);
    return items;
}

} // namespace

// Times are packed digits, minutes before the last two whole digits: 132.5 is stored as 1:32.5,
// while 6512 (65 minutes) and 165.00 (65 seconds) drop the line. A time with a colon keeps the
// line but is stored as 99:99.99. Number 10000 passes when the file's numbers are not used.
TEST(CsvTeamRules, LinesFailingACheckAreSkipped)
{
    const struct {
        const char* name;
        std::initializer_list<std::pair<int, const char*>> changes;
        bool useFileNumber;
        bool classes;
        const char* stored; // stroke|distance|time|class|sex, "" = skipped
    } cases[] = {
        {"relay", {}, true, true, "リレー| 400m| 1:32.5& |3|1"},
        {"individual stroke", {{9, "10050"}, {10, "5832.10"}}, true, true, "自由形|  50m|58:32.1# |3|1"},
        {"seconds only", {{10, "45.23"}}, true, true, "リレー| 400m|   45.23 |3|1"},
        {"time with a colon", {{10, "1:32.50"}}, true, true, "リレー| 400m|99:99.99 |3|1"},
        {"65 minutes", {{10, "6512"}}, true, true, ""},
        {"65 seconds", {{10, "165.00"}}, true, true, ""},
        {"code 60050", {{9, "60050"}}, true, true, ""},
        {"code of four", {{9, "6400"}}, true, true, ""},
        {"number 0 keeping numbers", {{1, "0"}}, true, true, ""},
        {"number 10000 numbered", {{1, "10000"}}, false, true, "リレー| 400m| 1:32.5& |3|1"},
        {"class -1 with classes", {{7, "-1"}}, true, true, ""},
        {"class -1 without", {{7, "-1"}}, true, false, "リレー| 400m| 1:32.5& |-1|1"},
        {"class 150", {{7, "150"}}, true, true, ""},
        {"sex 5", {{8, "5"}}, true, true, ""},
        {"sex 0", {{8, "0"}}, true, true, "リレー| 400m| 1:32.5& |3|0"},
        {"yomigana with kanji", {{3, "東京"}}, true, true, ""},
    };
    for (const auto& c : cases) {
        const auto team = csvTeam(teamItems(c.changes), c.useFileNumber, c.classes);
        // Padding is stripped from the stroke alone, so the blanks in distance and time are
        // compared too. A skipped line gives a null QString, which equals the empty expected text.
        const QString stored = team ? team->種目.trimmed().remove(QChar(0x3000)) + u("|") + team->距離 + u("|")
                + team->エントリータイム + u("|") + QString::number(team->クラス番号) + u("|") + QString::number(team->性別)
                                    : QString();
        EXPECT_EQ(stored, u(c.stored)) << c.name;
    }
}

TEST(CsvTeamRules, ImportOverwritesATeamAndEmptiesItsLegs)
{
    // Team 12 starts with swimmers 5 and 8 in its legs, so the import has something to clear.
    testsupport::MeetDatabase meet(u("INSERT INTO チームマスター (チーム番号, チーム名, 第1泳者, 第4泳者) VALUES (12, '旧', 5, 8);"));
    const QString path = meet.folder() + u("/teams.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(sjis::toCp932(u("header\r\n") + teamItems().join(u(",")) + u("\r\n") + teamItems({{1, "13"}, {8, "2"}}).join(u(","))
                             + u("\r\n")));
    // Closing flushes the buffered bytes before the import opens the file by its path.
    file.close();
    dao::Workspace ws;
    auto db = ws.openDatabase(meet.path());
    EXPECT_EQ(SUB_CsvTeamImport(*db, {path, true, 1, true}).stop, 0);
    // The 00 is legs 1 and 4, both reset. They must be 0 and not NULL, since NULL would blank the
    // whole concatenation.
    EXPECT_EQ(meet.value(u("SELECT group_concat(チーム番号 || ':' || trim(ヨミガナ) || ':' || 第1泳者 || 第4泳者 || ':' || 学校) "
                           "FROM チームマスター WHERE チーム番号 = 12"))
                  .toString(),
              u("12:ﾄｳｷｮｳ:00:") + FNC_CodeText(5, 2));
    // Numbering from 9999 leaves room for one of the two teams: the first is stored and stays, the
    // second stops the import with -1.
    EXPECT_EQ(SUB_CsvTeamImport(*db, {path, false, 9999, true}).stop, -1);
    EXPECT_EQ(meet.value(u("SELECT group_concat(チーム番号) FROM チームマスター")).toString(), u("12,13,9999"));
}

TEST(CsvTeamRules, BlankLinesAreSkippedAndRefusedLinesCounted)
{
    testsupport::MeetDatabase meet;
    const QString path = meet.folder() + u("/teams.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(sjis::toCp932(u("header\r\n") + teamItems().join(u(",")) + u("\r\n\r\n") + teamItems({{8, "5"}}).join(u(","))
                             + u("\r\n") + teamItems({{1, "13"}}).join(u(",")) + u("\r\n")));
    file.close();
    dao::Workspace ws;
    auto db = ws.openDatabase(meet.path());
    const ImportOutcome outcome = SUB_CsvTeamImport(*db, {path, true, 1, true});
    EXPECT_EQ(outcome.stop, 0);
    // Just the line with sex 5 counts; the blank line does not, and team 13 after both is still
    // imported.
    EXPECT_EQ(outcome.leftOut, 1);
    EXPECT_EQ(meet.value(u("SELECT group_concat(チーム番号) FROM チームマスター")).toString(), u("12,13"));
}

// The screen's bar stands full when it reports the whole file read, however many teams the
// file held.
TEST(CsvTeamScreen, TheBarIsFullWhenTheImportReportsCompletion)
{
    guiApp();
    for (int teams : {1, 4, 11}) {
        testsupport::MeetDatabase meet;
        testsupport::OpenedMeet opened(meet.path());
        swgene::gSwimMdbPath = meet.path();
        QString text = u("heading\r\n");
        // Distinct numbers keep one team from overwriting another, so the row count below equals
        // teams.
        for (int n = 1; n <= teams; ++n)
            text += teamItems({{1, QString::number(n).toUtf8().constData()}}).join(u(",")) + u("\r\n");
        const QString path = meet.folder() + u("/teams.csv");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sjis::toCp932(text));
        file.close();

        CSVTeam& screen = ui::forms::instance<CSVTeam>();
        screen.showModeless();
        screen.Label5->setText(path);
        ui::ScriptedMessageBoxes boxes;
        boxes.push(ui::MsgAnswer::Yes);
        // Stays -1 if the completion message never appears, so a missing report cannot pass for a
        // full bar.
        int barAtReport = -1;
        // The bar is sampled while the box is shown, as its value after the click could differ.
        boxes.onShown([&](const ui::MsgRequest& box) {
            if (box.text == u("処理を完了しました。"))
                barAtReport = screen.ProgressBar1->value();
        });
        screen.Command5->click();
        EXPECT_EQ(barAtReport, screen.ProgressBar1->maximum()) << teams << " teams";
        EXPECT_EQ(meet.value(u("SELECT COUNT(*) FROM チームマスター")).toInt(), teams);
        // Drops the form so the next pass starts with a new one; screen must not be used after
        // this.
        ui::forms::unloadAll();
    }
}
