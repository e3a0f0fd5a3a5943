// The seeding screen driven as an operator would: events chosen, F5 and F8, scripted answers.
#include "heats/heats_screens.h"
#include "heats/yosen_ex.h"

#include "common/swgene.h"
#include "platform/dao/workspace.h"
#include "gui_app.h"
#include "other_terminal.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "seeding_fixture.h"
#include "shell/screen_table.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QListWidget>
#include <QRadioButton>

using namespace heats;
using namespace heatstest;
using ui::MsgAnswer;

namespace {

// sendEvent delivers the key at once instead of queueing it, so when press returns the handler has
// run to its end, message boxes included. That is why answers must be scripted before the key is
// pressed. The event lives on the stack, which suits sendEvent but would not suit postEvent,
// because the queue takes ownership of what is posted.
void press(QWidget* target, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Fixture that joins a seeding meet, a PDF catcher and a scripted message responder. A test
// prepares rows through meet_, calls open(), pushes the answers in the order the boxes will
// appear, sends a key, and then reads the boxes, the database and the printed text. Data that the
// list should show has to be stored before open(), since the screen fills its list then.
class SeedingScreen : public SeedingMeet {
protected:
    SeedingScreen()
    {
        // The application object has to exist before a widget is built, so this comes first.
        guiApp();
        // The array is global and outlives a test, so it is zeroed here to keep one test's choices
        // out of the next.
        swgene::gYosenOpt.fill(0);
        // These rows add the awkward events to the base meet: 4 has sex 3 and is refused as mixed,
        // 5 is a freestyle 300 m and is refused for its distance, and 6 is a final that the list
        // leaves out. Swimmer 2 is stored with sex 2, so a men's event finds no name for number 2.
        // Swimmer 22 is the entry that appears once event 1 is turned into a 100 m event.
        meet_.exec(QStringLiteral(
            "INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES "
            "(4, 4, 3, '自由形', '  50m', '予選', 0, 0), (5, 5, 1, '自由形', ' 300m', '予選', 0, 0), "
            "(6, 6, 1, '決勝', '  50m', '決勝', 0, 0);"
            "INSERT INTO 選手マスター (選手番号, 性別, 氏名) VALUES (1, 1, '山田太郎'), (2, 2, '鈴木花子'), (22, 1, '佐藤次郎');"));
        // open() asks for the screen by name, so the names must be registered before a test body
        // runs.
        registerScreens();
    }
    // A test may end with the screen still loaded. It is unloaded in the destructor body because
    // boxes_, prints_ and the meet are destroyed after that body and the screen must not outlive
    // them. A screen already closed with F10 is not found, and nothing is done.
    ~SeedingScreen() override
    {
        if (auto* screen = ui::forms::findLoaded<YosenEX>())
            screen->unload();
    }

    // The text of every PDF printed so far, in print order.
    QString printedText() const { return prints_.text(); }

    YosenEX& open()
    {
        // EXPECT is used because ASSERT needs a function returning void. If opening failed, the
        // next line would dereference a null pointer, so a crash here points at the failed
        // opening.
        EXPECT_TRUE(shell::openScreen(QStringLiteral("YosenEX"), nullptr));
        return *ui::forms::findLoaded<YosenEX>();
    }

    // Selects the events' lines (events 1 to 5 are rows 0 to 4) and presses F5.
    void seedEvents(YosenEX& screen, std::initializer_list<int> events)
    {
        // Lines selected by an earlier call in the same test would otherwise be seeded again. With
        // an empty list of events this leaves nothing selected when F5 arrives.
        screen.LsProg->clearSelection();
        for (int e : events)
            screen.LsProg->item(e - 1)->setSelected(true);
        // On return the questions have been answered and the seeding is done or refused, so
        // callers can check the database directly.
        press(screen.LsProg, Qt::Key_F5);
    }

    // Texts come in the order the boxes appeared, so a comparison with a list checks the number of
    // boxes, their wording and their sequence together. Titles are not included; tests read those
    // from boxes_.shown().
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto& box : boxes_.shown())
            texts << box.text;
        return texts;
    }

    // Gives "heats/rows": the heat count stored in the programme, then the number of record rows
    // of the event. Rows exist for empty lanes too, so 19 swimmers over 8 lanes read "3/24" and an
    // unseeded event reads "0/0". The two figures come from different tables, so a seeding that
    // updated one of them alone would show.
    QString heats(int eventNo) const
    {
        return meet_.value(QStringLiteral("SELECT 組 || '/' || (SELECT COUNT(*) FROM 記録マスター WHERE 競技番号 = %1) "
                                          "FROM プログラム WHERE 競技番号 = %1").arg(eventNo)).toString();
    }

    PdfPrints prints_; // start lists and entry lists print into PDF files of the test
    // Answers are used up in the order they were pushed. clear() starts a fresh record, after
    // which index 0 is again the first box shown.
    ui::ScriptedMessageBoxes boxes_;
};

} // namespace

TEST_F(SeedingScreen, OpensFromTheMenuWithThePreliminaryEventsAndDefaults)
{
    YosenEX& screen = open();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("予選班組 （ KDW版 ）"));
    ASSERT_EQ(screen.LsProg->count(), 5); // the final (event 6) is not offered
    // Compared from the start of the line only, because further columns such as the heat count
    // follow.
    EXPECT_TRUE(screen.LsProg->item(0)->text().startsWith(QStringLiteral("  1 男子    50m 自由形")));
    EXPECT_EQ(screen.List6->currentItem()->text(), QStringLiteral("単純"));
    EXPECT_EQ(screen.List7->currentItem()->text(), QStringLiteral("行わない"));
    EXPECT_EQ(screen.List8->currentItem()->text(), QStringLiteral("印刷する"));
    EXPECT_TRUE(screen.Option1[0]->isChecked() && screen.Option2[0]->isChecked() && screen.Option3[0]->isChecked());
    EXPECT_FALSE(screen.Check1->isEnabled()); // no class division
    // isHidden tells whether the frame itself was hidden, whatever the state of its parents;
    // isVisible would also be false if the window were not on screen.
    EXPECT_TRUE(screen.Frame2->isHidden());
}

TEST_F(SeedingScreen, F5SeedsOneEventAfterItsQuestion)
{
    YosenEX& screen = open();
    // Row 1 turns printing off, so that this test is about seeding alone; the default, row 0,
    // prints after seeding.
    screen.List8->setCurrentRow(1); // 印刷しない
    boxes_.push(MsgAnswer::Yes);
    seedEvents(screen, {1});
    EXPECT_EQ(shownTexts(), QStringList{screen.LsProg->item(0)->text() + QStringLiteral("\r\nの班組を実行しますか？")});
    // 19 entries over 8 lanes need three heats, and each heat gets its 8 rows: 3 x 8 = 24, five of
    // them without a swimmer.
    EXPECT_EQ(heats(1), QStringLiteral("3/24"));
    // The event number is left in the shared array padded to three columns.
    EXPECT_EQ(swgene::gKyogiInfo[1], QStringLiteral("  1"));
}

TEST_F(SeedingScreen, SeveralEventsAreAskedOnceAndRefusedEventsPassed)
{
    YosenEX& screen = open();
    screen.List8->setCurrentRow(1);
    // One answer covers the batch: the two boxes that follow are refusals and not questions.
    boxes_.push(MsgAnswer::Yes);
    // The numbers are given out of order on purpose. The refusal of event 4 must still come before
    // that of event 5, which shows that events are taken in list order and not in the order of
    // selection.
    seedEvents(screen, {5, 2, 4, 1});
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("選択した競技の班組を実行しますか？"),
                                         QStringLiteral("男子または女子の競技No.を入力してください。"),
                                         QStringLiteral("自由形300mです。")}));
    // The refused events 4 and 5 stay at 0/0 while 1 and 2 are seeded, so a refusal in the middle
    // does not stop the batch. Event 2 fits in one heat of 8 rows.
    EXPECT_EQ(heats(1) + QLatin1Char(' ') + heats(2) + QLatin1Char(' ') + heats(4) + QLatin1Char(' ') + heats(5),
              QStringLiteral("3/24 1/8 0/0 0/0"));
}

TEST_F(SeedingScreen, NoToTheBatchQuestionSeedsNothing)
{
    YosenEX& screen = open();
    boxes_.push(MsgAnswer::No);
    seedEvents(screen, {1, 2});
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("選択した競技の班組を実行しますか？")});
    // One No has to hold for the whole batch, so both events are checked.
    EXPECT_EQ(heats(1) + QLatin1Char(' ') + heats(2), QStringLiteral("0/0 0/0"));
}

TEST_F(SeedingScreen, SeededMarksStayOutOfTheQuestionAndAReseedingAsksFirst)
{
    // Seeded straight through the fixture before the screen opens, so that the list meets an event
    // that already has heats.
    ASSERT_EQ(seed(1), SeedOutcome::Seeded);
    YosenEX& screen = open();
    screen.List8->setCurrentRow(1);
    // This button adds the marks for seeded and not seeded at the end of the lines. Each mark is
    // two blanks and one character.
    screen.Command2->click();
    // A copy of the text is kept, because the expected question and title are worked out from it
    // after the screen has gone on.
    const QString line = screen.LsProg->item(0)->text();
    EXPECT_TRUE(line.endsWith(QStringLiteral("  済")));
    EXPECT_TRUE(screen.LsProg->item(1)->text().endsWith(QStringLiteral("  未")));
    // A second click must leave the line as it is; a mark appended again would make the two texts
    // differ.
    screen.Command2->click();
    EXPECT_EQ(screen.LsProg->item(0)->text(), line);
    boxes_.push(MsgAnswer::Yes);
    // The second answer is for the extra question about seeding again, which appears because event
    // 1 already has its heats. No keeps the earlier seeding.
    boxes_.push(MsgAnswer::No);
    seedEvents(screen, {1});
    // chopped(3) takes the two blanks and the mark off the line, since the question and the title
    // name the event without them.
    EXPECT_EQ(shownTexts(), (QStringList{line.chopped(3) + QStringLiteral("\r\nの班組を実行しますか？"),
                                         QStringLiteral("既にオーダーが決定しています。再班組みしますか？")}));
    EXPECT_EQ(boxes_.shown()[1].title, line.chopped(3));
}

TEST_F(SeedingScreen, StartListPrintsAfterSeedingWhenChosen)
{
    YosenEX& screen = open();
    // List8 is left at its default, which prints, so a single Yes leads to both the seeding and
    // the start list.
    boxes_.push(MsgAnswer::Yes);
    seedEvents(screen, {1});
    EXPECT_EQ(heats(1), QStringLiteral("3/24"));
    EXPECT_EQ(shownTexts().size(), 1);
    // Kept to compare with later: printedText() returns everything printed so far, so an unchanged
    // text at the end of the test means that event 2 printed nothing.
    const QString printed = printedText();
    EXPECT_TRUE(printed.contains(QStringLiteral("山田太郎"))) << printed.toStdString();
    // The third heat is the last one of event 1, so finding its heading shows that the print did
    // not stop after the first heats.
    EXPECT_TRUE(printed.contains(QStringLiteral("第       3 組"))) << printed.toStdString();

    // "印刷しない": nothing more is printed.
    screen.List8->setCurrentRow(1);
    boxes_.push(MsgAnswer::Yes);
    boxes_.push(MsgAnswer::Yes);
    seedEvents(screen, {2});
    EXPECT_EQ(printedText(), printed);
}

TEST_F(SeedingScreen, F8ListsTheEntriesOfTheCurrentEvent)
{
    // Swimmer 3 is marked as not taking part, which brings the 19 entries down to 18 and leaves a
    // gap that the expected lines must close.
    meet_.exec(QStringLiteral("UPDATE エントリー SET 不参加 = -1 WHERE 選手番号 = 3;"));
    YosenEX& screen = open();
    // F8 works on the current line, whereas F5 in these tests works on the selected ones.
    screen.LsProg->setCurrentRow(0);
    press(screen.LsProg, Qt::Key_F8);
    ASSERT_EQ(screen.List5->count(), 18);
    EXPECT_EQ(screen.List5->item(0)->text(), QStringLiteral("    1 山田太郎   (    1)    21.00"));
    // Number 2 belongs to a woman in the master table and event 1 is for men, so the name column
    // stays blank.
    EXPECT_EQ(screen.List5->item(1)->text(), QStringLiteral("    2            (    2)    22.00"));
    // Third place goes to number 4, because the withdrawn number 3 is skipped and the rank counts
    // on without a gap.
    EXPECT_EQ(screen.List5->item(2)->text(), QStringLiteral("    3            (    4)    24.00"));
    // Number 5 has no entry time and is therefore listed after everyone who has one, not in front
    // as a blank might sort.
    EXPECT_EQ(screen.List5->item(17)->text(), QStringLiteral("   18            (    5)         "));
}

TEST_F(SeedingScreen, ChoicesOfTheFreeMethodOutliveTheScreen)
{
    YosenEX& screen = open();
    // The fifth method brings up the frame with the three option groups, which the others start
    // without.
    screen.List6->setCurrentRow(4);
    EXPECT_FALSE(screen.Frame2->isHidden());
    screen.Option1[1]->setChecked(true);
    screen.Option3[1]->setChecked(true);
    // The groups are independent: choosing in Option1 and Option3 must not disturb Option2.
    EXPECT_TRUE(screen.Option2[0]->isChecked());
    // The batch of F5 and No shows that the choices are kept even though nothing is seeded.
    boxes_.push(MsgAnswer::No);
    seedEvents(screen, {1});
    // F10 closes the screen, so the next open() builds a new one and the reference held in screen
    // must not be used after this.
    press(screen.LsProg, Qt::Key_F10);
    YosenEX& again = open();
    EXPECT_TRUE(again.Option1[1]->isChecked());
    EXPECT_TRUE(again.Option2[0]->isChecked());
    EXPECT_TRUE(again.Option3[1]->isChecked());
    // The method itself goes back to the first row; what survives is the state of the option
    // buttons.
    EXPECT_EQ(again.List6->currentRow(), 0);
    // F8 now lists by number.
    again.LsProg->setCurrentRow(0);
    press(again.LsProg, Qt::Key_F8);
    // A line without a name has five columns of rank and twelve blanks before the bracket, so the
    // number in brackets starts at index 17 and is 7 characters long. Swimmer 5, who has no time
    // and comes last in time order, now stands fifth.
    EXPECT_EQ(again.List5->item(4)->text().mid(17, 7), QStringLiteral("(    5)"));
}

TEST_F(SeedingScreen, F5WithoutAChosenEventDoesNothing)
{
    YosenEX& screen = open();
    // The empty list makes seedEvents clear the selection and press F5 with nothing chosen; no
    // answer is pushed because no box may appear.
    seedEvents(screen, {});
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(heats(1), QStringLiteral("0/0"));
}

TEST_F(SeedingScreen, SeveralClassesAreConfirmedAndSeededTogether)
{
    // Division by class is switched on before the screen opens, which is what enables Check1.
    // Swimmers 1 to 10 go to class 1 and 11 to 19 to class 2, so in event 1 the classes can be
    // told apart by number.
    meet_.exec(QStringLiteral("UPDATE 大会設定 SET クラス分け = -1;"
                              "INSERT INTO クラス (番号, クラス名称) VALUES (1, '一般'), (2, 'マスターズ');"
                              "UPDATE エントリー SET クラス番号 = CASE WHEN 選手番号 > 10 THEN 2 ELSE 1 END;"));
    YosenEX& screen = open();
    ASSERT_TRUE(screen.Check1->isEnabled());
    // The class list waits for the check box: it is disabled until Check1 is clicked and enabled
    // right after.
    EXPECT_FALSE(screen.LsClass->isEnabled());
    screen.Check1->click();
    EXPECT_TRUE(screen.LsClass->isEnabled());
    EXPECT_EQ(screen.LsClass->item(1)->text(), QStringLiteral(" 2 マスターズ          "));

    // No class chosen yet: the question says so; Cancel seeds nothing.
    boxes_.push(MsgAnswer::Cancel);
    seedEvents(screen, {1});
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("この班組は複数クラスの選択対象になっています。\r\n"
                                                       "班組対象クラスの設定が行なわれておりません。\r\n"
                                                       "通常通りの班組みとなります。\r\n\r\nよろしいですか？")});
    EXPECT_EQ(heats(1), QStringLiteral("0/0"));

    // Classes 2 then 1, mixed by time: all 19 entries, each seat with its entry's class.
    for (int row : {1, 0}) {
        // Selecting a row in code does not emit itemClicked, so the signal is sent by hand to
        // imitate the operator's click. NoUpdate moves the current row without dropping the rows
        // already selected; otherwise the second pass could lose class 2.
        screen.LsClass->item(row)->setSelected(true);
        screen.LsClass->setCurrentRow(row, QItemSelectionModel::NoUpdate);
        emit screen.LsClass->itemClicked(screen.LsClass->item(row));
    }
    // LsSort collects the classes in the order they were clicked, so class 2, clicked first, is
    // its first item.
    ASSERT_EQ(screen.LsSort->count(), 2);
    EXPECT_EQ(screen.LsSort->item(0)->data(Qt::UserRole).toInt(), 2);
    // Drops the box of the cancelled attempt, so that the first text read below belongs to the new
    // one.
    boxes_.clear();
    // The question about several classes is answered with Ok, and a further question follows that
    // takes the Yes.
    boxes_.push(MsgAnswer::Ok);
    boxes_.push(MsgAnswer::Yes);
    screen.List8->setCurrentRow(1);
    seedEvents(screen, {1});
    EXPECT_TRUE(shownTexts().value(0).contains(QStringLiteral("班組対象クラス全てのエントリータイム順により班組が行われます。")));
    EXPECT_EQ(heats(1), QStringLiteral("3/24"));
    // Lanes 4 and 5 are the centre of a heat. The low numbers are the fast ones and are in class
    // 1, so the last heat has class 1 in its centre and the first heat has class 2 there. Heats of
    // 3 and 24 rows show that both classes were seeded as one field.
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT group_concat(クラス番号) FROM 記録マスター WHERE 組 = 3 AND 水路 IN (4, 5)")),
              QVariant(QStringLiteral("1,1")));
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT group_concat(クラス番号) FROM 記録マスター WHERE 組 = 1 AND 水路 IN (4, 5)")),
              QVariant(QStringLiteral("2,2")));
}

TEST_F(SeedingScreen, F7AndF6PrintTheChosenEventsAfterTheirQuestions)
{
    // A start list needs heats, so the event is seeded before the screen is used.
    ASSERT_EQ(seed(1), SeedOutcome::Seeded);
    YosenEX& screen = open();
    // Selecting the line is enough for F7 and F6; it is not made current here.
    screen.LsProg->item(0)->setSelected(true);
    boxes_.push(MsgAnswer::Yes);
    press(screen.LsProg, Qt::Key_F7);
    EXPECT_EQ(shownTexts(), QStringList{screen.LsProg->item(0)->text() + QStringLiteral("\r\nのスタートリストを印刷しますか？")});
    const QString startList = printedText();
    EXPECT_TRUE(startList.contains(QStringLiteral("スタートリスト")));

    // Without this, value(0) below would still be the F7 question.
    boxes_.clear();
    boxes_.push(MsgAnswer::Yes);
    press(screen.LsProg, Qt::Key_F6);
    EXPECT_EQ(shownTexts().value(0), screen.LsProg->item(0)->text() + QStringLiteral("\r\nの種目別参加一覧を印刷しますか？"));
    // The text of the second print follows that of the first. Cutting off the first
    // startList.size() characters leaves the entry list alone, so the swimmer's name cannot be
    // found by accident in the start list.
    const QString both = printedText();
    EXPECT_GT(both.size(), startList.size());
    EXPECT_TRUE(both.mid(startList.size()).contains(QStringLiteral("山田太郎"))) << both.toStdString();
}

TEST_F(SeedingScreen, TimedFinalsUseThePreliminaryLaneCountAndUnusableLanes)
{
    // The two lane counts differ so that the result tells which one was used: rows for lanes 1 to
    // 6 mean the preliminary count, rows up to 8 would mean the other. Lane 3 is closed for
    // seeding but still gets its row, with swimmer number 0 like the other empty lanes.
    meet_.exec(QStringLiteral("UPDATE 大会設定 SET 使用水路予選 = 6, 使用水路タイム決勝 = 8;"
                              "UPDATE レーンボックス SET 班組使用水路 = 0 WHERE 番号 = 3;"));
    YosenEX& screen = open();
    screen.List8->setCurrentRow(1);
    boxes_.push(MsgAnswer::Yes);
    seedEvents(screen, {2});
    // Six lanes in centre order 3 4 2 5 1 6 with lane 3 passed over: teams 102, 101, 103 in 4, 2, 5.
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT group_concat(水路 || ':' || 選手番号, ' ') FROM "
                                         "(SELECT * FROM 記録マスター WHERE 競技番号 = 2 ORDER BY 水路)")).toString().toStdString(),
              "1:0 2:101 3:0 4:102 5:103 6:0");
}

TEST_F(SeedingScreen, ReseedingKeepsTheLanesTheHeatSheetShowsAndNoMore)
{
    // One event and what must remain in its first heat above lane 6 after the second seeding.
    struct Case {
        int eventNo;
        const char* aboveSeeded; // heat 1's rows above the 6 seeded lanes after the re-seed
    };
    // A timed final's sheet shows its 8 lanes, a preliminary's only the 6 it is seeded over.
    const std::vector<Case> cases = {{2, "7:999"}, {1, ""}};
    // Both events are seeded over 6 lanes, but the heat sheet of the timed final shows 8. Lane 7
    // therefore lies inside the sheet of event 2 and outside that of event 1, while lane 9 lies
    // outside both.
    meet_.exec(QStringLiteral("UPDATE 大会設定 SET 使用水路予選 = 6, 使用水路タイム決勝 = 8;"));
    YosenEX& screen = open();
    screen.List8->setCurrentRow(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eventNo);
        boxes_.push(MsgAnswer::Yes);
        // The first seeding asks one question. The second one, below, asks two because the event
        // then has heats, hence two answers.
        seedEvents(screen, {c.eventNo});
        // Filled by hand on the heat sheet: lane 7, and lane 9 above every sheet.
        meet_.exec(QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) VALUES (%1, 1, 7, 999), (%1, 1, 9, 998);")
                       .arg(c.eventNo));
        boxes_.push(MsgAnswer::Yes);
        boxes_.push(MsgAnswer::Yes);
        seedEvents(screen, {c.eventNo});
        // Only lanes above 6 are read, as the lower ones are rewritten by the seeding. Event 2
        // keeps 7:999 and loses lane 9; event 1 loses both. The inner ORDER BY fixes the order in
        // which the rows are joined.
        EXPECT_EQ(meet_.value(QStringLiteral("SELECT group_concat(水路 || ':' || 選手番号, ' ') FROM (SELECT * FROM 記録マスター "
                                             "WHERE 競技番号 = %1 AND 組 = 1 AND 水路 > 6 ORDER BY 水路)").arg(c.eventNo))
                      .toString(),
                  QString::fromUtf8(c.aboveSeeded));
    }
}

TEST_F(SeedingScreen, ReseedingAfterResultsKeepsEachResultWithItsSwimmer)
{
    YosenEX& screen = open();
    screen.List8->setCurrentRow(1);
    boxes_.push(MsgAnswer::Yes);
    seedEvents(screen, {1});
    // The heats are swum (swimmer n in 40 + n seconds); then 19 withdraws and 1's entry
    // time changes, so the re-seeding moves swimmers between lanes and heats.
    meet_.exec(QStringLiteral("UPDATE 記録マスター SET ゴール = printf('   %d.00 ', 40 + 選手番号) WHERE 競技番号 = 1 AND 選手番号 > 0;"
                              "UPDATE エントリー SET 不参加 = -1 WHERE 選手番号 = 19;"
                              "UPDATE エントリー SET エントリータイム = '   35.50' WHERE 選手番号 = 1;"));
    // The state with results, taken as text, so that the No pass can prove that nothing at all was
    // changed.
    const QString swum = dumpHeats(meet_);
    // The count is one because swimmer 19 alone has a result and no place in the new heats; the
    // others move together with their times.
    const QString question = QStringLiteral("組に残らない選手の記録1件が消去されます。\r\n班組みを実行しますか？");
    // No runs first and leaves the data untouched, so the Yes pass starts from the same state and
    // meets the same three questions.
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == MsgAnswer::No ? "no" : "yes");
        boxes_.clear();
        // The answers are for the seeding, for seeding again, and for the loss of results. Only
        // the last one varies.
        for (const MsgAnswer a : {MsgAnswer::Yes, MsgAnswer::Yes, answer})
            boxes_.push(a);
        seedEvents(screen, {1});
        ASSERT_EQ(shownTexts().size(), 3);
        EXPECT_EQ(shownTexts()[2], question);
        EXPECT_EQ(boxes_.shown()[2].title, boxes_.shown()[1].title); // the event's line
        // After Yes the check below the loop applies. It counts rows with a swimmer or a leftover
        // time and, beside them, rows whose time is 40 plus the swimmer's number; a stray time
        // such as 59.00 in an empty lane would raise the first figure but not the second.
        if (answer == MsgAnswer::No) {
            EXPECT_EQ(dumpHeats(meet_), swum);
        }
    }
    // 18 swimmers seated, each with his own time; 19's 59.00 is nowhere.
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT COUNT(*) || '/' || SUM(ゴール = printf('   %d.00 ', 40 + 選手番号)) "
                                         "FROM 記録マスター WHERE 競技番号 = 1 AND (選手番号 > 0 OR trim(ゴール) <> '')")).toString(),
              QStringLiteral("18/18"));
}

namespace {

// Another terminal, a process of its own, changes event 1 from 50 m (swimmers 1 to 19) to
// 100 m (swimmer 22) or deletes it after the screen filled its list.
const char* const kTo100m = "UPDATE プログラム SET 距離 = ' 100m' WHERE 競技番号 = 1";
const char* const kDeleted = "DELETE FROM プログラム WHERE 競技番号 = 1";

// What the other terminal's change does to event 1's line: each text replaced by the next.
using LineEdits = std::vector<std::pair<const char*, const char*>>;
// Both texts are five characters wide, so the replacement keeps the columns of the line in place.
const LineEdits kLineTo100m = {{"  50m", " 100m"}};

// In expected texts: the list's line of event 1 as the screen shows it, and as stored now.
QString expand(const char* text, const QString& shownLine, const LineEdits& edits = kLineTo100m)
{
    QString stored = shownLine;
    // The edits run in order over the whole line, and each replaces every match, so a pattern must
    // be narrow enough to hit one column only.
    for (const auto& [from, to] : edits)
        stored.replace(QString::fromUtf8(from), QString::fromUtf8(to));
    return QString::fromUtf8(text).replace(QStringLiteral("%shown"), shownLine).replace(QStringLiteral("%stored"), stored);
}

// One case of F5 against a change made elsewhere. The field shown may contain %shown and %stored,
// which expand() fills in, because the line's full text is known only once the screen is open.
// stored comes last and has a default, so cases that change the distance to 100 m can leave it
// out.
struct SeedingChange {
    const char* name;
    const char* change;
    bool whileAsked; // made while the confirmation is open, else before F5
    std::vector<MsgAnswer> answers;
    const char* shown;  // "|" between the boxes
    const char* seated; // heat count ("-": no programme row) / rows, and the seated numbers
    LineEdits stored = kLineTo100m;
};

// The event made a final, a mixed-sex event or a freestyle 300 m event: refused as the
// screen refuses such an event, the event named.
const char* const kToFinal = "UPDATE プログラム SET 予決 = '決勝' WHERE 競技番号 = 1";
// The blank in " 0" matters: it matches the heat count, whereas the zero in "  50m" follows a 5
// and is left alone.
const LineEdits kLineToFinal = {{"予選", "決勝"}, {" 0", "  "}}; // a final's line shows no heat count

// GoogleTest finds this function through the type's namespace and uses it to print a parameter;
// otherwise a failing case would be shown as raw bytes.
void PrintTo(const SeedingChange& c, std::ostream* os) { *os << c.name; }

class SeedingBesideAnotherTerminal : public SeedingScreen, public testing::WithParamInterface<SeedingChange> {};

} // namespace

TEST_P(SeedingBesideAnotherTerminal, F5SeedsTheEventAsStoredOrNothingWhenItIsGone)
{
    const SeedingChange& c = GetParam();
    YosenEX& screen = open();
    screen.List8->setCurrentRow(1);
    // Read before the change is made, since this is the text the operator still sees and the base
    // from which the stored line is derived.
    const QString shownLine = screen.LsProg->item(0)->text();
    if (c.whileAsked) {
        // The callback runs for every box, but the change must be saved once, so it acts while the
        // first box is the only one shown. A repeated save during the second question would blur
        // what that question reacts to.
        boxes_.onShown([&](const ui::MsgRequest&) {
            if (boxes_.shown().size() == 1) { // the confirmation
                // The save comes from another process and must succeed while the question is open,
                // so the screen cannot be holding a lock that shuts out writers at that moment.
                EXPECT_TRUE(testsupport::otherTerminalSaves(meet_.path(), QString::fromUtf8(c.change)));
            }
        });
    } else {
        // Here the list is already filled, so it still shows the old line when F5 is pressed.
        ASSERT_TRUE(testsupport::otherTerminalSaves(meet_.path(), QString::fromUtf8(c.change)));
    }
    for (const MsgAnswer a : c.answers)
        boxes_.push(a);
    seedEvents(screen, {1});
    // Joining the boxes into one text lets a single comparison check their number, order and
    // wording. The UTF-8 strings keep a failure message readable.
    EXPECT_EQ(shownTexts().join(QLatin1Char('|')).toStdString(), expand(c.shown, shownLine, c.stored).toStdString());
    EXPECT_EQ(seatedOf(meet_, 1).toStdString(), c.seated);
    // Each way out, including refusal and deletion, has to leave no transaction open.
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
}

// A change before F5 is met by one question that quotes the stored line. A change during the
// question makes the first Yes void, since it was given for the old line: an event that can still
// be seeded is asked about again, as for 100 m or a timed final, and one that cannot is refused
// with its reason. The result "1/8 22" is one heat of 8 rows with swimmer 22; "0/0" means that the
// event exists without heats, and "-/0" that it is gone. The lambda turns the names into test
// names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Changes, SeedingBesideAnotherTerminal,
    testing::Values(
        SeedingChange{"changedBeforeF5", kTo100m, false, {MsgAnswer::Yes}, "%stored\r\nの班組を実行しますか？", "1/8 22"},
        SeedingChange{"changedWhileAsked", kTo100m, true, {MsgAnswer::Yes, MsgAnswer::Yes},
                      "%shown\r\nの班組を実行しますか？|"
                      "競技No.1は他の端末で変更されました。\r\n%stored\r\nの班組を実行しますか？",
                      "1/8 22"},
        SeedingChange{"changedWhileAskedAndRefused", kTo100m, true, {MsgAnswer::Yes, MsgAnswer::No},
                      "%shown\r\nの班組を実行しますか？|"
                      "競技No.1は他の端末で変更されました。\r\n%stored\r\nの班組を実行しますか？",
                      "0/0 "},
        SeedingChange{"deletedBeforeF5", kDeleted, false, {}, "競技No.1は他の端末で削除されました。", "-/0 "},
        SeedingChange{"deletedWhileAsked", kDeleted, true, {MsgAnswer::Yes},
                      "%shown\r\nの班組を実行しますか？|競技No.1は他の端末で削除されました。\r\n班組みしませんでした。",
                      "-/0 "},
        SeedingChange{"madeAFinalBeforeF5", kToFinal, false, {},
                      "競技No.1は他の端末で変更されました。\r\n%stored\r\n予選またはタイム決勝の競技ではありません。", "0/0 ",
                      kLineToFinal},
        SeedingChange{"madeAFinalWhileAsked", kToFinal, true, {MsgAnswer::Yes},
                      "%shown\r\nの班組を実行しますか？|競技No.1は他の端末で変更されました。\r\n%stored\r\n"
                      "予選またはタイム決勝の競技ではありません。\r\n班組みしませんでした。",
                      "0/0 ", kLineToFinal},
        SeedingChange{"madeMixedWhileAsked", "UPDATE プログラム SET 性別 = 3 WHERE 競技番号 = 1", true, {MsgAnswer::Yes},
                      "%shown\r\nの班組を実行しますか？|競技No.1は他の端末で変更されました。\r\n%stored\r\n"
                      "男子または女子の競技No.を入力してください。\r\n班組みしませんでした。",
                      "0/0 ", {{"男子", "混合"}}},
        SeedingChange{"made300mWhileAsked", "UPDATE プログラム SET 距離 = ' 300m' WHERE 競技番号 = 1", true, {MsgAnswer::Yes},
                      "%shown\r\nの班組を実行しますか？|競技No.1は他の端末で変更されました。\r\n%stored\r\n"
                      "自由形300mです。\r\n班組みしませんでした。",
                      "0/0 ", {{"  50m", " 300m"}}},
        SeedingChange{"madeATimedFinalWhileAsked", "UPDATE プログラム SET 予決 = 'タイム決勝' WHERE 競技番号 = 1", true,
                      {MsgAnswer::Yes, MsgAnswer::No},
                      "%shown\r\nの班組を実行しますか？|"
                      "競技No.1は他の端末で変更されました。\r\n%stored\r\nの班組を実行しますか？",
                      "0/0 ", {{"予選      ", "タイム決勝"}}}),
    [](const testing::TestParamInfo<SeedingChange>& info) { return std::string(info.param.name); });

namespace {

// One case of F6, F7 or F8 after a change made elsewhere. printedName may be null, which means
// that nothing may be printed.
struct ListingChange {
    const char* name;
    int key;
    const char* change;
    const char* shown;  // "|" between the boxes
    const char* listed; // List5, "|" between the lines
    const char* printedName; // in the print; none: nothing printed
};

void PrintTo(const ListingChange& c, std::ostream* os) { *os << c.name; }

class ListingBesideAnotherTerminal : public SeedingScreen, public testing::WithParamInterface<ListingChange> {};

} // namespace

// F6 prints, F7 prints and F8 lists the event as stored now, or nothing when it is gone.
TEST_P(ListingBesideAnotherTerminal, TheEventIsListedAsStoredOrNotAtAllWhenItIsGone)
{
    const ListingChange& c = GetParam();
    // With heats in place, a start list of event 1 could be printed, so an empty print after the
    // deletion is due to the deletion.
    ASSERT_EQ(seed(1), SeedOutcome::Seeded);
    YosenEX& screen = open();
    const QString shownLine = screen.LsProg->item(0)->text();
    ASSERT_TRUE(testsupport::otherTerminalSaves(meet_.path(), QString::fromUtf8(c.change)));
    screen.LsProg->item(0)->setSelected(true);
    // F6 and F7 go by the selection and F8 by the current row. Both are set so that one test body
    // serves the three keys, and NoUpdate leaves the selection as it was.
    screen.LsProg->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    // Pushed in every case, though only the F6 question uses it; the expected boxes show where no
    // question may come.
    boxes_.push(MsgAnswer::Yes);
    press(screen.LsProg, c.key);
    EXPECT_EQ(shownTexts().join(QLatin1Char('|')), expand(c.shown, shownLine));
    QStringList listed;
    for (int i = 0; i < screen.List5->count(); ++i)
        listed << screen.List5->item(i)->text();
    EXPECT_EQ(listed.join(QLatin1Char('|')).toStdString(), c.listed);
    const QString printed = printedText();
    if (c.printedName) {
        EXPECT_TRUE(printed.contains(QString::fromUtf8(c.printedName))) << printed.toStdString();
        // Swimmer 1 is entered in the 50 m event that the list still shows. His name in the print
        // would mean that the old event was used.
        EXPECT_FALSE(printed.contains(QStringLiteral("山田太郎"))) << printed.toStdString();
    } else {
        EXPECT_TRUE(printed.isEmpty()) << printed.toStdString();
    }
}

// After the change to 100 m the one entry is swimmer 22, so F8 lists a single line and F6 prints
// his name. After the deletion F7 and F8 both give the notice and leave the list and the print
// empty.
INSTANTIATE_TEST_SUITE_P(
    Changes, ListingBesideAnotherTerminal,
    testing::Values(
        ListingChange{"entryListOfTheStoredEvent", Qt::Key_F6, kTo100m, "%stored\r\nの種目別参加一覧を印刷しますか？", "",
                      "佐藤次郎"},
        ListingChange{"entriesShownOfTheStoredEvent", Qt::Key_F8, kTo100m, "", "    1 佐藤次郎   (   22)    10.00", nullptr},
        ListingChange{"noStartListOfADeletedEvent", Qt::Key_F7, kDeleted, "競技No.1は他の端末で削除されました。", "", nullptr},
        ListingChange{"noEntriesShownOfADeletedEvent", Qt::Key_F8, kDeleted, "競技No.1は他の端末で削除されました。", "",
                      nullptr}),
    [](const testing::TestParamInfo<ListingChange>& info) { return std::string(info.param.name); });
