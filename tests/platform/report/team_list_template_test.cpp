// The relay team list printed through its real template, installed in the program folder.

#include "platform/dao/database.h"
#include "platform/report/report_control.h"
#include "platform/report/report_error.h"

#include "pdf_text.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace report;

namespace {

// One row of チーム印刷 as the team list screen writes it.
std::vector<QVariant> teamRow(int counter)
{
    // The counter starts at 0 and team numbers at 1, so counter 0 gives "   1", チーム001 and, being
    // odd, 男子. The order of the values matters, since writeWorkTable stores value c in フィールド(c +
    // 1). The padding blanks are part of the data.
    const int team = counter + 1;
    return {
        counter,
        QStringLiteral("%1").arg(team, 4),
        QStringLiteral("チーム%1").arg(team, 3, 10, QChar(u'0')),
        QStringLiteral("ﾁｰﾑ%1").arg(team, 3, 10, QChar(u'0')),
        team % 2 ? QStringLiteral("男子") : QStringLiteral("女子"),
        QStringLiteral("東京　"),
        QStringLiteral("ﾘﾚｰ           "),
        QStringLiteral(" 400m"),
        QStringLiteral(" 4:01.23 "),
        QStringLiteral("高"),
        QStringLiteral("一般        "),
        QStringLiteral("2024/05/01 09:30"),
        QStringLiteral("（チームNO.順）"),
    };
}

// A copy of the program's PRINT.MDB whose work table チーム印刷 holds `teams` rows, as the
// screen leaves it before it runs the report.
QString writeWorkTable(const QTemporaryDir& dir, int teams)
{
    const QString path = dir.filePath(QStringLiteral("PRINT.MDB"));
    // Working on a copy keeps the added rows out of the build's own PRINT.MDB.
    if (!QFile::copy(QStringLiteral(ZU_BINARY_DIR "/bin/PRINT.MDB"), path))
        ADD_FAILURE() << "the build has no PRINT.MDB";
    auto db = dao::Database::open(path);
    dao::Recordset work = db->openRecordset(QStringLiteral("チーム印刷"), dao::RecordsetType::Table);
    for (int i = 0; i < teams; ++i) {
        const std::vector<QVariant> row = teamRow(i);
        // Each row is one addNew, a setField per column, then update, which stores it.
        work.addNew();
        for (size_t c = 0; c < row.size(); ++c)
            work.setField(QStringLiteral("フィールド%1").arg(c + 1), row[c]);
        work.update();
    }
    // The recordset is closed before its database, and both before the path is returned, because
    // the control opens the same file next.
    work.close();
    db->close();
    return path;
}

// Prints the list through the installed template and returns the PDF text page by page.
QStringList printTeamList(int teams, const QString& danFormula, const QString& classFormula)
{
    // The folder and the PDF in it vanish when this function returns, so the text is read here and
    // only strings are handed back.
    QTemporaryDir dir;
    // Has to be set before setAction(1), and is unset right after it so that later tests do not
    // inherit it.
    qputenv("ZU_PRINT_TO_PDF_DIR", dir.filePath(QStringLiteral("pdf")).toUtf8());
    ReportControl control;
    control.setFormulas(0, danFormula);
    control.setFormulas(1, classFormula);
    control.setDataFiles(0, writeWorkTable(dir, teams));
    control.setReportFileName(QStringLiteral(ZU_BINARY_DIR "/bin/チーム一覧印刷.rpt"));
    control.setAction(1);
    qunsetenv("ZU_PRINT_TO_PDF_DIR");
    QProcess fonts;
    // pdffonts lists the fonts used in the PDF. As the check sits in this helper, it covers every
    // list printed through it.
    fonts.start(QStringLiteral("pdffonts"), {control.lastOutputFile()});
    fonts.waitForFinished(30000);
    EXPECT_TRUE(fonts.readAllStandardOutput().contains("IPAGothic")) << "ＭＳ ゴシック is drawn with IPAGothic";
    return test::pdfPages(control.lastOutputFile());
}

} // namespace

// 100 teams fill the pages as 43 + 43 + 14.
TEST(TeamListTemplate, PrintsEveryTeamOnItsPageWithTheScreensHeadings)
{
    // 43 teams fit on an A4 page under the headings.
    const QStringList pages =
        printTeamList(100, QStringLiteral("Dan='団体名'"), QStringLiteral("クラス='クラス'"));
    ASSERT_EQ(pages.size(), 3);
    const struct {
        int page;
        int firstTeam, lastTeam;
    } expected[] = {{0, 1, 43}, {1, 44, 86}, {2, 87, 100}};
    for (const auto& e : expected) {
        const QString& text = pages[e.page];
        // All 100 teams are looked up on each page, so a team that is missing, repeated or on the
        // wrong page fails. The three-digit numbers keep team 1 (チーム001) from matching inside team
        // 10 or 100.
        for (int team = 1; team <= 100; ++team) {
            const bool here = team >= e.firstTeam && team <= e.lastTeam;
            EXPECT_EQ(text.contains(QStringLiteral("チーム%1").arg(team, 3, 10, QChar(u'0'))), here)
                << "team " << team << " on page " << e.page + 1;
        }
        EXPECT_TRUE(text.contains(QStringLiteral("チームマスター一覧")));
        EXPECT_TRUE(text.contains(QStringLiteral("（チームNO.順）")));
        EXPECT_TRUE(text.contains(QStringLiteral("2024/05/01 09:30")));
        EXPECT_TRUE(text.contains(QStringLiteral("団体名")));
        EXPECT_TRUE(text.contains(QStringLiteral("クラス")));
        EXPECT_TRUE(text.contains(QStringLiteral("%1 / 3").arg(e.page + 1)));
    }
    // One detail line carries the whole row, column by column.
    const QString line1 = pages[0].split(u'\n').filter(QStringLiteral("チーム001")).value(0).simplified();
    // simplified() turns each run of blanks, the wide one after 東京 included, into one space. The
    // line begins with the team number 1 and not with the counter 0, so フィールド1 is not printed.
    EXPECT_EQ(line1, QStringLiteral("1 チーム001 ﾁｰﾑ001 男子 東京 ﾘﾚｰ 400m 4:01.23 高 一般"));
}

// No teams still give one page with its headings. The pattern accepts any number of blanks inside
// 加  盟, because the text layout need not keep their count, and a class formula of blanks must
// leave no クラス on the page.
TEST(TeamListTemplate, DefaultHeadingsWithoutClassesAndAnEmptyRegister)
{
    const QStringList pages = printTeamList(0, QStringLiteral("Dan='加  盟'"), QStringLiteral("クラス='      '"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("加 +盟"))));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("クラス")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1 / 1")));
}

// Two causes share one error number: NONE.MDB is never created, and EMPTY.MDB is a database
// without the work table. In both cases the message has to name the table as well as the file.
TEST(TeamListTemplate, MissingDataFileOrWorkTableIsTheControlsError)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("EMPTY.MDB"));
    // Closed at once, so that only the file remains for the control to open.
    dao::Database::create(empty)->close();
    for (const QString& dataFile : {dir.filePath(QStringLiteral("NONE.MDB")), empty}) {
        ReportControl control;
        control.setDataFiles(0, dataFile);
        control.setReportFileName(QStringLiteral(ZU_BINARY_DIR "/bin/チーム一覧印刷.rpt"));
        EXPECT_EQ(control.printReport(), static_cast<int>(ReportErrorNumber::DataUnreadable));
        EXPECT_TRUE(control.lastErrorText().contains(QStringLiteral("チーム印刷")));
        EXPECT_TRUE(control.lastErrorText().contains(dataFile));
    }
}
