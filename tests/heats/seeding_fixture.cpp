/*
 * Supplies the test data and the helpers shared by the tests of seeding and finals. Two functions
 * build SQL for whole meets, one for preliminaries still to be seeded and one with results ready
 * for the finals. The dump functions turn stored rows into text for comparison with golden files
 * or short strings. SeedingMeet opens a meet for the run, while finalSeedingOf and PdfPrints work
 * through the global handles in swgene and so need a meet opened before them.
 */
#include "seeding_fixture.h"

#include "common/swgene.h"
#include "heats/final_composition.h"
#include "heats/final_events.h"
#include "heats/preliminary_ranking.h"
#include "platform/dao/workspace.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace heatstest {

// Event 1 has 19 valid entries, event 2 has three relay teams and event 3 has none. The entries
// that must not be seeded have 10.00, faster than anyone else, so one let in by mistake would take
// the best seat and shift all the others.
QString seedingMeetSql()
{
    QString sql = QStringLiteral(
        "INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES "
        "(1, 1, 1, '自由形', '  50m', '予選', 0, 0), (2, 2, 1, 'リレー', ' 200m', 'タイム決勝', 0, 0), "
        "(3, 3, 2, '平泳ぎ', ' 100m', '予選', 0, 0);\n");
    // Times 21.00 to 39.00 by number, with three stored in special forms.
    for (int n = 1; n <= 19; ++n) {
        // Swimmer n gets 20 + n seconds, so number order is also time order. Swimmer 5 is the
        // exception: his 99:99.99 puts him last. Swimmers 7 and 9 keep their places, as their
        // special forms still begin with 27 and 29.
        QString time = QStringLiteral("   %1.00").arg(20 + n);
        if (n == 5)
            time = QStringLiteral("99:99.99");
        if (n == 7)
            time = QStringLiteral("   27.0#");
        if (n == 9)
            time = QStringLiteral("   29.0&");
        sql += QStringLiteral("INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム) "
                              "VALUES ('自由形', '  50m', 0, %1, 1, '%2');\n").arg(n).arg(time);
    }
    // Withdrawn, without a number, another sex, another distance: none of them is seeded.
    sql += QStringLiteral(
        "INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加) VALUES "
        "('自由形', '  50m', 0, 20, 1, '   10.00', -1), ('自由形', '  50m', 0, 0, 1, '   10.00', 0), "
        "('自由形', '  50m', 0, 21, 2, '   10.00', 0), ('自由形', ' 100m', 0, 22, 1, '   10.00', 0);\n"
        "INSERT INTO チームマスター (チーム番号, チーム名, 種目, 距離, 性別, クラス番号, エントリータイム) VALUES "
        "(101, 'Ａ', 'リレー', ' 200m', 1, 0, ' 1:50.00'), (102, 'Ｂ', 'リレー', ' 200m', 1, 0, ' 1:45.00'), "
        "(103, 'Ｃ', 'リレー', ' 200m', 1, 0, '99:99.99');\n");
    return sql;
}

// One line per lane row, then one line per event with its heat count. The brackets make padding
// visible, so a time with a blank missing counts as a difference.
QString dumpHeats(const testsupport::MeetDatabase& meet)
{
    const QString rows = meet.value(QStringLiteral(
        "SELECT group_concat(line, char(10)) FROM (SELECT 競技番号 || ' ' || 組 || ' ' || 水路 || ' ' || 選手番号 "
        "|| ' [' || エントリータイム || '] ' || クラス番号 || ' [' || ゴール || ']' AS line "
        "FROM 記録マスター ORDER BY 競技番号, 組, 水路)")).toString();
    const QString events = meet.value(QStringLiteral(
        "SELECT group_concat(line, char(10)) FROM (SELECT 'event ' || 競技番号 || ' ' || 組 AS line "
        "FROM プログラム ORDER BY 競技番号)")).toString();
    return rows + QLatin1Char('\n') + events + QLatin1Char('\n');
}

// Gives the heat count, the number of rows and the seated numbers, such as "1/8 22". Rows with
// number 0 are counted, but the CASE turns them into NULL, which group_concat skips. The blank
// after the count stays even when nobody is seated.
QString seatedOf(const testsupport::MeetDatabase& meet, int eventNo)
{
    return meet.value(QStringLiteral(
                          "SELECT IFNULL((SELECT 組 FROM プログラム WHERE 競技番号 = %1), '-') || '/' || COUNT(*) || ' ' "
                          "|| IFNULL(group_concat(CASE WHEN 選手番号 > 0 THEN 選手番号 END), '') "
                          "FROM (SELECT 選手番号 FROM 記録マスター WHERE 競技番号 = %1 ORDER BY 選手番号)").arg(eventNo))
        .toString();
}

QString finalsMeetSql()
{
    QString sql = QStringLiteral(
        "INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号, 日付, 時間) VALUES "
        "(1, 11, 1, '自由形', '  50m', '予選', 3, 0, '2026/12/14', '10:00'), "
        "(2, 12, 1, '自由形', '  50m', 'Ｂ決勝', 1, 0, '2026/12/14', '15:00'), "
        "(3, 13, 1, '自由形', '  50m', '決勝', 1, 0, '2026/12/14', '16:00'), "
        "(5, 15, 2, '自由形', '  50m', '予選', 1, 0, '2026/12/14', '10:30');\n");
    // Results run from 31.00 upwards by number. Swimmer 9 ties with 8 at 38.00 and 17 ties with 16
    // at 46.00, just at the cuts after 8 and 16 places. Swimmer 20 has a blank result, 21 has
    // 99:99.99, and 22 has a time but status 2.
    for (int n = 1; n <= 22; ++n) {
        QString goal = QStringLiteral("   %1.00 ").arg(30 + n);
        if (n == 9)
            goal = QStringLiteral("   38.00 ");
        if (n == 17)
            goal = QStringLiteral("   46.00 ");
        if (n == 20)
            goal = QStringLiteral("         ");
        if (n == 21)
            goal = QStringLiteral("99:99.99 ");
        // Heats are filled eight at a time: swimmer 9 is in heat 2 lane 1, and swimmer 22 in heat
        // 3 lane 6.
        sql += QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, 事由入力ステータス, ゴール, 選手番号, 第1泳者, "
                              "第2泳者, 第3泳者, 第4泳者, クラス番号) VALUES (1, %1, %2, %3, '%4', %5, 0, 0, 0, 0, 0);\n")
                   .arg((n - 1) / 8 + 1).arg((n - 1) % 8 + 1).arg(n == 22 ? 2 : 0).arg(goal).arg(n);
        sql += QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名) VALUES (%1, 1, '選手%1');\n").arg(n);
    }
    return sql;
}

// Rows already in final 3 before a run. Swimmers 98 and 99 have no preliminary result, swimmer 2
// has one, and lane 9 lies beyond the eight lanes. The text 'old' tells an untouched row from a
// rewritten one.
QString finalRowsBeforeRunSql()
{
    return QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, ゴール, 予選タイム) VALUES "
                          "(3, 1, 4, 99, '   30.50 ', 'old'), (3, 1, 5, 2, '   32.10 ', 'old'), "
                          "(3, 1, 9, 98, '         ', 'old');");
}

QString dumpFinals(const testsupport::MeetDatabase& meet)
{
    // The preliminary, event 1, is left out. IFNULL is needed for columns that may be unset, since
    // one NULL would turn the whole line into NULL and group_concat would drop it.
    const QString rows = meet.value(QStringLiteral(
        "SELECT group_concat(line, char(10)) FROM (SELECT 競技番号 || ' ' || 組 || ' ' || 水路 || ' ' || 選手番号 "
        "|| ' [' || 予選タイム || '] [' || IFNULL(引継タイム1, '-') || '] ' || IFNULL(クラス番号, '-') || ' [' || ゴール || ']' AS line "
        "FROM 記録マスター WHERE 競技番号 >= 2 ORDER BY 競技番号, 組, 水路)")).toString();
    const QString events = meet.value(QStringLiteral(
        "SELECT group_concat(line, char(10)) FROM (SELECT 'event ' || 競技番号 || ' ' || 予決 || ' ' || 組 || ' ' "
        "|| 印刷用番号 || ' ' || 日付 || ' [' || 時間 || ']' AS line FROM プログラム ORDER BY 競技番号)")).toString();
    return rows + QLatin1Char('\n') + events + QLatin1Char('\n');
}

QString golden(const QString& name)
{
    QFile file(QStringLiteral(ZU_TEST_DATA_DIR "/heats/") + name);
    // The message is returned as the expected text, so the failed comparison itself names the file
    // that could not be opened.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("missing golden file ") + name;
    return QString::fromUtf8(file.readAll());
}

// Works on a copy of the print database, so that printing leaves the built one as it is. The
// workspace in swgene must be open already, because the copy is opened through it.
PdfPrints::PdfPrints()
{
    const QString printPath = dir_.filePath(QStringLiteral("PRINT.MDB"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(ZU_BINARY_DIR "/bin/PRINT.MDB"), printPath));
    swgene::gPrintDB = swgene::gWs->openDatabase(printPath);
    swgene::gPrintMdbPath = printPath;
    swgene::gPntPath = QStringLiteral(ZU_BINARY_DIR "/bin/");
    qputenv("ZU_PRINT_TO_PDF_DIR", dir_.filePath(QStringLiteral("pdf")).toUtf8());
}

PdfPrints::~PdfPrints()
{
    // Closes the copy before dir_, which holds it, is destroyed.
    swgene::gPrintDB.reset();
    qunsetenv("ZU_PRINT_TO_PDF_DIR");
}

QString PdfPrints::text() const
{
    QString text;
    QDir folder(dir_.filePath(QStringLiteral("pdf")));
    // Sorted by name, so the joined text has the same order on each run. Without any PDF the
    // result is empty.
    for (const QString& name : folder.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name)) {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), folder.filePath(name), QStringLiteral("-")});
        pdftotext.waitForFinished();
        text += QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    return text;
}

SeedingMeet::SeedingMeet()
    : meet_(seedingMeetSql())
    , opened_(std::make_unique<testsupport::OpenedMeet>(meet_.path()))
{
}

SeedingMeet::~SeedingMeet() = default;

// Builds the input for a finals run from the open meet, which must hold event 1 as the
// preliminary. The order matters: the usable final lanes decide how many ranking lines are wanted,
// and the proposal is made from that ranking. Without a B final its event number is 0.
heats::FinalSeeding finalSeedingOf(bool bFinal, const QString& laneUse)
{
    using namespace heats;
    const std::vector<FinalEvent> programme = readFinalProgramme(*swgene::gDB);
    const FinalEvent& preliminary = *findEvent(programme, 1);
    FinalSeeding s;
    s.aFinal = 3;
    s.bFinal = bFinal ? 2 : 0;
    s.finalLanes = {8, laneUse, bFinal};
    s.preliminaryLanes = {8, laneUse, false};
    const auto results = readPreliminaryResults(*swgene::gDB, {1, false, std::nullopt, 0});
    s.ranking = rankForFinals(results, rankingLinesWanted(s.finalLanes.usableCount(), bFinal), {});
    s.composition = proposeFinals(s.ranking, s.finalLanes);
    s.preliminary = preliminary;
    return s;
}

// The event values fit events 1 to 3 of seedingMeetSql and must be changed along with it. Printing
// is off, so a test that wants a start list sets both the choice and the callback.
heats::SeedingRun SeedingMeet::runOf(int eventNo)
{
    heats::SeedingRun run;
    run.title = QStringLiteral("title");
    run.event = {eventNo, eventNo == 3 ? 2 : 1, eventNo == 1 ? 2 : eventNo == 2 ? 4 : 3,
                 eventNo == 1 ? 1 : eventNo == 2 ? 6 : 3, 0, eventNo == 2 ? 2 : 1};
    run.lanes = {8, QStringLiteral("1111111111"), 3, false};
    run.choices.printStartList = false;
    return run;
}

heats::SeedOutcome SeedingMeet::seed(int eventNo)
{
    return heats::SUB_YosenHangumi(runOf(eventNo));
}

} // namespace heatstest
