/*
 * Runs the programme settings print of the SWPM03 screen from key press to PDF. The fixture opens
 * a meet together with its print surroundings, chooses a print option, presses F4 and keeps the
 * rows the report read from its work table. The tests compare those rows, look for text in the
 * finished PDF, and check the message shown when there is nothing to list.
 */
#include "points/point_text.h"
#include "points/swpm03.h"

#include "gui_app.h"
#include "platform/ui/message_box.h"
#include "points_meet.h"
#include "print_work.h"
#include "screen_keys.h"

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using pointstest::Options;
using pointstest::PointsMeet;

// Events of programmeSql() and 4 (preliminaries holding system 1), 6 (swim-off) and 2 in class 1.
QString programmeWithMoreRounds()
{
    return pointstest::programmeSql() +
           QStringLiteral("INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, クラス番号) VALUES"
                          " (4, 2, '平泳ぎ', NULL, '予選', 0), (6, 4, '自由形', '  50m', 'スイムオフ', 0);"
                          "INSERT INTO SWPSET (FLDA, FLDB) VALUES (4, 1);"
                          "INSERT INTO クラス (番号, クラス名称) VALUES (1, '一般');"
                          "UPDATE プログラム SET クラス番号 = 1 WHERE 競技番号 = 2;");
}

// Each printed row's columns joined by "|", a column not written shown as "-".
QStringList lines(const report::RowTable& printed)
{
    QStringList out;
    for (const auto& row : printed.rows) {
        QStringList cells;
        // The twelve columns are running number, unit, target events, event, sex, distance,
        // stroke, round, class, target mark, point system and calculated mark. A null shows as a
        // dash and an empty text as nothing, so the two stay apart.
        for (int c = 0; c < 12; ++c)
            cells << (row[size_t(c)].isNull() ? QStringLiteral("-") : row[size_t(c)].toString().trimmed());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Holds the meet, its print surroundings and the scripted message boxes for one test; a test may
// call open again to start over with other options.
class ProgrammeSetPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        guiApp();
        open(Options{3, 1, 2, 1, true});
    }
    // Units 3 (団体番号), target events as given, class division as given.
    void open(Options options)
    {
        // The print work goes first: its destructor closes the print database, whose file lies in
        // the folder of the meet.
        work.reset(); // one open meet at a time
        meet.reset();
        meet = std::make_unique<PointsMeet>(programmeWithMoreRounds(), options);
        // Needs the meet already open, as it copies PRINT.MDB into the meet's folder and opens it
        // through swgene::gWs.
        work = std::make_unique<pointstest::PrintWork>(meet->db().folder());
    }

    // Prints through SWPM03's F4 with the option chosen; the rows the report read.
    report::RowTable print(int option)
    {
        points::SWPM03 screen;
        report::RowTable printed;
        // The capture has to be in place before F4, or the rows would be read without being kept.
        pointstest::CapturedRows::capture(screen.CrystalReport1, printed);
        screen.Option1[option]->click();
        press(&screen, Qt::Key_F4);
        // The file name is taken here because the screen and its report control end with this
        // method.
        lastPdf_ = screen.CrystalReport1.lastOutputFile();
        EXPECT_TRUE(screen.Command4->isEnabled());
        return printed;
    }

    // Declared before work, so that it is destroyed after it, in the same order as in open.
    std::unique_ptr<PointsMeet> meet;
    std::unique_ptr<pointstest::PrintWork> work;
    ui::ScriptedMessageBoxes boxes;
    QString lastPdf_;
};

TEST_F(ProgrammeSetPrint, AllEventsMarkTheTargetEventsWithTheirStoredSystems)
{
    // Event 1 gets the mark too, although it is a timed final and no target under option 2. Its
    // last three columns still come out as dashes, while event 2 shows the filled mark.
    ASSERT_TRUE(meet->exec(QStringLiteral("UPDATE SWPSET SET %1 = -1 WHERE FLDA IN (1, 2)").arg(points::markField(QStringLiteral("32")))));
    const report::RowTable printed = print(0);
    ASSERT_TRUE(boxes.shown().empty()) << boxes.shown()[0].text.toStdString();
    // Event 4 has system 1 stored, but as a preliminary it shows none. Event 5 is a target with
    // system 0, so its system and calculated mark are empty texts, not dashes.
    EXPECT_EQ(lines(printed),
              (QStringList{
                  QStringLiteral("1|団体番号|決勝のみ|1|男 子|100m|自由形|タイム決勝|クラス名なし|-|-|-"),
                  QStringLiteral("2|団体番号|決勝のみ|2|女 子|200m|リレー|決  勝|一般|●|1|●"),
                  QStringLiteral("3|団体番号|決勝のみ|3|混 合|200m|メドレーリレー|予  選|クラス名なし|-|-|-"),
                  QStringLiteral("4|団体番号|決勝のみ|4|女 子||平泳ぎ|予  選|クラス名なし|-|-|-"),
                  QStringLiteral("5|団体番号|決勝のみ|5|男 子|50m|背泳ぎ|Ａ決勝|クラス名なし|●||"),
                  QStringLiteral("6|団体番号|決勝のみ|6||50m|自由形|スイムオフ|クラス名なし|-|-|-"),
              }));
    EXPECT_EQ(work->workRows(QStringLiteral("プログラム設定印刷０")), 0) << "emptied again";
    const QString page = pointstest::pdfText(lastPdf_);
    EXPECT_TRUE(page.contains(QStringLiteral("大会プログラム設定一覧（全競技）"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("メドレーリレー"))) << page.toStdString();
}

TEST_F(ProgrammeSetPrint, TargetEventsListOnlyTheFinalsOrEveryEvent)
{
    // Value 2 takes the finals and the A final; value 3 adds the timed final of event 1. No mark
    // is stored here, so events with a system show the open circle.
    struct Case {
        int events;
        QStringList rows;
    } cases[] = {
        {2, {QStringLiteral("1|団体番号|決勝のみ|2|女 子|200m|リレー|決  勝|一般|●|1|○"),
             QStringLiteral("2|団体番号|決勝のみ|5|男 子|50m|背泳ぎ|Ａ決勝|クラス名なし|●||")}},
        {3, {QStringLiteral("1|団体番号|決勝・タイム決勝|1|男 子|100m|自由形|タイム決勝|クラス名なし|●|1|○"),
             QStringLiteral("2|団体番号|決勝・タイム決勝|2|女 子|200m|リレー|決  勝|一般|●|1|○"),
             QStringLiteral("3|団体番号|決勝・タイム決勝|5|男 子|50m|背泳ぎ|Ａ決勝|クラス名なし|●||")}},
    };
    for (const Case& c : cases) {
        // Changes the options of the meet already open and reads them again, without building a
        // new one.
        meet->apply(Options{3, 1, c.events, 1, true});
        const report::RowTable printed = print(1);
        EXPECT_EQ(lines(printed), c.rows) << c.events;
        EXPECT_TRUE(pointstest::pdfText(lastPdf_).contains(QStringLiteral("大会プログラム設定一覧（対象競技）")));
    }
    // With class division off the class column is empty, where the cases above print a text for
    // events without a class.
    meet->apply(Options{3, 1, 1, 1, false});
    const QStringList all = lines(print(1));
    ASSERT_EQ(all.size(), 6);
    EXPECT_EQ(all[5], QStringLiteral("6|団体番号|全競技|6||50m|自由形|スイムオフ||●|-|-")) << "every event is a target";
    EXPECT_EQ(all[2], QStringLiteral("3|団体番号|全競技|3|混 合|200m|メドレーリレー|予  選||●|-|-")) << "no stored row";
}

TEST_F(ProgrammeSetPrint, NothingToListEndsWithNoCurrentRecordAndPrintsNothing)
{
    // The first case shows that even the print of all events needs rows in SWPSET. The third
    // removes events 2 and 5, leaving no final for the target list.
    struct Case {
        const char* sql;
        int option;
    } cases[] = {
        {"DELETE FROM SWPSET", 0},
        {"DELETE FROM SWPSYS", 0},
        {"DELETE FROM プログラム WHERE 予決 IN ('決勝', 'Ａ決勝')", 1},
    };
    for (const Case& c : cases) {
        // A fresh meet for each case, because the deletions of the one before would otherwise
        // remain. It also brings a new PDF folder for the check at the end.
        open(Options{3, 1, 2, 1, false});
        ASSERT_TRUE(meet->exec(QString::fromUtf8(c.sql)));
        boxes.clear();
        print(c.option);
        // The last box: without finals the screen itself has asked for a programme first.
        ASSERT_FALSE(boxes.shown().empty()) << c.sql;
        EXPECT_EQ(boxes.shown().back().text, QStringLiteral("カレントレコードがありません。")) << c.sql;
        EXPECT_EQ(boxes.shown().back().title, QStringLiteral("処理選択メニュー")) << c.sql;
        EXPECT_EQ(boxes.shown().back().icon, ui::MsgIcon::Critical) << c.sql;
        EXPECT_FALSE(work->printedAny()) << c.sql;
    }
}

} // namespace
