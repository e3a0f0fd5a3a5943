/*
 * Runs the programme list print from the chosen lines to the finished PDF, first by calling
 * runProgrammeList directly and then through Form22. A run reads the event numbers out of the
 * chosen lines, writes those events to the work table, lets the report read them and leaves the
 * table empty again. The form tests cover the two lists that make up the choice: List1 holds the
 * events still available and List2 the chosen ones, and both stay sorted as events move between
 * them.
 */
#include "print/form22.h"
#include "print/programme_list_run.h"

#include "printing_meet.h"

#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace print {
namespace {

using test::PrintingMeet;

// The three events differ where the tests need it: event 2 has no print number, event 3 names
// class 9, which has no row in クラス, and events 2 and 3 share a date and time, so only their
// numbers can order them.
const QString kProgramme = QStringLiteral(R"SQL(
UPDATE 大会設定 SET 大会名1 = '春季大会';
INSERT INTO クラス (番号, クラス名称) VALUES (1, '一般'), (2, 'マスターズ');
INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号, 日付, 時間) VALUES
 (1, 101, 1, '自由形', ' 100m', '予選', 2, 1, '2026/05/02', '09:30'),
 (2, NULL, 2, '平泳ぎ', ' 200m', '決勝', 1, 2, '2026/05/01', '15:00'),
 (3, 103, 3, 'リレー', ' 400m', 'タイム決勝', 1, 9, '2026/05/01', '15:00');
)SQL");

// Builds a run request with a fixed clock, so the printed stamp is 2026/05/01 08:05 on whatever
// day the test runs. numberOrder must agree with the form of the lines, because it decides where
// the event number is looked for.
ProgrammeRunRequest request(std::initializer_list<const char*> lines, bool numberOrder = true)
{
    ProgrammeRunRequest r;
    for (const char* line : lines)
        r.chosenLines << QString::fromUtf8(line);
    r.numberOrder = numberOrder;
    r.title = QStringLiteral("大会プログラム印刷 （ KDW版 ）");
    r.now = QDateTime(QDate(2026, 5, 1), QTime(8, 5));
    return r;
}

TEST(ProgrammeListRun, WritesTheChosenEventsInListOrderAndPrintsThemByTemplate)
{
    // The settings choose the template, and the class setting decides the formula: クラス分け = 0 gives
    // an empty text, 1 the word クラス.
    struct Case {
        const char* settings;
        const char* templateName;
        const char* formula;
        std::vector<QVariant> firstRow;
    } cases[] = {
        {"UPDATE 大会設定 SET 印刷用競技番号 = 2, クラス分け = 0", "大会プログラム.rpt", "クラス = ''",
         {1, 3, 103, QStringLiteral("混合"), QStringLiteral("リレー"), QStringLiteral(" 400m"),
          QStringLiteral("タイム決勝"), 1, QString(), QStringLiteral("2026/05/01"), QStringLiteral("15:00"),
          QStringLiteral("（競技番号順）"), QStringLiteral("2026/05/01 08:05")}},
        {"UPDATE 大会設定 SET 印刷用競技番号 = 1, クラス分け = 1", "大会プログラム印刷番号.rpt", "クラス = 'クラス'",
         {1, 3, 103, QStringLiteral("混合"), QStringLiteral("リレー"), QStringLiteral(" 400m"),
          QStringLiteral("タイム決勝"), 1, QStringLiteral("クラス名なし") + QString(8, u' '), QStringLiteral("2026/05/01"),
          QStringLiteral("15:00"), QStringLiteral("（競技番号順）"), QStringLiteral("2026/05/01 08:05")}},
    };
    for (const auto& c : cases) {
        // With classes event 3 (class 9, no row) is not in the lists; a line of it is stale.
        const bool classes = QString::fromUtf8(c.settings).contains(QStringLiteral("クラス分け = 1"));
        PrintingMeet meet(kProgramme + QString::fromUtf8(c.settings) + u';');
        report::ReportControl control;
        std::vector<report::RowTable> printed;
        // The rows have to be kept at the moment the report reads them, because the work table is
        // already empty when the run returns.
        test::captureRows(control, printed);
        ui::ScriptedMessageBoxes boxes;
        // The lines are given in descending order to show that the print follows the list handed
        // in and does not sort it again.
        const auto r = classes ? request({"  2", "  1"}) : request({"  3", "  2", "  1"});
        ASSERT_EQ(runProgrammeList(control, r), ProgrammeRunResult::Printed);
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_TRUE(control.reportFileName().endsWith(QString::fromUtf8(c.templateName)));
        EXPECT_EQ(control.formulas(0).toStdString(), std::string(c.formula));
        const auto& rows = printed[0].rows;
        ASSERT_EQ(rows.size(), classes ? 2u : 3u);
        // Compares the 13 values that programmeWorkRow supplies, from the row's position to the
        // time stamp.
        std::vector<QVariant> first(rows[0].begin(), rows[0].begin() + 13);
        if (classes) {
            // Event 2 first: no printed number gives 0, the class name in 20 bytes.
            EXPECT_EQ(first[1], QVariant(2));
            EXPECT_EQ(first[2], QVariant(0));
            EXPECT_EQ(first[6], QVariant(QStringLiteral("決  勝")));
            EXPECT_EQ(first[8], QVariant(QStringLiteral("マスターズ") + QString(10, u' ')));
        } else {
            EXPECT_EQ(first, c.firstRow);
        }
        // The first column counts the printed rows from 1, so in the last row it equals the number
        // of events: 2 with classes, 3 without.
        EXPECT_EQ(rows.back()[0], QVariant(classes ? 2 : 3));
        EXPECT_EQ(meet.workRows(QStringLiteral("プログラム印刷")), 0);
        EXPECT_TRUE(boxes.shown().empty());
    }
}

TEST(ProgrammeListRun, PrintedPdfCarriesTheEventsAndTheOrderCaption)
{
    PrintingMeet meet(kProgramme);
    report::ReportControl control;
    ui::ScriptedMessageBoxes boxes;
    // Lines in schedule order: date in bytes 1 to 10, time in 13 to 17, event number right-aligned
    // in 20 to 22. The false makes the run read the number from there.
    ASSERT_EQ(runProgrammeList(control, request({"2026/05/01  15:00    2", "2026/05/02  09:30    1"}, false)),
              ProgrammeRunResult::Printed);
    ASSERT_EQ(meet.pdfFiles().size(), 1);
    const QString text = test::pdfText(meet.pdfFolder() + u'/' + meet.pdfFiles().front());
    EXPECT_TRUE(text.contains(QStringLiteral("（開催日順）")));
    EXPECT_TRUE(text.contains(QStringLiteral("2026/05/01 08:05")));
    EXPECT_LT(text.indexOf(QStringLiteral("平泳ぎ")), text.indexOf(QStringLiteral("自由形")));
    // pdftotext -layout fills the space between columns with a varying number of blanks, so the
    // pattern accepts any run of them. The blanks inside 決勝 come from the spaced round, and the
    // closing 1 is the heats.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("平泳ぎ +200m +決 +勝 +1")))) << text.toStdString();
}

TEST(ProgrammeListRun, RefusesAnEmptyChoiceAndUnreadableSettings)
{
    PrintingMeet meet(kProgramme);
    report::ReportControl control;
    ui::ScriptedMessageBoxes boxes;
    EXPECT_EQ(runProgrammeList(control, request({})), ProgrammeRunResult::NothingChosen);
    // An additional row in 大会設定 is enough to make the settings unreadable. It is added only after
    // the first call, so that call is refused for its empty choice alone.
    meet.database().exec(QStringLiteral("INSERT INTO 大会設定 DEFAULT VALUES"));
    EXPECT_EQ(runProgrammeList(control, request({"  1"})), ProgrammeRunResult::SettingsUnreadable);
    // Both refusals land in the same recorder, in the order of the two calls.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("印刷項目が選択されていません。"));
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("大会設定読み込み時のエラー"));
    EXPECT_EQ(boxes.shown()[1].icon, ui::MsgIcon::Critical);
    EXPECT_TRUE(meet.pdfFiles().isEmpty());
}

TEST(ProgrammeListScreen, AnEventDeletedElsewherePrintsNothingAndEmptiesTheChoice)
{
    PrintingMeet meet(kProgramme);
    Form22 form;
    ASSERT_TRUE(form.loadedOk());
    form.CommandC_Click(); // ▼▼
    ASSERT_EQ(form.List1->count(), 0);
    ASSERT_EQ(form.List2->count(), 3);
    // Another terminal deletes the middle event after the choice was made.
    meet.database().exec(QStringLiteral("DELETE FROM プログラム WHERE 競技番号 = 2"));
    ui::ScriptedMessageBoxes boxes;
    // F4 starts the print from the form. Events 1 and 3 still exist, yet one missing event stops
    // the whole run: no PDF is made and no rows remain in the work table.
    QTest::keyClick(&form, Qt::Key_F4);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("他のユーザーによりデータベースが書き換えられた恐れがあります。\r")));
    EXPECT_TRUE(meet.pdfFiles().isEmpty());
    EXPECT_EQ(meet.workRows(QStringLiteral("プログラム印刷")), 0);
    // Both lists are rebuilt from the database, so the choice is lost and the two remaining events
    // are available again.
    EXPECT_EQ(form.List2->count(), 0);
    EXPECT_EQ(form.List1->count(), 2);
    EXPECT_TRUE(form.Command4->isEnabled());
}

TEST(ProgrammeListScreen, OrderChangeRebuildsAndMovesKeepTheSortedOrder)
{
    PrintingMeet meet(kProgramme);
    Form22 form;
    ASSERT_TRUE(form.loadedOk());
    EXPECT_TRUE(form.List1->item(0)->text().startsWith(QStringLiteral("  1")));
    form.CommandC_Click();                // ▼▼
    // List2 is in number order too, so index 1 is event 2.
    form.List2->item(1)->setSelected(true);
    form.CommandB_Click();                // ▲ on event 2
    ASSERT_EQ(form.List1->count(), 1);
    EXPECT_TRUE(form.List1->item(0)->text().startsWith(QStringLiteral("  2")));
    EXPECT_EQ(form.List2->count(), 2);
    form.Option4->click();                // 開催順: the choice is dropped
    EXPECT_EQ(form.List2->count(), 0);
    ASSERT_EQ(form.List1->count(), 3);
    // Same date and time: event 2 before event 3; the later day last.
    EXPECT_TRUE(form.List1->item(0)->text().startsWith(QStringLiteral("2026/05/01  15:00    2")));
    EXPECT_TRUE(form.List1->item(2)->text().startsWith(QStringLiteral("2026/05/02")));
    // The heading changes with the order. The two blanks put 開催日 at column 3, over the date that
    // now leads the line.
    EXPECT_TRUE(form.Label4->text().startsWith(QStringLiteral("  開催日")));
    // The choice is already empty here, so moving everything back must neither lose nor duplicate
    // an event.
    form.CommandD_Click();                // ▲▲
    EXPECT_EQ(form.List1->count(), 3);
}

TEST(ProgrammeListScreen, PressingAListClearsTheOtherAndEnablesTheMovesAwayFromIt)
{
    PrintingMeet meet(kProgramme);
    Form22 form;
    form.show();
    form.List1->item(0)->setSelected(true);
    // Moves one event down so that both lists hold something; the loop below calls item(0) on each
    // of them in turn.
    form.CommandA_Click();
    form.List1->item(0)->setSelected(true);
    // Names the list pressed, the list that must lose its selection, and which pair of move
    // buttons is enabled afterwards.
    struct Case {
        QListWidget* pressed;
        QListWidget* cleared;
        bool down; // ▼ and ▼▼ enabled, ▲ and ▲▲ not
    } cases[] = {{form.List2, form.List1, false}, {form.List1, form.List2, true}};
    for (const auto& c : cases) {
        // Selected afresh in each case, as the check for a cleared selection would otherwise pass
        // without the press doing anything.
        c.cleared->item(0)->setSelected(true);
        // The press goes to the viewport because that is the widget which receives mouse events in
        // a Qt item view, not the list itself.
        QTest::mousePress(c.pressed->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_TRUE(c.cleared->selectedItems().isEmpty());
        // Pressing List2 gives down = false: CommandA and CommandC go off while CommandB and
        // CommandD come on. Pressing List1 reverses all four.
        EXPECT_EQ(form.CommandA->isEnabled(), c.down);
        EXPECT_EQ(form.CommandC->isEnabled(), c.down);
        EXPECT_EQ(form.CommandB->isEnabled(), !c.down);
        EXPECT_EQ(form.CommandD->isEnabled(), !c.down);
    }
}

} // namespace
} // namespace print
