/*
 * Checks SUB_PointAutoCalc, which ranks the seats of one event and books the points as subtotals
 * of that event, running totals over the events and a mark. Each test builds a PointsMeet from SQL
 * and Options, runs events in it and compares the rows as text. Because totals are shared between
 * events, a repeated run has to take back the event's earlier share before adding the new one.
 * Later tests bring in failures and a second terminal, by process or by connection, to show that
 * an event is stored whole or not at all. The before-write hook outlives a test, so whoever sets
 * it clears it.
 */
#include "points/calculation_run.h"
#include "points/event_calculation.h"

#include "common/swgene.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"
#include "points_meet.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using pointstest::Options;
using pointstest::PointsMeet;

// Event 1, men's 100 m free over two heats: three tied for 2nd ("#" reads as "0"); open
// swim, withdrawn, disqualified, reserve, not-swum and no-time seats take no place; an empty
// status counts; swimmer 12 has no master row and keeps 6th for nobody.
const QString kMenEvent = QStringLiteral(
    "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, ゴール, 事由入力ステータス) VALUES"
    " (1, 1, 1, 1, ' 1:00.00', 0), (1, 2, 3, 2, ' 1:01.00', 0), (1, 1, 4, 3, ' 1:01.0#', 0),"
    " (1, 1, 5, 4, ' 1:01.00', 0), (1, 2, 1, 5, '   59.00', 4), (1, 2, 2, 6, '99:99.99', 1),"
    " (1, 2, 4, 7, '   58.00', 2), (1, 2, 5, 8, ' 1:02.00', NULL), (1, 2, 51, 9, '   50.00', 0),"
    " (1, 1, 6, 10, NULL, NULL), (1, 1, 7, 11, '99:99.99', 0), (1, 1, 8, 12, ' 1:03.00', 0),"
    " (1, 1, 2, 13, ' 1:04.00', 0);");
// Event 2, women's relay of teams 1 to 3; event 3, a mixed relay won by team 2.
const QString kRelays = QStringLiteral(
    "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, ゴール, 事由入力ステータス) VALUES"
    " (2, 1, 3, 1, ' 4:00.00', 0), (2, 1, 4, 2, ' 4:10.00', 0), (2, 1, 5, 3, ' 4:20.00', 0),"
    " (3, 1, 4, 2, ' 4:00.00', 0);");

// Targets are compared at their full width of 20 characters, leading blanks included, so " 10" and
// "10" count as different targets.
QString pad(const char* target) { return QString::fromUtf8(target).leftJustified(20, QLatin1Char(' ')); }

// Builds an expected subtotal in the layout of PointsMeet::subtotals(): event, code, target,
// class, points. The first digit of the code follows the unit in Options, as in "31" for unit 3.
// Points are right-aligned text, so the blanks in "   8.0" matter, and "" stands for a row without
// points.
QString sub(int event, const char* code, const char* target, int classKey, const char* points)
{
    return QStringLiteral("%1|%2|[%3]|%4|[%5]").arg(event).arg(QString::fromUtf8(code), pad(target)).arg(classKey).arg(QString::fromUtf8(points));
}

// Builds an expected total. Sex is '1' for men, '2' for women and '3' for the row that is overall
// or, under grouping 2, holds mixed events alone. The correction is column FLDF of SWPTOT; its
// default of 0 is what a run stores.
QString tot(const char* code, const char* target, char sex, int classNo, const char* points, int correction = 0)
{
    return QStringLiteral("%1|[%2]|%3|%4|[%5]|%6")
        .arg(QString::fromUtf8(code), pad(target), QString(QLatin1Char(sex)))
        .arg(classNo)
        .arg(QString::fromUtf8(points))
        .arg(correction);
}

// The arguments are event, point system, sex, stroke and class: event 1 under system 1, in class
// 0.
bool calcMen() { return SUB_PointAutoCalc(1, 1, 1, 1, 0); }

TEST(EventCalculation, TieOptionsBookOneSubtotalPerTarget)
{
    // Swimmers 2 to 4 tie for 2nd and use up places 2 to 4, worth 8, 7 and 5. Option 1 gives each
    // of them the full 8.0; options 2 and 3 give the mean, 20 / 3 = 6.66..., cut to 6.6 or rounded
    // to 6.7. Organisation 10 adds 10.0 for 1st place, which makes 18.0, 16.6 and 16.7.
    const struct {
        int ties;
        const char* first; // organisation 10: 1st and one of the three tied for 2nd
        const char* tied;
    } cases[] = {{1, "  18.0", "   8.0"}, {2, "  16.6", "   6.6"}, {3, "  16.7", "   6.7"}};
    for (const auto& c : cases) {
        PointsMeet meet(kMenEvent, Options{3, 1, 1, c.ties, false});
        ASSERT_TRUE(calcMen());
        EXPECT_EQ(meet.subtotals(), (QStringList{sub(1, "31", " 10", 0, c.first), sub(1, "31", " 20", 0, c.tied),
                                                 sub(1, "31", " 30", 0, c.tied), sub(1, "31", " 40", 0, "   1.0"),
                                                 sub(1, "31", " 50", 0, "   1.0")}))
            << "tie option " << c.ties;
        EXPECT_EQ(meet.totals(), (QStringList{tot("31", " 10", '3', 0, c.first), tot("31", " 20", '3', 0, c.tied),
                                              tot("31", " 30", '3', 0, c.tied), tot("31", " 40", '3', 0, "   1.0"),
                                              tot("31", " 50", '3', 0, "   1.0")}));
        EXPECT_EQ(meet.marks(), QStringList{QStringLiteral("1|null|000000100000")});
    }
}

TEST(EventCalculation, RelaysUnderEachUnit)
{
    // The teams finish 1st to 3rd for 10.0, 8.0 and 7.0, but the rows are listed by target, not by
    // place. The target's width changes with the unit. Under unit 2 the 7.0 of 3rd place books no
    // row, and under unit 4 a relay books none at all, yet the call still returns true.
    const struct {
        int unit;
        QStringList rows;
    } cases[] = {
        {1, {sub(2, "11", " 0", 0, "   7.0"), sub(2, "11", " 5", 0, "  10.0"), sub(2, "11", "13", 0, "   8.0")}},
        {2, {sub(2, "21", "   8", 0, "   8.0"), sub(2, "21", "  57", 0, "  10.0")}},
        {3, {sub(2, "31", "  0", 0, "   7.0"), sub(2, "31", "  5", 0, "  10.0"), sub(2, "31", " 13", 0, "   8.0")}},
        {4, {}},
    };
    for (const auto& c : cases) {
        PointsMeet meet(kRelays, Options{c.unit, 1, 1, 1, false});
        ASSERT_TRUE(SUB_PointAutoCalc(2, 1, 2, 6, 0));
        EXPECT_EQ(meet.subtotals(), c.rows) << "unit " << c.unit;
        EXPECT_EQ(meet.marks().size(), 1) << "the event is marked even when nobody scores";
    }
}

TEST(EventCalculation, GroupingsKeepOverallAndSexRows)
{
    // Organisation 13 has 8.0 from the women's relay and 10.0 from the mixed one. Grouping 1 adds
    // both into the '3' row as 18.0. Grouping 2 keeps the 8.0 under '2' and has only the mixed
    // 10.0 under '3'. Grouping 3 keeps the sex rows and the overall 18.0 side by side.
    const QStringList overall{tot("31", "  0", '3', 0, "   7.0"), tot("31", "  5", '3', 0, "  10.0"),
                              tot("31", " 10", '3', 0, "  18.0"), tot("31", " 13", '3', 0, "  18.0"),
                              tot("31", " 20", '3', 0, "   8.0"), tot("31", " 30", '3', 0, "   8.0"),
                              tot("31", " 40", '3', 0, "   1.0"), tot("31", " 50", '3', 0, "   1.0")};
    const QStringList men{tot("31", " 10", '1', 0, "  18.0"), tot("31", " 20", '1', 0, "   8.0"),
                          tot("31", " 30", '1', 0, "   8.0"), tot("31", " 40", '1', 0, "   1.0"),
                          tot("31", " 50", '1', 0, "   1.0")};
    const QStringList women{tot("31", "  0", '2', 0, "   7.0"), tot("31", "  5", '2', 0, "  10.0"),
                            tot("31", " 13", '2', 0, "   8.0")};
    const QStringList mixedAlone{tot("31", " 13", '3', 0, "  10.0")};
    const struct {
        int grouping;
        QStringList rows;
    } cases[] = {{1, overall}, {2, men + women + mixedAlone}, {3, men + women + overall}};
    for (const auto& c : cases) {
        PointsMeet meet(kMenEvent + kRelays, Options{3, c.grouping, 1, 1, false});
        ASSERT_TRUE(calcMen());
        ASSERT_TRUE(SUB_PointAutoCalc(2, 1, 2, 6, 0));
        ASSERT_TRUE(SUB_PointAutoCalc(3, 1, 3, 6, 0));
        EXPECT_EQ(meet.totals(), c.rows) << "grouping " << c.grouping;
    }
}

// Organisation 13 scores in the women's relay and wins the mixed one. Recalculating an event
// with its results unchanged leaves every total as it was; an event whose results are all
// withdrawn takes back exactly its share, leaving the totals of the events still counted.
TEST(EventCalculation, RecalculatedAndCancelledEventsTakeBackTheirOwnShareUnderEachGrouping)
{
    struct Event {
        short number, sex, stroke;
    };
    const std::vector<Event> events{{2, 2, 6}, {3, 3, 6}, {1, 1, 1}};
    const auto calc = [](const Event& e) { return SUB_PointAutoCalc(e.number, 1, e.sex, e.stroke, 0); };
    // A withdrawn event leaves its total rows in place with blank points, while a reference meet
    // that never ran the event has no such rows. Dropping the blank ones makes the two comparable.
    // Targets are padded to 20 characters, so "|[]|" can match only the points column.
    const auto holdingPoints = [](QStringList rows) {
        rows.removeIf([](const QString& row) { return row.contains(QStringLiteral("|[]|")); });
        return rows;
    };
    for (int grouping = 1; grouping <= 3; ++grouping) {
        const Options options{3, grouping, 1, 1, false};
        // leftOver[k]: the totals of a meet where only the events from k on were ever calculated.
        std::vector<QStringList> leftOver;
        // k runs up to events.size() inclusive: the last entry comes from a meet in which nothing
        // was calculated and is what must remain once all three events are withdrawn.
        for (std::size_t k = 0; k <= events.size(); ++k) {
            PointsMeet reference(kMenEvent + kRelays, options);
            for (std::size_t i = k; i < events.size(); ++i)
                ASSERT_TRUE(calc(events[i]));
            leftOver.push_back(holdingPoints(reference.totals()));
        }
        PointsMeet meet(kMenEvent + kRelays, options);
        for (const Event& e : events)
            ASSERT_TRUE(calc(e));
        const QStringList calculated = meet.totals();
        ASSERT_EQ(holdingPoints(calculated), leftOver[0]);
        for (const Event& e : events) {
            // Adding the event again without first taking back its stored subtotals would double
            // its share of the totals here.
            ASSERT_TRUE(calc(e));
            EXPECT_EQ(meet.totals(), calculated) << "grouping " << grouping << ", event " << e.number << " again";
        }
        // Events are withdrawn in the order of the list, so after step k just those from k + 1 on
        // still count, which is leftOver[k + 1]. Under grouping 1, organisation 13 goes from 18.0
        // to 10.0 when event 2 is withdrawn, and to blank when event 3 follows.
        for (std::size_t k = 0; k < events.size(); ++k) {
            meet.exec(QStringLiteral("UPDATE 記録マスター SET 事由入力ステータス = 1 WHERE 競技番号 = %1;").arg(events[k].number));
            ASSERT_TRUE(calc(events[k]));
            EXPECT_EQ(holdingPoints(meet.totals()), leftOver[k + 1])
                << "grouping " << grouping << ", event " << events[k].number << " cancelled";
        }
    }
}

TEST(EventCalculation, ClassDivisionKeepsClassTotalsBesideAllClasses)
{
    const QString classEvent = QStringLiteral(
        "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, ゴール, 事由入力ステータス) VALUES (4, 1, 1, 1, ' 1:00.00', 0);");
    // The class reaches the rows only when the division is on: class 2 then has its own total
    // beside the class-0 total for all classes, and without the division it is booked as class 0.
    // For an event of class 0 both totals would be the same row, so it must show 10.0 and not
    // 20.0.
    const struct {
        bool division;
        short eventClass;
        QStringList subtotals;
        QStringList totals;
    } cases[] = {
        {true, 2, {sub(4, "31", " 10", 2, "  10.0")}, {tot("31", " 10", '3', 0, "  10.0"), tot("31", " 10", '3', 2, "  10.0")}},
        {false, 2, {sub(4, "31", " 10", 0, "  10.0")}, {tot("31", " 10", '3', 0, "  10.0")}},
        {true, 0, {sub(4, "31", " 10", 0, "  10.0")}, {tot("31", " 10", '3', 0, "  10.0")}},
    };
    for (const auto& c : cases) {
        PointsMeet meet(classEvent, Options{3, 1, 1, 1, c.division});
        // Twice: a class-0 event is taken back and booked once in the class-0 totals.
        ASSERT_TRUE(SUB_PointAutoCalc(4, 1, 1, 1, c.eventClass));
        ASSERT_TRUE(SUB_PointAutoCalc(4, 1, 1, 1, c.eventClass));
        EXPECT_EQ(meet.subtotals(), c.subtotals) << c.division << " class " << c.eventClass;
        EXPECT_EQ(meet.totals(), c.totals) << c.division << " class " << c.eventClass;
    }
}

TEST(EventCalculation, SecondRunChangesNothingButTheTieCorrection)
{
    PointsMeet meet(kMenEvent, Options{3, 3, 1, 2, false});
    ASSERT_TRUE(calcMen());
    const QStringList subtotals = meet.subtotals();
    const QStringList totals = meet.totals();
    // The correction is part of each row that totals() returns, so the later comparison also
    // proves that this 5 is put back to the value the first run stored.
    meet.exec(QStringLiteral("UPDATE SWPTOT SET FLDF = 5;"));
    ASSERT_TRUE(calcMen());
    EXPECT_EQ(meet.subtotals(), subtotals);
    EXPECT_EQ(meet.totals(), totals);
}

TEST(EventCalculation, DisqualificationMovesTheRestUp)
{
    PointsMeet meet(kMenEvent, Options{3, 1, 1, 1, false});
    ASSERT_TRUE(calcMen());
    meet.exec(QStringLiteral("UPDATE 記録マスター SET 事由入力ステータス = 2 WHERE 選手番号 = 1;"));
    // Organisation 10 had 18.0 from swimmer 1 and one of the tied swimmers. This run has to take
    // all of it back and book only the 10.0 that is left, so a total of 28.0 or 18.0 would show an
    // old share still counted.
    ASSERT_TRUE(calcMen());
    // The three tied now share 1st; swimmer 8 is 4th, swimmer 13 6th.
    EXPECT_EQ(meet.subtotals(), (QStringList{sub(1, "31", " 10", 0, "  10.0"), sub(1, "31", " 20", 0, "  10.0"),
                                             sub(1, "31", " 30", 0, "  10.0"), sub(1, "31", " 40", 0, "   5.0"),
                                             sub(1, "31", " 50", 0, "   1.0")}));
    EXPECT_EQ(meet.totals(), (QStringList{tot("31", " 10", '3', 0, "  10.0"), tot("31", " 20", '3', 0, "  10.0"),
                                          tot("31", " 30", '3', 0, "  10.0"), tot("31", " 40", '3', 0, "   5.0"),
                                          tot("31", " 50", '3', 0, "   1.0")}));
}

TEST(EventCalculation, EventWithoutCountedResultsLosesItsPointsAndIsMarked)
{
    PointsMeet meet(kMenEvent, Options{3, 1, 1, 1, false});
    ASSERT_TRUE(calcMen());
    meet.exec(QStringLiteral("UPDATE 記録マスター SET 事由入力ステータス = 1;"));
    ASSERT_TRUE(calcMen());
    EXPECT_TRUE(meet.subtotals().isEmpty());
    // Subtotals are deleted, but total rows stay with blank points: they are shared with other
    // events, and the emptied event does not remove them. The call still succeeds and marks the
    // event, since having no counted result is a valid outcome.
    EXPECT_EQ(meet.totals(), (QStringList{tot("31", " 10", '3', 0, ""), tot("31", " 20", '3', 0, ""),
                                          tot("31", " 30", '3', 0, ""), tot("31", " 40", '3', 0, ""),
                                          tot("31", " 50", '3', 0, "")}));
    EXPECT_EQ(meet.marks(), QStringList{QStringLiteral("1|null|000000100000")});
}

TEST(EventCalculation, PointSystemsWithoutRowsOrPoints)
{
    PointsMeet meet(kMenEvent + QStringLiteral("INSERT INTO SWPSET (FLDA, FLDB) VALUES (1, 99);"), Options{3, 1, 1, 1, false});
    // System 99 makes the call fail before anything is booked or marked. System 2 below succeeds
    // although it yields no points: its targets get rows with blank points and the event is
    // marked. The 99 stored in SWPSET stays as it is even when another system is passed.
    EXPECT_FALSE(SUB_PointAutoCalc(1, 99, 1, 1, 0));
    EXPECT_TRUE(meet.subtotals().isEmpty());
    EXPECT_EQ(meet.marks(), QStringList{QStringLiteral("1|99|000000000000")});

    ASSERT_TRUE(SUB_PointAutoCalc(1, 2, 1, 1, 0));
    EXPECT_EQ(meet.subtotals().first(), sub(1, "31", " 10", 0, ""));
    EXPECT_EQ(meet.totals().first(), tot("31", " 10", '3', 0, ""));
    EXPECT_EQ(meet.marks(), QStringList{QStringLiteral("1|99|000000100000")});
}

TEST(EventCalculation, SettingsCodesKeepTheirOwnRows)
{
    PointsMeet meet(kMenEvent, Options{3, 1, 1, 1, false});
    ASSERT_TRUE(calcMen());
    // Changing the unit changes the code from "31" to "11", and the second run touches only rows
    // of its own code. The earlier "31" rows stay, and the mark gains a second digit instead of
    // moving the first.
    meet.apply(Options{1, 1, 1, 1, false});
    ASSERT_TRUE(calcMen());
    EXPECT_EQ(meet.subtotals().first(), sub(1, "11", "05", 0, "   8.0")) << "swimmer 2's federation code";
    EXPECT_EQ(meet.subtotals().last(), sub(1, "31", " 50", 0, "   1.0"));
    EXPECT_EQ(meet.marks(), QStringList{QStringLiteral("1|null|100000100000")});
}

TEST(EventCalculation, TotalPastTheTextIsRefusedAndNothingChanges)
{
    // Organisation 10 would reach 9990.0 + 18.0 = 10008.0, past the highest total of 9999.9. The
    // other organisations would fit, yet nothing is booked for them either. The correction of 1 in
    // the seeded row tells whether that row was rewritten, since a run stores 0.
    PointsMeet meet(kMenEvent + QStringLiteral("INSERT INTO SWPTOT VALUES ('31', ' 10                 ', '3', 0, '9990.0', 1);"),
                    Options{3, 1, 1, 1, false});
    ui::ScriptedMessageBoxes boxes;
    EXPECT_FALSE(calcMen());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Exclamation);
    EXPECT_TRUE(meet.subtotals().isEmpty());
    EXPECT_EQ(meet.totals(), QStringList{tot("31", " 10", '3', 0, "9990.0", 1)});
    EXPECT_TRUE(meet.marks().isEmpty());
}

TEST(EventCalculation, FailureLeavesTheEventAsItWas)
{
    PointsMeet meet(kMenEvent, Options{3, 1, 1, 1, false});
    ASSERT_TRUE(calcMen());
    const QStringList subtotals = meet.subtotals();
    const QStringList totals = meet.totals();
    // Disqualifying swimmer 1 changes what a run would book, 10.0 instead of 18.0 for organisation
    // 10, so a partly stored event could not pass as unchanged. Dropping SWPSET, where the marks
    // are kept, makes the run fail; for that reason the marks are not read afterwards.
    meet.exec(QStringLiteral("UPDATE 記録マスター SET 事由入力ステータス = 2 WHERE 選手番号 = 1; DROP TABLE SWPSET;"));
    ui::ScriptedMessageBoxes boxes;
    EXPECT_FALSE(calcMen());
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
    EXPECT_EQ(meet.subtotals(), subtotals);
    EXPECT_EQ(meet.totals(), totals);
}

// Another terminal of its own process, started while this terminal's event 1 is worked out
// (after it is read, before it is written): it stores a result of event 1 through the result
// entry and works event 1 out whole. Returns once that terminal waits for this one's lock, or
// has ended.
class OtherTerminalWorkingTheEventOut {
public:
    // The goal list holds event, heat, lane and time. The calc arguments after it are those of
    // calcMen(), so both terminals work out the same event in the same way.
    OtherTerminalWorkingTheEventOut(const QString& meetPath, const QStringList& goal)
    {
        process_.start(QStringLiteral(ZU_POINTS_TERMINAL),
                       QStringList{meetPath, QStringLiteral("goal")} + goal
                           + QStringList{QStringLiteral("calc"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                         QStringLiteral("1"), QStringLiteral("0")});
        // Blocks until the child prints "waiting". The wait also returns false when the child has
        // ended or has been silent for 20 seconds, so the loop cannot hang; the caller notices
        // such an end by the lines that finished() returns.
        while (!lines_.contains(QStringLiteral("waiting")) && process_.waitForReadyRead(20000))
            readLines();
    }
    ~OtherTerminalWorkingTheEventOut()
    {
        // Reached with the child still running when a test leaves before finished(). The child is
        // killed so that it does not go on using the meet's database after the test.
        if (process_.state() != QProcess::NotRunning)
            process_.kill();
        process_.waitForFinished(5000);
    }
    OtherTerminalWorkingTheEventOut(const OtherTerminalWorkingTheEventOut&) = delete;
    OtherTerminalWorkingTheEventOut& operator=(const OtherTerminalWorkingTheEventOut&) = delete;

    // Everything the terminal printed once it has ended.
    QStringList finished()
    {
        process_.waitForFinished(30000);
        readLines();
        return lines_;
    }

private:
    // Takes whole lines only while the child runs, so that a half-received "waiting" is not stored
    // as a line of its own. Once the child has ended, a last piece without a line break is taken
    // too.
    void readLines()
    {
        while (process_.canReadLine())
            lines_ << QString::fromUtf8(process_.readLine()).trimmed();
        if (process_.state() == QProcess::NotRunning && process_.bytesAvailable() > 0)
            lines_ << QString::fromUtf8(process_.readAll()).trimmed();
    }
    QProcess process_;
    QStringList lines_;
};

// Targets whose stored total (overall, all classes) is not the sum of their subtotals.
QStringList totalsWithoutTheirSubtotals(const PointsMeet& meet)
{
    // Compares both sides as rounded tenths, because the points are text and sums of decimal
    // fractions are inexact; blank or null points count as 0. The first half finds totals that
    // differ from their subtotals, the second finds subtotals with points but no total row. It
    // looks at sex '3' and class 0 only, so the meet needs a grouping that keeps overall rows.
    return meet.dump(QStringLiteral(
        "WITH t AS (SELECT FLDA AS code, FLDB AS target, round(coalesce(CAST(trim(FLDE) AS REAL), 0) * 10) AS tenths"
        "           FROM SWPTOT WHERE FLDC = '3' AND FLDD = 0),"
        "     s AS (SELECT FLDB AS code, FLDC AS target, round(sum(coalesce(CAST(trim(FLDE) AS REAL), 0) * 10)) AS tenths"
        "           FROM SWRSTN GROUP BY FLDB, FLDC)"
        " SELECT '[' || t.target || ']', t.tenths, coalesce(s.tenths, 0) FROM t LEFT JOIN s USING (code, target)"
        "  WHERE t.tenths <> coalesce(s.tenths, 0)"
        " UNION ALL SELECT '[' || s.target || ']', 0, s.tenths FROM s LEFT JOIN t USING (code, target)"
        "  WHERE t.target IS NULL AND s.tenths <> 0"));
}

// While this terminal works event 1 out, another stores a result of it and works it out
// whole: it waits for this terminal's event, then works it out from what this one stored.
// Subtotals and totals agree, and the next ordinary run changes nothing: nothing is counted
// twice or left without its subtotal.
TEST(EventCalculation, AnotherTerminalWorkingTheEventOutMeanwhileWaitsAndCountsNothingTwice)
{
    const struct {
        const char* name;
        QStringList goal; // event, heat, lane, time stored by the other terminal
        const char* target;
        const char* points; // the target's subtotal and total afterwards
    } cases[] = {
        {"a new result: swimmer 15 of organisation 60 8th", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("6"), QStringLiteral(" 1:05.00")},
         " 60", "   1.0"},
        {"a changed result: swimmer 13 of organisation 50 from 7th to 1st",
         {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("   59.00")}, " 50", "  10.0"},
    };
    for (const auto& c : cases) {
        // Swimmer 15 starts with a seat but no time, so the first run gives him no place. The
        // other terminal's 1:05.00 then puts him behind swimmer 13's 1:04.00, in 8th. In the
        // second case swimmer 13's 59.00 beats the 1:00.00 of 1st place, and organisation 50 must
        // go from 1.0 to 10.0, not to 11.0.
        PointsMeet meet(kMenEvent + QStringLiteral(
                                        "INSERT INTO 選手マスター (選手番号, 団体番号) VALUES (15, 60);"
                                        "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, 事由入力ステータス) VALUES (1, 2, 6, 15, 0);"),
                        Options{3, 1, 1, 1, false});
        ASSERT_TRUE(calcMen()) << c.name;
        ui::ScriptedMessageBoxes boxes;
        std::unique_ptr<OtherTerminalWorkingTheEventOut> other;
        // Runs inside calcMen(), after the event is read and before it is written. Building the
        // other terminal blocks until that one reports that it waits, so the two runs are sure to
        // overlap. The hook removes itself first so that the terminal is started once.
        points::setBeforeWriteHook([&] {
            points::setBeforeWriteHook({});
            other = std::make_unique<OtherTerminalWorkingTheEventOut>(meet.db().path(), c.goal);
        });
        EXPECT_TRUE(calcMen()) << c.name;
        points::setBeforeWriteHook({});
        ASSERT_TRUE(other) << c.name;
        // finished() is called after this terminal's run has returned, since the child can go on
        // only when the lock is released. "waiting" followed by "done" proves that it really
        // waited and then completed.
        EXPECT_EQ(other->finished().join(QLatin1Char(',')).toStdString(), "waiting,done") << c.name;
        EXPECT_TRUE(boxes.shown().empty()) << c.name;
        EXPECT_EQ(swgene::gDB->transactionLevel(), 0) << c.name;
        const QStringList subtotals = meet.subtotals();
        const QStringList totals = meet.totals();
        EXPECT_TRUE(subtotals.contains(sub(1, "31", c.target, 0, c.points))) << c.name;
        EXPECT_TRUE(totals.contains(tot("31", c.target, '3', 0, c.points))) << c.name;
        EXPECT_EQ(totalsWithoutTheirSubtotals(meet).join(QLatin1Char('\n')).toStdString(), "") << c.name;
        EXPECT_TRUE(calcMen()) << c.name;
        EXPECT_EQ(meet.subtotals(), subtotals) << c.name << ": the next run";
        EXPECT_EQ(meet.totals(), totals) << c.name << ": the next run";
    }
}

TEST(EventCalculation, TargetCodeWithQuoteIsBoundNotSpliced)
{
    // The doubled quote is SQL escaping, so the stored code is O'Neil; it comes back in capitals
    // as O'NEIL. The second run matters because it has to find the rows of the first by that same
    // code in order to replace them.
    PointsMeet meet(kMenEvent + QStringLiteral("UPDATE 選手マスター SET 検索コード = 'O''Neil' WHERE 選手番号 = 1;"),
                    Options{4, 1, 1, 1, false});
    ASSERT_TRUE(calcMen());
    ASSERT_TRUE(calcMen());
    EXPECT_EQ(meet.subtotals().first(), sub(1, "41", "O'NEIL", 0, "  10.0"));
    EXPECT_EQ(meet.totals().first(), tot("41", "O'NEIL", '3', 0, "  10.0"));
}

TEST(EventCalculation, SearchCodesDifferingInCaseAreOneTarget)
{
    const QString event6 = QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, ゴール, 事由入力ステータス) VALUES"
                                          " (6, 1, 1, 14, ' 1:00.00', 0);");
    // In the first case one event books 10.0 + 8.0 + 8.0 = 26.0 on a single target. In the second,
    // 1st places in events 1 and 6 give two subtotals of 10.0 but one total of 20.0.
    const struct {
        const char* name;
        const char* codes; // search codes of swimmers 1 to 3 and 14
        QStringList subtotals;
        QStringList totals;
    } cases[] = {
        {"one event: 1st and two tied for 2nd", "UPDATE 選手マスター SET 検索コード = CASE 選手番号 WHEN 1 THEN 'ab' WHEN 2 THEN 'AB' "
                                                "WHEN 3 THEN 'Ab' ELSE 検索コード END;",
         {sub(1, "41", "AB", 0, "  26.0")}, {tot("41", "AB", '3', 0, "  26.0")}},
        {"across events", "UPDATE 選手マスター SET 検索コード = CASE 選手番号 WHEN 1 THEN 'ab' WHEN 14 THEN 'aB' "
                          "ELSE 検索コード END;",
         {sub(1, "41", "AB", 0, "  10.0"), sub(6, "41", "AB", 0, "  10.0")}, {tot("41", "AB", '3', 0, "  20.0")}},
    };
    for (const auto& c : cases) {
        PointsMeet meet(kMenEvent + event6 + QString::fromUtf8(c.codes), Options{4, 1, 1, 1, false});
        ui::ScriptedMessageBoxes boxes;
        for (int run = 0; run < 2; ++run) {
            EXPECT_TRUE(calcMen()) << c.name;
            EXPECT_TRUE(SUB_PointAutoCalc(6, 1, 1, 1, 0)) << c.name;
        }
        EXPECT_TRUE(boxes.shown().empty()) << c.name;
        // The filter ignores case so that a row wrongly kept under "ab" or "Ab" would show up as
        // an extra one. The blank after the letters limits it to the two-letter code, padded to
        // its full width.
        EXPECT_EQ(meet.subtotals().filter(QStringLiteral("[ab "), Qt::CaseInsensitive), c.subtotals) << c.name;
        EXPECT_EQ(meet.totals().filter(QStringLiteral("[ab "), Qt::CaseInsensitive), c.totals) << c.name;
    }
}

} // namespace

// Inside a run an event that stops on a refused total or on a point system without points
// undoes only itself, and its message finds the run's work committed: another terminal can
// write while it is shown.
TEST(CalculationRun, AStoppedEventUndoesOnlyItselfAndLeavesNoLockBehind)
{
    // Both cases stop event 1 for different reasons. System 1 takes organisation 10 from 9990.0
    // past the limit, and system 3 has just the row inserted below, which gives no points for the
    // places.
    struct Case {
        short system;
        const char* why;
    } cases[] = {{1, "total past 9999.9"}, {3, "a place without points"}};
    for (const Case& c : cases) {
        PointsMeet meet(kMenEvent + kRelays +
                            QStringLiteral("INSERT INTO SWPTOT VALUES ('31', ' 10                 ', '3', 0, '9990.0', 1);"
                                           "INSERT INTO SWPNT (FLDA, FLDV) VALUES (3, 'ぬけ');"),
                        Options{3, 1, 1, 1, false});
        ui::ScriptedMessageBoxes boxes;
        points::CalculationRun run;
        EXPECT_TRUE(SUB_PointAutoCalc(2, 1, 2, 6, 0)) << c.why;
        EXPECT_FALSE(SUB_PointAutoCalc(1, c.system, 1, 1, 0)) << c.why;
        ASSERT_EQ(boxes.shown().size(), 1u) << c.why;
        const auto other = dao::Database::open(meet.db().path());
        // Written through a second connection while the run object still exists: a lock kept after
        // the stopped event would make this fail. The new correction of 2 also serves as a trace,
        // since events 2 and 3 book nothing for organisation 10 and must leave it standing.
        other->execute(QStringLiteral("UPDATE SWPTOT SET FLDF = 2 WHERE FLDB = ' 10                 '"));
        other->close();
        EXPECT_TRUE(SUB_PointAutoCalc(3, 1, 3, 6, 0)) << c.why;
        EXPECT_EQ(swgene::gDB->transactionLevel(), 0) << c.why;
        EXPECT_EQ(meet.marks(), (QStringList{QStringLiteral("2|null|000000100000"), QStringLiteral("3|null|000000100000")}));
        EXPECT_TRUE(meet.totals().contains(tot("31", " 10", '3', 0, "9990.0", 2))) << c.why << ": event 1 left as it was";
        for (const QString& subtotal : meet.subtotals())
            EXPECT_FALSE(subtotal.startsWith(QStringLiteral("1|"))) << subtotal.toStdString();
    }
}

// A run holds no lock from one event to the next: when the second event is about to be
// stored, the first is stored whole (its subtotals, totals and mark, read by another
// terminal) and the second not at all yet; between the events another terminal can write.
TEST(CalculationRun, EachEventIsStoredWholeAndAnotherTerminalWritesBetweenEvents)
{
    PointsMeet meet(kMenEvent + kRelays, Options{3, 1, 1, 1, false});
    ui::ScriptedMessageBoxes boxes;
    QStringList subtotalsBetween;
    QStringList totalsBetween;
    QStringList marksBetween;
    bool writtenBetween = false;
    int writes = 0;
    // The hook is called once for each event about to be written. The first call is let pass; at
    // the second, event 1 should be complete and event 2 read but not yet written, so the rows are
    // copied at that moment.
    points::setBeforeWriteHook([&] {
        if (++writes != 2)
            return;
        subtotalsBetween = meet.subtotals();
        totalsBetween = meet.totals();
        marksBetween = meet.marks();
    });
    {
        points::CalculationRun run;
        EXPECT_TRUE(calcMen());
        const auto other = dao::Database::open(meet.db().path());
        try {
            // Sets a column to itself: it needs the write lock like any update but leaves the
            // points as they are for event 2. A refusal raises DaoError, which is swallowed here
            // and reported by the check on writtenBetween.
            other->execute(QStringLiteral("UPDATE SWPNT SET FLDV = FLDV"));
            writtenBetween = true;
        } catch (const dao::DaoError&) {
        }
        other->close();
        EXPECT_TRUE(SUB_PointAutoCalc(2, 1, 2, 6, 0));
    }
    // The hook refers to local variables of this test, so it must be gone before they are, or a
    // later calculation would call it with dangling references.
    points::setBeforeWriteHook({});
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(writtenBetween) << "no lock held between events";
    // Event 2 does not alter the subtotals of event 1, so the final rows beginning with "1|" are
    // the right measure for the copy made in between. The totals must differ, because
    // organisations 0, 5 and 13 get their points from event 2 alone.
    const QStringList firstEventSubtotals = meet.subtotals().filter(QRegularExpression(QStringLiteral("^1\\|")));
    ASSERT_FALSE(firstEventSubtotals.isEmpty());
    EXPECT_EQ(subtotalsBetween, firstEventSubtotals) << "event 1 whole, event 2 not begun";
    EXPECT_EQ(marksBetween, QStringList{QStringLiteral("1|null|000000100000")});
    EXPECT_FALSE(totalsBetween.isEmpty());
    EXPECT_NE(totalsBetween, meet.totals()) << "event 2 added afterwards";
    EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
}
