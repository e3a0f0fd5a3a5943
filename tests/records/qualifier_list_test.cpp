/*
 * Turns staged qualifying rows into the printed list and checks the result at two points: the rows
 * of the print table, and the text of the page printed from them. The fixture prepares a meet, a
 * staging table and a private copy of PRINT.MDB. fillQualifierList() groups the staged rows, looks
 * up names in the meet and writes the lines, which the report template then reads from the copied
 * file.
 */
#include "records/qualifier_list.h"

#include "records/qualifier_run.h"

#include "common/swgene.h"
#include "gui_app.h"
#include "longest_texts.h"
#include "meet_fixture.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/report/formulas.h"
#include "platform/report/report_control.h"
#include "test_text.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace records;

namespace {

// Swimmer 301 has 主所属 1 and prints Ａ; 302 has 主所属 4 and prints Ｂ, in line with 選手使用所属 = 2. The
// quotes inside the meet name test that it survives being placed in a report formula.
const char* kMeet =
    "UPDATE 大会設定 SET 大会名1 = '第1回 \"春\" 大会', 大会名印刷 = 1, 選手使用所属 = 2;"
    "INSERT INTO 選手マスター (選手番号, 氏名, 所属名称1, 所属名称2, 学校, 学年, 主所属) VALUES"
    " (301, '一郎', 'Ａ', 'Ｂ', '中学', 2, 1), (302, '二郎', 'Ａ', 'Ｂ', '高校', 0, 4), (303, '三郎', NULL, NULL, NULL, 3, 1),"
    " (7, '七子', 'Ｓ', NULL, '小学', 6, 1);"
    "INSERT INTO チームマスター (チーム番号, チーム名, 学校) VALUES (31, 'Ａクラブ', '高校');";

// A relay team and its legs at one time, a swimmer qualifying twice in one category, a
// special slot without entry time, a 300 m after 1500 m, a number not in the register and
// a blank number.
const char* kStaged =
    "INSERT INTO ＫＤＷＳＹＳ出 VALUES ('T  31', '6', '5', ' 1', ' 3:50.0-', '1'), ('  301', '6', '5', ' 1', ' 3:50.0-', '1'),"
    " ('  302', '6', '5', ' 1', ' 3:50.0-', '1'), ('  303', '6', '5', ' 1', ' 3:50.0-', '1'),"
    " ('  301', '1', '3', ' 1', '   58.00', '1'), ('  301', '1', '3', ' 1', '   57.50', '1'),"
    " ('  302', '1', '3', ' 1', '   57.50', '1'), ('    7', '1', '3', ' 1', '99:99.99', '1'),"
    " ('  303', '1', '8', ' 1', ' 3:10.00', '1'), ('  303', '1', '7', ' 1', '16:00.00', '1'),"
    " ('  999', '1', '7', ' 1', '17:00.00', '1'), ('     ', '1', '7', ' 1', '17:00.00', '1')";

// opened_ takes the path of meet_, so it must be declared after it. The tests reach the meet
// through swgene::gDB, while temp_ and print_ are opened separately.
class QualifierList : public testing::Test {
protected:
    QualifierList() : meet_(QString::fromUtf8(kMeet)), opened_(meet_.path())
    {
        guiApp();
        temp_ = ws_.createDatabase(QDir(meet_.folder()).filePath(QStringLiteral("TEMP.MDB")));
        recreateStagingTable(*temp_);
        temp_->execute(QString::fromUtf8(kStaged));
        const QString printPath = QDir(meet_.folder()).filePath(QStringLiteral("PRINT.MDB"));
        // The tests rewrite the print table, so they work on a copy. EXPECT is used because a
        // fatal ASSERT returns from its function, which a constructor does not allow.
        EXPECT_TRUE(QFile::copy(QStringLiteral(ZU_BINARY_DIR "/bin/PRINT.MDB"), printPath));
        print_ = ws_.openDatabase(printPath);
    }
    std::vector<QString> lines() const
    {
        // Joins each row into one string with bars, in the order of insertion. In SQL a Null in
        // any of フィールド2 to 4 makes their whole concatenation Null, so one ifnull covers the three.
        // Full-width blanks are removed below, but ordinary padding stays visible.
        dao::Recordset rs = print_->openRecordset(
            u("SELECT フィールド1 || '|' || ifnull(trim(フィールド2) || trim(フィールド3) || trim(フィールド4), '') || '|' ||"
              " ifnull(フィールド9, '') || '|' || ifnull(フィールド10, '') || '|' || ifnull(フィールド11, '') || '|' ||"
              " ifnull(フィールド12, '') || '|' || ifnull(フィールド13, '') FROM 標準突破者印刷 ORDER BY rowid"),
            dao::RecordsetType::Snapshot);
        std::vector<QString> result;
        for (; !rs.eof(); rs.moveNext())
            result.push_back(rs.field(0).toString().replace(QChar(0x3000), QString()));
        return result;
    }
    // Fills the list and prints it through its template; the page's text.
    QString printedPage(report::ReportControl& control)
    {
        fillQualifierList(*temp_, *print_, *swgene::gDB, nullptr);
        // The report opens PRINT.MDB by its path, so the connection is closed first. After this
        // call lines() can no longer read from print_.
        print_->close();
        setQualifierFormulas(control, true, *swgene::gDB);
        const QString pdfDir = QDir(meet_.folder()).filePath(QStringLiteral("pdf"));
        // Set only around the print action and removed straight after it, so that later tests in
        // the same process do not inherit the PDF folder.
        qputenv("ZU_PRINT_TO_PDF_DIR", pdfDir.toUtf8());
        control.setDataFiles(0, QDir(meet_.folder()).filePath(QStringLiteral("PRINT.MDB")));
        control.setReportFileName(QStringLiteral(ZU_BINARY_DIR "/bin/標準突破者.rpt"));
        control.setAction(1);
        qunsetenv("ZU_PRINT_TO_PDF_DIR");
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), control.lastOutputFile(), QStringLiteral("-")});
        // The outcome of the wait is not examined: if pdftotext is absent the text comes back
        // empty and the contains() checks of the callers fail.
        text.waitForFinished(30000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    testsupport::MeetDatabase meet_;
    testsupport::OpenedMeet opened_;
    dao::Workspace ws_;
    std::shared_ptr<dao::Database> temp_;
    std::shared_ptr<dao::Database> print_;
};

} // namespace

// The twelve staged rows form eleven groups, since 301 has two times in one category and keeps
// 57.50 over 58.00. Equal times are listed from the highest number down, so 302 precedes 301, and
// team 31 precedes its legs. The title stands only on the first line of a category. Number 999
// leaves a line with nothing but its category number, and the blank number leaves none, which
// makes ten lines. Grade 0 prints as 高 without a digit.
TEST_F(QualifierList, OneLinePerNumberAndCategoryWithItsBestTime)
{
    int lastValue = 0, maximum = 0;
    const int written = fillQualifierList(*temp_, *print_, *swgene::gDB, [&](int v, int m) { lastValue = v; maximum = m; });
    const QString s16(16, QLatin1Char(' '));
    // Times keep the blank after the eighth place; a special slot without a time prints none.
    const std::vector<QString> expected{
        u("1|男子自由形100m|302|二郎|Ｂ") + QString(14, QLatin1Char(' ')) + u("|高 |   57.50 "),
        u("1||301|一郎|Ａ") + QString(14, QLatin1Char(' ')) + u("|中 2|   57.50 "),
        u("1||7|七子|Ｓ") + QString(14, QLatin1Char(' ')) + u("|小 6|         "),
        u("2|男子自由形1500m|303|三郎|") + s16 + u("||16:00.00 "),
        u("2||||||"),
        u("3|男子自由形300m|303|三郎|") + s16 + u("|| 3:10.00 "),
        u("4|男子リレー400m|31|Ａクラブ") + QString(22, QLatin1Char(' ')) + u("||高校| 3:50.0･ "),
        u("4||303|三郎|") + s16 + u("||99:99.99"),
        u("4||302|二郎|Ｂ") + QString(14, QLatin1Char(' ')) + u("|高 |99:99.99"),
        u("4||301|一郎|Ａ") + QString(14, QLatin1Char(' ')) + u("|中 2|99:99.99"),
    };
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(written, int(expected.size()));
    EXPECT_EQ(maximum, 11 + 10); // eleven grouped rows: the blank number advances the bar too
    EXPECT_EQ(lastValue, 11);
}

// An empty staging table is an error (no current record), which the screen reports with
// "印刷できませんでした。"; the work table is left empty, not with the previous list.
TEST_F(QualifierList, AnEmptyStagingTableIsNoCurrentRecordAndLeavesNoLines)
{
    // The first fill leaves real lines behind; without them the final check could not tell
    // clearing the table from never writing to it.
    fillQualifierList(*temp_, *print_, *swgene::gDB, nullptr);
    temp_->execute(u("DELETE FROM ＫＤＷＳＹＳ出"));
    try {
        fillQualifierList(*temp_, *print_, *swgene::gDB, nullptr);
        ADD_FAILURE() << "an empty staging table printed";
    } catch (const dao::DaoError& e) {
        EXPECT_EQ(e.number(), dao::err::NoCurrentRecord);
    }
    EXPECT_TRUE(lines().empty());
}

TEST_F(QualifierList, PrintsThroughItsTemplateWithTheMeetNameAsTyped)
{
    report::ReportControl control;
    const QString page = printedPage(control);
    // Parsing the formula back undoes its quoting, so the comparison is with the name as typed,
    // inner quotes included.
    EXPECT_EQ(report::parseFormula(control.formulas(2))->value.trimmed(), u("第1回 \"春\" 大会"));
    EXPECT_EQ(report::parseFormula(control.formulas(1))->value, u("判定対象 　1/10秒まで"));
    EXPECT_EQ(report::parseFormula(control.formulas(3))->value.size(), 50);
    EXPECT_TRUE(page.contains(u("第1回 \"春\" 大会"))) << page.toStdString();
    EXPECT_TRUE(page.contains(u("Ａクラブ"))) << page.toStdString();
    EXPECT_TRUE(page.contains(u("16:00.00"))) << page.toStdString();
}

// The longest name the register takes prints whole, and the affiliation beside it as long as
// its box takes.
TEST_F(QualifierList, TheLongestNameTheRegisterTakesPrintsWhole)
{
    // Has to run before printedPage(), which copies the names from the meet into the print table.
    swgene::gDB->executeScript(testsupport::longestNamesSql(QStringLiteral("301")));
    report::ReportControl control;
    const QString page = printedPage(control);
    EXPECT_TRUE(page.contains(testsupport::kLongestName)) << page.toStdString();
    EXPECT_TRUE(page.contains(testsupport::kLongestAffiliation)) << page.toStdString();
}
