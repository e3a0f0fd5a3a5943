// The event scoreboard screen driven as an operator would: the event typed, the question
// answered by the scripted responder, the board behind the null line or a recording
// one, keys pressed during the page interval, and the layout modes of the settings.
#include "board/form30.h"

#include "board_fixture.h"
#include "chooser_keys.h"
#include "common/profile.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "meet_fixture.h"
#include "other_terminal.h"
#include "platform/sjis/cp932.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace board;

namespace {

// Event 5 with three finishers over two heats.
QString meetSql()
{
    // Swimmers 901 and 903 swim heat 1 in lanes 3 and 5, and 902 swims heat 2 in lane 4. With
    // times rising from 901 to 903, the ranking has to mix the heats.
    QString sql = QStringLiteral("UPDATE 大会設定 SET クラス分け = 0;"
                                 "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES "
                                 "(5, 1, '自由形', ' 100m', 'タイム決勝', 2, 0);");
    const char* goals[] = {" 1:01.00 ", " 1:02.00 ", " 1:03.00 "};
    for (int i = 0; i < 3; ++i)
        sql += QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, 事由入力ステータス, ゴール) "
                              "VALUES (5, %1, %2, %3, 0, '%4');")
                   .arg(1 + i % 2)
                   .arg(3 + i)
                   .arg(901 + i) // not in the register: blank names
                   .arg(QString::fromUtf8(goals[i]));
    return sql;
}

// Joins a meet database, a settings folder and the board globals. The settings are read when a
// Form30 is constructed, so a test that changes them calls writeIni() first and creates the form
// after it.
class EventScoreboard : public testing::Test {
protected:
    EventScoreboard() : opened_(meet_.path())
    {
        guiApp();
        // Points the program at the temporary folder, so the settings and the pattern file are
        // read and written there.
        setProgramFolder(dir_.path());
        writeIni("0000000000");
        swgene::gRankDisp = 1; // one line a page: every page after the first waits
        swgene::gSelDen3 = 0;
    }
    ~EventScoreboard() override
    {
        // The folder is released here, before the member that owns it deletes it. The other values
        // are program-wide and would reach the next test.
        setProgramFolder(QString());
        swgene::gRankDisp = 0;
        swgene::gSelDen3 = 0;
        swgene::gDenPtn.fill(QString());
    }
    // Mode 4 sends framed pages and mode 5 the field stream. The checks inside need a function
    // returning void, and a failed one leaves this function but not the test that called it.
    void writeIni(const char* para2, char denkoMode = '4') const
    {
        QFile f(dir_.filePath(QStringLiteral("SWIM.INI")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[Denko]\r\nDenkoMode=") + denkoMode + "\r\nDenkoPara2=" + para2 + "\r\n");
    }
    QByteArray patternFile() const
    {
        QFile f(dir_.filePath(QStringLiteral("denptn2.ini")));
        // A missing file reads as empty, so a comparison fails with a visible difference.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void runEvent5(Form30& form)
    {
        // The answer has to be waiting before Enter: the question, and after it the whole page
        // cycle, run inside that key press. When this returns, the cycle is over.
        boxes_.push(ui::MsgAnswer::Yes);
        choosertest::type(form.eventBox(), QStringLiteral("5"));
        choosertest::press(form.eventBox(), Qt::Key_Return);
    }

    // Members are built in this order, which opened_ relies on: it takes the path of meet_.
    boardtest::BoardFixture board_; // the scoreboard in use, the stepping clock
    testsupport::MeetDatabase meet_{meetSql()};
    testsupport::OpenedMeet opened_;
    QTemporaryDir dir_;
    ui::ScriptedMessageBoxes boxes_;
};

} // namespace

TEST_F(EventScoreboard, OnTheNullLineTheFirstClearFailsAndEndsTheCycle)
{
    Form30 form;
    ASSERT_TRUE(form.loadedOk() && form.activate());
    runEvent5(form);
    // The ranking is filled before anything is sent, so it stays even though the output fails.
    EXPECT_EQ(form.rankingList()->count(), 3);
    EXPECT_EQ(choosertest::shownTexts(boxes_),
              QStringList({QStringLiteral("電光表示盤に出力しますか？"),
                           QStringLiteral("電光表示盤に出力されませんでした。接続を確認して下さい。\r\n")
                               + QString(23, QLatin1Char(' ')) + QStringLiteral("(受信ﾌﾚｰﾑ異常)")}));
    // Three pages of one line would have taken two intervals.
    EXPECT_DOUBLE_EQ(board_.clock.now, 0); // no page was waited for
    EXPECT_FALSE(form.cycleRunning());
}

// F5, F3 or F10 during the page interval, pressed as a key or clicked as a button.
struct CycleCommand {
    const char* name;
    int key;
    // A pointer to the accessor and not to a button, since no form exists yet when the parameter
    // list is built.
    QPushButton* (Form30::*button)() const;
    bool clicked;
};

// Found by its argument type, so it stands in the same namespace as the struct. Without it a
// failing case would be printed as raw bytes.
void PrintTo(const CycleCommand& c, std::ostream* os)
{
    *os << c.name;
}

class EventScoreboardCommands : public EventScoreboard, public testing::WithParamInterface<CycleCommand> {};

TEST_P(EventScoreboardCommands, DuringTheIntervalAreRefusedAndEscEndsTheCycle)
{
    const CycleCommand& c = GetParam();
    Form30 form;
    ASSERT_TRUE(form.activate());
    // Set after activation and before the run, so the pages are recorded together with the time
    // they were sent.
    form.setBoardLink(board_.link());
    form.show(); // only a shown screen reports its close
    bool escaped = false;
    bool closed = false;
    QObject::connect(&form, &QDialog::finished, [&] { closed = true; });
    // Called while the cycle waits between pages. From two seconds on it gives the command once
    // and then Esc, so the cycle ends inside the first interval whether or not the command was
    // refused.
    board_.clock.onIdle = [&](double now) {
        if (now < 2 || escaped)
            return;
        if (c.clicked)
            QTest::mouseClick((form.*c.button)(), Qt::LeftButton);
        else
            choosertest::press(&form, c.key);
        // Esc has to come second: with the cycle already ended, the command would be carried out
        // and the test would prove nothing.
        choosertest::press(&form, Qt::Key_Escape);
        escaped = true;
    };
    runEvent5(form);
    EXPECT_TRUE(escaped);
    // One question and the notice of the stop. An accepted F5 would add a second question between
    // them.
    EXPECT_EQ(choosertest::shownTexts(boxes_),
              QStringList({QStringLiteral("電光表示盤に出力しますか？"), QStringLiteral("処理を中止しました")}))
        << "F5 would have asked again";
    ASSERT_EQ(board_.sent.size(), 2u); // the clear and the first page, nothing after Esc
    EXPECT_EQ(board_.sent[1].output.left(7), QByteArray("\x02V\x11" "0000"));
    EXPECT_FALSE(closed) << "F10 would have closed the screen under the cycle";
    EXPECT_EQ(form.rankingList()->count(), 3) << "F3 would have emptied the ranking";
}

INSTANTIATE_TEST_SUITE_P(
    KeysAndClicks, EventScoreboardCommands,
    testing::Values(CycleCommand{"F5Pressed", Qt::Key_F5, &Form30::showButton, false},
                    CycleCommand{"F5Clicked", Qt::Key_F5, &Form30::showButton, true},
                    CycleCommand{"F3Pressed", Qt::Key_F3, &Form30::clearButton, false},
                    CycleCommand{"F3Clicked", Qt::Key_F3, &Form30::clearButton, true},
                    CycleCommand{"F10Pressed", Qt::Key_F10, &Form30::endButton, false},
                    CycleCommand{"F10Clicked", Qt::Key_F10, &Form30::endButton, true}),
    [](const testing::TestParamInfo<CycleCommand>& info) { return std::string(info.param.name); });

// Each of the first five digits decides on one of the five modes, and 0 offers it. "01011" has
// zeros in places 1 and 3 and gives two entries, "11101" has one in place 4 and gives one. The
// five zeros at the end of the first setting add no entry.
TEST_F(EventScoreboard, ModesOfferedBySettingsAndAMissingPatternFile)
{
    const struct {
        const char* para2;
        QStringList entries;
    } cases[] = {
        {"0101100000", {QStringLiteral("10段表示(ｶﾅ)"), QStringLiteral("10段表示(漢)")}},
        {"1110111111", {QStringLiteral(" 9段表示(漢)")}},
    };
    for (const auto& c : cases) {
        writeIni(c.para2);
        // Constructing the form writes the file again, so it is removed before every form to start
        // from the missing state.
        QFile::remove(dir_.filePath(QStringLiteral("denptn2.ini")));
        Form30 form;
        QStringList entries;
        for (int i = 0; i < form.modeBox()->count(); ++i)
            entries << form.modeBox()->itemText(i);
        EXPECT_EQ(entries, c.entries) << c.para2;
    }
    writeIni("");
    QFile::remove(dir_.filePath(QStringLiteral("denptn2.ini")));
    Form30 form;
    EXPECT_EQ(form.modeBox()->count(), 5);
    // Six characters of pattern and 250 fillers make 256, followed by CR LF. The same pattern is
    // taken over into the global value.
    EXPECT_EQ(patternFile(), QByteArray("12F12F") + QByteArray(250, '@') + "\r\n");
    EXPECT_EQ(swgene::gDenPtn[2], QStringLiteral("12F12F"));
}

// The swimmer has both a club and an organisation. With the organisation setting at 2 and heats of
// ten, the name field must carry the start of the organisation's name and not the club.
TEST_F(EventScoreboard, TheNineteenAndSeventeenBoardsNameTheOrganisationOfTenSwimmerHeats)
{
    meet_.exec(QStringLiteral("UPDATE 大会設定 SET 団体名 = 2, 組内最少人数 = 10;"
                              "INSERT INTO 団体 (団体番号, 団体名) VALUES (4, '千葉水泳クラブ');"
                              "INSERT INTO 選手マスター (選手番号, 性別, 氏名, 所属名称1, 主所属, 団体番号) "
                              "VALUES (901, 1, '山田太郎', '東京SC', 1, 4);"));
    const QString name = QStringLiteral("山田太郎") + QString(8, QLatin1Char(' '));
    writeIni("0000000000", '5'); // the field stream: every field byte for byte
    const struct {
        const char* pattern;
        QString nameItem; // the first line's name field, 32 bytes wide
    } cases[] = {
        {"19F19F", name + QStringLiteral("  千葉水") + QString(8, QLatin1Char(' '))},
        {"17F17F", name.left(8) + QStringLiteral(" 千葉水") + QString(13, QLatin1Char(' '))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        board_.sent.clear();
        Form30 form;
        ASSERT_TRUE(form.activate());
        form.setBoardLink(board_.link());
        // Set after activation, which loads the pattern of the first mode and would overwrite it.
        swgene::gDenPtn[2] = QString::fromLatin1(c.pattern);
        // Hides every field so that the name field is the only one sent and the whole page can be
        // compared.
        swgene::gDenFlg[0].fill(1);
        boardtest::detail::place(31, 1, 2, 32);
        runEvent5(form);
        // At least two, since three swimmers at one line a page send further pages after the one
        // checked here.
        ASSERT_GE(board_.sent.size(), 2u);
        EXPECT_EQ(board_.sent[1].output, QByteArray("\x11" "0102") + sjis::toCp932(c.nameItem));
    }
}

namespace {

// The screen shown and active, as the operator works it.
void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    // Focus moves and typed keys depend on an active window, and the window system grants that
    // some time after show().
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

} // namespace

TEST_F(EventScoreboard, EnterUpAndDownInTheLimitBoxesRightAlignAndMoveOn)
{
    const struct {
        int option;
        int key;
        // Up goes to the option before and Down to the one after, with the last wrapping to the
        // first: from option 3, Up gives 2 and Down gives 1. Enter leaves the options for the
        // event box.
        const char* to; // "Text1" or an option number
    } cases[] = {
        {2, Qt::Key_Return, "Text1"}, {2, Qt::Key_Up, "1"}, {2, Qt::Key_Down, "3"},
        {3, Qt::Key_Return, "Text1"}, {3, Qt::Key_Up, "2"}, {3, Qt::Key_Down, "1"},
    };
    Form30 form;
    ASSERT_TRUE(form.activate());
    showActive(form);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + " " + std::to_string(c.key));
        QTest::mouseClick(form.option(c.option), Qt::LeftButton);
        QLineEdit* box = c.option == 2 ? form.placesBox() : form.linesBox();
        // Choosing option 2 or 3 has to hand the focus to the box that belongs to it; the keys
        // below would otherwise go elsewhere.
        ASSERT_EQ(form.focusWidget(), box);
        // The box still holds the padded number of an earlier case.
        box->clear();
        QTest::keyClicks(box, QStringLiteral("7"));
        QTest::keyClick(box, static_cast<Qt::Key>(c.key));
        // The number is padded to three characters when the key leaves the box.
        EXPECT_EQ(box->text(), QStringLiteral("  7"));
        const QString to = QString::fromLatin1(c.to);
        EXPECT_EQ(form.focusWidget(), to == QStringLiteral("Text1") ? static_cast<QWidget*>(form.eventBox()) : form.option(to.toInt()));
    }
}

// Stepping through the entries with the arrow keys must leave the focus in the box, or a second
// step would be impossible. Picking from the open list is a finished choice, and the focus moves
// on.
TEST_F(EventScoreboard, AChoiceFromADroppedListSendsTheFocusBackToTheEventBox)
{
    Form30 form;
    ASSERT_TRUE(form.activate());
    showActive(form);
    for (QComboBox* combo : {form.modeBox(), form.intervalBox()}) {
        for (const bool dropped : {false, true}) {
            SCOPED_TRACE(std::string(combo == form.modeBox() ? "mode" : "interval") + (dropped ? " dropped" : " by keys"));
            // Back to the first entry, so that one step down gives entry 1 in every case.
            combo->setCurrentIndex(0);
            combo->setFocus();
            if (dropped) {
                combo->showPopup();
                // An open list takes its keys through its own view and not through the box.
                QTest::keyClick(combo->view(), Qt::Key_Down);
                QTest::keyClick(combo->view(), Qt::Key_Return);
            } else {
                QTest::keyClick(combo, Qt::Key_Down);
            }
            EXPECT_EQ(combo->currentIndex(), 1);
            EXPECT_EQ(form.focusWidget(), dropped ? static_cast<QWidget*>(form.eventBox()) : combo);
        }
    }
    // The last choice in the mode box was entry 1. The interval box, worked after it, leaves the
    // mode alone.
    EXPECT_EQ(swgene::gSelDen3, 1);
}

// Coming back to the screen starts over with the first mode, in the box, in the global value and
// in the pattern file. The typed event is kept only when the programme has it: 5 stays and 77 is
// blanked, without a message.
TEST_F(EventScoreboard, EachActivationTakesTheFirstModeAndBlanksAnEventNotInTheProgramme)
{
    Form30 form;
    ASSERT_TRUE(form.activate());
    showActive(form);
    QWidget elsewhere;
    for (const char* typed : {"77", "5"}) {
        SCOPED_TRACE(typed);
        form.modeBox()->setCurrentIndex(3);
        // Setting the index from code does not count as a choice by the user in Qt, so the handler
        // is called directly.
        form.layoutModeChosen();
        ASSERT_EQ(swgene::gSelDen3, 3);
        form.eventBox()->setFocus();
        QTest::keyClicks(form.eventBox(), QString::fromLatin1(typed));
        // Activating another window and then the form again produces a real activation, as when
        // the operator switches windows.
        showActive(elsewhere);
        showActive(form);
        EXPECT_EQ(form.modeBox()->currentIndex(), 0);
        EXPECT_EQ(swgene::gSelDen3, 0);
        EXPECT_EQ(patternFile().left(6), QByteArray("12F12F"));
        EXPECT_EQ(form.eventBox()->text().trimmed(), QString::fromLatin1(typed == std::string("77") ? "" : "5"));
        EXPECT_EQ(form.focusWidget(), form.eventBox());
        form.eventBox()->clear();
    }
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(EventScoreboard, TheRankingListIsAsHighAsTheRoundsLanesAndBothListsStartGrey)
{
    const struct {
        int lanes;
        // Eight lanes give 1620 and ten give 1980, which is 180 for a lane and 180 over. With no
        // lanes set the height is 720, the same as three rows would give, and event 5 has three
        // finishers.
        int twips;
    } cases[] = {{8, 1620}, {10, 1980}, {0, 720}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lanes);
        // A timed final reaches the lanes of the larger of its two lane settings.
        meet_.exec(QStringLiteral("UPDATE 大会設定 SET 使用水路タイム決勝 = %1, 使用水路予選 = %1").arg(c.lanes));
        // Created after the settings are stored, so each case starts with the lane numbers it
        // names.
        Form30 form;
        ASSERT_TRUE(form.activate());
        for (QListWidget* list : {form.rankingList(), form.recordList()})
            EXPECT_EQ(list->viewport()->backgroundRole(), QPalette::Button);
        // Answering No still fills the lists, so height and colour can be checked without sending
        // anything.
        boxes_.push(ui::MsgAnswer::No);
        choosertest::type(form.eventBox(), QStringLiteral("5"));
        choosertest::press(form.eventBox(), Qt::Key_Return);
        EXPECT_EQ(form.rankingList()->height(), ui::twipsToPixels(c.twips));
        for (QListWidget* list : {form.rankingList(), form.recordList()})
            EXPECT_EQ(list->viewport()->backgroundRole(), QPalette::Base);
        // Clearing brings back the state before the run: both lists empty and grey again.
        QTest::mouseClick(form.clearButton(), Qt::LeftButton);
        for (QListWidget* list : {form.rankingList(), form.recordList()}) {
            EXPECT_EQ(list->viewport()->backgroundRole(), QPalette::Button);
            EXPECT_EQ(list->count(), 0);
        }
    }
}

// The event list's column headings; the class heading only with class division.
TEST_F(EventScoreboard, TheEventListHasItsColumnHeadingsTheClassOneOnlyWithClasses)
{
    const QStringList texts = {QStringLiteral("No."), QStringLiteral("性別"), QStringLiteral("距離"), QStringLiteral("種目"),
                               QStringLiteral("予決"), QStringLiteral("ｸﾗｽ"), QStringLiteral("組数")};
    for (const bool classes : {false, true}) {
        SCOPED_TRACE(classes);
        // Deleting first keeps the second pass from inserting class 1 twice. The row is needed
        // there, because class division without any class closes the screen.
        meet_.exec(QStringLiteral("UPDATE 大会設定 SET クラス分け = %1;"
                                  "DELETE FROM クラス; INSERT INTO クラス (番号, クラス名称) VALUES (1, '小学');")
                       .arg(classes ? 1 : 0));
        Form30 form;
        ASSERT_TRUE(form.activate());
        // A label counts as visible only when the window around it is shown.
        form.show();
        // Labels 5 to 11 stand for the seven texts in order, so label 10 is the class heading, the
        // only one that may be hidden.
        for (int label = 5; label <= 11; ++label) {
            QLabel* heading = form.heading(label);
            EXPECT_EQ(heading->text(), texts[label - 5]);
            EXPECT_EQ(heading->isVisible(), label != 10 || classes) << heading->text().toStdString();
            EXPECT_LT(heading->geometry().bottom(), form.eventList()->y()) << "above the list";
            EXPECT_GE(heading->x(), form.eventList()->x());
        }
    }
}

// A table another terminal holds while a run opens it is named in the message, the run going
// on with the question.
TEST_F(EventScoreboard, ARunNamesTheTableAnotherTerminalHolds)
{
    const struct {
        // Kind 1 makes the run open the affiliated bodies and kind 2 the registered organisations,
        // so each of those two tables is held under the setting that uses it.
        int organisationKind;
        const char* table;
        const char* line;
    } cases[] = {{1, "チームマスター", "(対象：チームデータ)"},
                 {1, "加盟団体", "(対象：加盟団体データ)"},
                 {2, "団体", "(対象：登録団体データ)"},
                 {1, "選手マスター", "(対象：選手データ)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        meet_.exec(QStringLiteral("UPDATE 大会設定 SET 団体名 = %1").arg(c.organisationKind));
        Form30 form;
        ASSERT_TRUE(form.activate());
        // A second workspace acts as the other terminal. The form is already active by now, so the
        // held table is met by the run and not while the screen loads. The lock, its database and
        // the workspace are released in that order at the end of each pass, before the next
        // statement needs the tables.
        dao::Workspace other;
        auto otherDb = other.openDatabase(meet_.path());
        auto held = otherDb->openRecordset(QString::fromUtf8(c.table), dao::RecordsetType::Table,
                                           dao::RecordsetOption::DenyRead | dao::RecordsetOption::DenyWrite);
        boxes_.clear();
        // The first answer closes the message about the table, the second declines the output.
        boxes_.push(ui::MsgAnswer::Ok);
        boxes_.push(ui::MsgAnswer::No);
        choosertest::type(form.eventBox(), QStringLiteral("5"));
        choosertest::press(form.eventBox(), Qt::Key_Return);
        ASSERT_EQ(boxes_.shown().size(), 2u);
        // The table is named on a line of its own at the end of the message, after a carriage
        // return.
        EXPECT_TRUE(boxes_.shown()[0].text.endsWith(QLatin1Char('\r') + QString::fromUtf8(c.line)))
            << boxes_.shown()[0].text.toStdString();
        EXPECT_EQ(boxes_.shown()[1].text, QStringLiteral("電光表示盤に出力しますか？"));
        form.eventBox()->clear();
    }
}

// Another terminal (a process of its own) changes the programme while the screen is open;
// the typed event is accepted or refused, and run, by its row as stored now.
struct ProgrammeChange {
    const char* name;
    const char* change;
    const char* typed;
    const char* shown;       // the messages, joined by "|"
    int rankingLines;        // lines in the ranking list
    const char* firstRecord; // the time that ends the first record line; null: not run
    int rankingTwips;        // the ranking list's height, from the lanes of the event's round
};

// Prints the case by its name when it fails.
void PrintTo(const ProgrammeChange& c, std::ostream* os)
{
    *os << c.name;
}

class EventScoreboardBesideAnotherTerminal : public EventScoreboard, public testing::WithParamInterface<ProgrammeChange> {};

TEST_P(EventScoreboardBesideAnotherTerminal, TheTypedEventIsCheckedAndRunByItsStoredRow)
{
    const ProgrammeChange& c = GetParam();
    // Final and timed final differ in lanes, and each pairing of sex and distance used below has
    // its own record time. The list height and the first record therefore show which stored row
    // the run used.
    meet_.exec(QStringLiteral("UPDATE 大会設定 SET 使用水路予選 = 8, 使用水路タイム決勝 = 8, 使用水路決勝 = 10;"
                              "INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録) VALUES"
                              " (0, 1, 1, '自由形', ' 100m', ' 1:10.00'), (0, 1, 1, '自由形', ' 200m', ' 2:20.00'),"
                              " (0, 1, 2, '自由形', ' 100m', ' 1:15.00');"));
    Form30 form;
    ASSERT_TRUE(form.loadedOk() && form.activate());
    // The change comes after activation, so what the screen loaded is out of date by now. It has
    // to return "done", or the test would run on the old row.
    ASSERT_EQ(QStringLiteral("done"), testsupport::otherTerminalStores(meet_.path(), {QString::fromUtf8(c.change)}));
    // A refused event shows a message to close, an accepted one asks the question. The case
    // without a record is the refused one.
    boxes_.push(c.firstRecord ? ui::MsgAnswer::No : ui::MsgAnswer::Ok);
    choosertest::type(form.eventBox(), QString::fromUtf8(c.typed));
    choosertest::press(form.eventBox(), Qt::Key_Return);
    EXPECT_EQ(c.shown, choosertest::shownTexts(boxes_).join(QLatin1Char('|')).toStdString());
    EXPECT_EQ(c.rankingLines, form.rankingList()->count());
    if (!c.firstRecord) {
        // A refusal empties the event box and lists nothing. The checks on records and height
        // below would have no meaning, so the case ends here.
        EXPECT_TRUE(form.eventBox()->text().isEmpty());
        EXPECT_EQ(0, form.recordList()->count());
        return;
    }
    ASSERT_GT(form.recordList()->count(), 0);
    EXPECT_TRUE(form.recordList()->item(0)->text().endsWith(QString::fromUtf8(c.firstRecord)))
        << form.recordList()->item(0)->text().toStdString();
    EXPECT_EQ(ui::twipsToPixels(c.rankingTwips), form.rankingList()->height());
}

// The results in the database belong to the event number and not to the programme row, so deleting
// event 5 and registering it again still ranks three swimmers, now against the 200 m record. The
// added event 6 has one swimmer. The change to a final keeps the 100 m record but takes the height
// of ten lanes, 1980.
INSTANTIATE_TEST_SUITE_P(
    Changes, EventScoreboardBesideAnotherTerminal,
    testing::Values(
        ProgrammeChange{"anEventAdded",
                        "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) "
                        "VALUES (6, 1, '自由形', ' 200m', 'タイム決勝', 1, 0);"
                        "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, 事由入力ステータス, ゴール) "
                        "VALUES (6, 1, 4, 904, 0, ' 2:10.00 ')",
                        "6", "電光表示盤に出力しますか？", 1, " 2:20.00", 1620},
        ProgrammeChange{"theEventDeleted", "DELETE FROM プログラム WHERE 競技番号 = 5", "5",
                        "指定の競技No.は登録されていません。", 0, nullptr, 0},
        ProgrammeChange{"theEventDeletedAndRegisteredAgain",
                        "DELETE FROM プログラム WHERE 競技番号 = 5;"
                        "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) "
                        "VALUES (5, 1, '自由形', ' 200m', 'タイム決勝', 2, 0)",
                        "5", "電光表示盤に出力しますか？", 3, " 2:20.00", 1620},
        ProgrammeChange{"itsDistanceChanged", "UPDATE プログラム SET 距離 = ' 200m' WHERE 競技番号 = 5", "5",
                        "電光表示盤に出力しますか？", 3, " 2:20.00", 1620},
        ProgrammeChange{"itsSexChanged", "UPDATE プログラム SET 性別 = 2 WHERE 競技番号 = 5", "5",
                        "電光表示盤に出力しますか？", 3, " 1:15.00", 1620},
        ProgrammeChange{"itsRoundChanged", "UPDATE プログラム SET 予決 = '決勝', 組 = 1 WHERE 競技番号 = 5", "5",
                        "電光表示盤に出力しますか？", 3, " 1:10.00", 1980}),
    [](const testing::TestParamInfo<ProgrammeChange>& info) { return std::string(info.param.name); });

// Class division on: classes 1 and 2 with their age bands, event 5 of class 2, and a record
// of each class.
class ClassedScoreboard : public EventScoreboard {
protected:
    ClassedScoreboard()
    {
        // Runs after the base fixture has built the meet, because the updates need event 5 to
        // exist.
        meet_.exec(QStringLiteral(
            "UPDATE 大会設定 SET クラス分け = 1, 選手エントリーチェック = 4;"
            "UPDATE プログラム SET クラス番号 = 2;"
            "INSERT INTO クラス (番号, クラス名称, 始年齢, 終年齢) VALUES (1, '小学', '9', '10'), (2, '中学', '13', '15');"
            "INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録) VALUES"
            " (1, 1, 1, '自由形', ' 100m', ' 1:10.00'), (2, 1, 1, '自由形', ' 100m', ' 1:00.50');"));
    }
    // The bands are program-wide and would otherwise be seen by tests without classes.
    ~ClassedScoreboard() override { swgene::gClassRange.fill(QString()); }
};

TEST_F(ClassedScoreboard, LoadingRebuildsTheClassBandsOfEveryClass)
{
    // Filled everywhere, so that entry 3, which has no class, proves that the old contents are
    // cleared and not just overwritten.
    swgene::gClassRange.fill(QStringLiteral("stale"));
    Form30 form;
    ASSERT_TRUE(form.loadedOk());
    // Both ages are padded to three characters, so 9 and 10 become two blanks and 9, then a blank
    // and 10.
    EXPECT_EQ(swgene::gClassRange[1], QStringLiteral("  9 10"));
    EXPECT_EQ(swgene::gClassRange[2], QStringLiteral(" 13 15"));
    EXPECT_EQ(swgene::gClassRange[3], QString());

    meet_.exec(QStringLiteral("DELETE FROM クラス"));
    Form30 classless;
    // The missing class is found while the form is being constructed, before activation.
    EXPECT_FALSE(classless.loadedOk());
    EXPECT_EQ(choosertest::shownTexts(boxes_), QStringList{QStringLiteral("クラス登録がありません。登録を行ってください。")});
}

TEST_F(ClassedScoreboard, TheRecordsShownAreTheEventsClassWhateverClassIsRanked)
{
    Form30 form;
    ASSERT_TRUE(form.activate());
    choosertest::type(form.eventBox(), QStringLiteral("5"));
    choosertest::press(form.eventBox(), Qt::Key_Return);
    // The entry is looked up by its stored class number and not by its position in the box.
    form.classBox()->setCurrentIndex(form.classBox()->findData(1));
    boxes_.push(ui::MsgAnswer::No);
    choosertest::press(form.classBox(), Qt::Key_Return);
    // Twenty rows, with the class records starting at row 10. Class 1 is ranked, yet the time
    // there is 1:00.50 of class 2, to which the event belongs, and not 1:10.00.
    ASSERT_EQ(form.recordList()->count(), 20);
    EXPECT_TRUE(form.recordList()->item(10)->text().endsWith(QStringLiteral(" 1:00.50"))) << form.recordList()->item(10)->text().toStdString();
}

// With class division the event is checked when it is typed and again when the class is
// entered: a row another terminal changed in between is the row the run takes.
TEST_F(ClassedScoreboard, TheClassRunTakesTheRowStoredWhenTheClassIsEntered)
{
    meet_.exec(QStringLiteral("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録) VALUES"
                              " (2, 1, 1, '自由形', ' 200m', ' 2:01.50');"));
    Form30 form;
    ASSERT_TRUE(form.loadedOk() && form.activate());
    choosertest::type(form.eventBox(), QStringLiteral("5"));
    choosertest::press(form.eventBox(), Qt::Key_Return);
    // The focus in the class box shows that the first check has passed, so the change below falls
    // between the two checks.
    ASSERT_EQ(form.focusWidget(), form.classBox());
    ASSERT_TRUE(testsupport::otherTerminalSaves(meet_.path(), QStringLiteral("UPDATE プログラム SET 距離 = ' 200m' WHERE 競技番号 = 5")));
    form.classBox()->setCurrentIndex(form.classBox()->findData(2));
    // Queued only now, because entering the event with class division on asks nothing yet.
    boxes_.push(ui::MsgAnswer::No);
    choosertest::press(form.classBox(), Qt::Key_Return);
    EXPECT_EQ(choosertest::shownTexts(boxes_), QStringList{QStringLiteral("電光表示盤に出力しますか？")});
    ASSERT_EQ(form.recordList()->count(), 20);
    // 2:01.50 is the class 2 record for 200 m. A run on the row read at the first check would show
    // the 100 m record, 1:00.50.
    EXPECT_TRUE(form.recordList()->item(10)->text().endsWith(QStringLiteral(" 2:01.50"))) << form.recordList()->item(10)->text().toStdString();
}
