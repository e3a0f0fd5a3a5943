// The individual heat sheet driven as an operator would: the heat loaded from the meet,
// numbers typed into lane boxes and the reserve box, F8, F5, and what the meet database
// holds afterwards, read through a second connection; another terminal's change meanwhile.

#include "heats/form19.h"
#include "heats/heat_sheet_lines.h"
#include "heats/heat_sheet_search.h"
#include "heats/seat_fill.h"

#include "heat_sheet_fixture.h"
#include "holder_process.h"
#include "other_terminal_saving.h"
#include "platform/dao/database.h"
#include "platform/dao/lock_wait.h"
#include "platform/dao/recordset.h"
#include "platform/dao/workspace.h"
#include "platform/printer/font_mapping.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <optional>

using namespace heats;
using heatsheet_test::SheetFixture;

namespace {

// The tests act on the sheet by focus and keystroke and then check three things: the form's
// widgets, the boxes it opened, which messages() lists, and the rows that rows() reads back.
// Answers to question boxes are queued in boxes_ before the key that opens them.
class IndividualSheet : public SheetFixture {
protected:
    // Hands back a sheet that is shown and has its pending events processed, so focus checks and
    // keystrokes can follow at once. The caller owns the form, which is why isVisible() can still
    // be read after F5 has closed it. EXPECT is used here because a gtest ASSERT cannot stand in a
    // function that returns a value.
    std::unique_ptr<Form19> open(int eventNo = 1, int heat = 1)
    {
        auto form = std::make_unique<Form19>(handOver(eventNo, heat));
        EXPECT_TRUE(form->activate());
        form->showModeless();
        form->activateWindow();
        QApplication::processEvents();
        return form;
    }
    // Selects the box's number and types another over it, then Enter.
    void enter(QLineEdit* box, const QString& number)
    {
        // type and press name no widget, so the box must have the focus before either is called.
        // Without the selection the new digits would be added to a number already there, such as "
        // 102".
        focus(box);
        box->selectAll();
        type(number);
        press(Qt::Key_Return);
    }
};

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

TEST_F(IndividualSheet, LoadShowsEachSeatAsItsLine)
{
    auto form = open();
    EXPECT_TRUE(form->Text6[1]->hasFocus()) << "the sheet opens on lane 1";
    // name 16, affiliation 16, the organisation's first 6 bytes, school and year, the time
    EXPECT_EQ(u("山田　太郎") + blanks(6) + u(" 東京ＳＣ") + blanks(8) + u(" 東京都 中２  1:05.20   "), form->Label6[1]->text());
    EXPECT_EQ(QStringLiteral("  999"), form->Text6[2]->text());
    // A look-up message replaces the columns before the time but keeps their width: 19 full-width
    // characters are 38, and 7 blanks make 45. In lane 4 the message is 34 wide and takes 11
    // blanks, so the times still line up.
    EXPECT_EQ(u("（該当する選手は登録されていません。）") + blanks(7) + u("  1:30.00   "), form->Label6[2]->text());
    EXPECT_TRUE(form->Text6[3]->text().isEmpty());
    EXPECT_EQ(u("（該当する選手の性別が違います。）") + blanks(11) + blanks(12), form->Label6[4]->text())
        << "a stored time of 99:99.99 shows as blanks";
    // isVisibleTo tells whether the box would show with its form, so the answer comes from the
    // box's own hidden state and not from whether the window is up.
    EXPECT_FALSE(form->Text6[5]->isVisibleTo(form.get())) << "four lanes in use";
    EXPECT_FALSE(form->List2->isVisibleTo(form.get())) << "a preliminary has no reserve list";
}

// The class heading stands where a line's class column starts (right after its time) and
// clear of the search item caption beside it.
TEST_F(IndividualSheet, TheClassHeadingStandsOverItsColumnClearOfTheSearchCaption)
{
    // The substitutions go in before the form is built, since the columns below are measured with
    // the fonts its labels end up with.
    printer::installFontSubstitutions();
    auto form = open();
    const QLabel* line = form->Label6[1];
    // The line's text ends with its time and the blanks after it, so the label's left edge, its
    // inner margin and the width of the whole text add up to the pixel where the class column
    // begins.
    const int classColumn = line->x() + line->contentsRect().left() + QFontMetrics(line->font()).horizontalAdvance(line->text());
    const QLabel* heading = form->heading(7);
    ASSERT_EQ(heading->text(), u("ｸﾗｽ"));
    const int headingLeft = heading->x() + heading->contentsRect().left();
    EXPECT_NEAR(headingLeft, classColumn, 6);
    const int headingRight = headingLeft + QFontMetrics(heading->font()).horizontalAdvance(heading->text());
    QLabel* searchCaption = nullptr;
    // The caption is found by how its text begins. The ASSERT after the loop ends the test if no
    // label matches, before the pointer is used.
    for (QLabel* label : form->findChildren<QLabel*>())
        if (label->text().startsWith(u("検索項目")))
            searchCaption = label;
    ASSERT_NE(searchCaption, nullptr);
    EXPECT_LE(headingRight + 6, searchCaption->x() + searchCaption->contentsRect().left());
    // The heading's text can be clear of the caption while the label's rectangle still lies over
    // it, so the rectangle is checked as well as the measured text.
    EXPECT_LE(heading->geometry().right(), searchCaption->x()) << "the heading's label reaches under the caption";
}

TEST_F(IndividualSheet, TypedNumbersAreCheckedAndF5WritesTheHeat)
{
    auto form = open();
    enter(form->Text6[3], QStringLiteral("104"));
    EXPECT_TRUE(form->Label6[3]->text().startsWith(u("鈴木　一郎")));
    // The time fills its 12 columns and the class follows in two more, here a 0. The lines loaded
    // with the heat ended at the time.
    EXPECT_TRUE(form->Label6[3]->text().endsWith(u("  1:10.00    0"))) << form->Label6[3]->text().toStdString();
    EXPECT_TRUE(form->modified());

    // 555 is refused and the box stays usable, so 102 typed over it is accepted. Only the refusals
    // leave a message, which is why the list below holds 555 and 103 and nothing for 104 or 102.
    enter(form->Text6[4], QStringLiteral("555"));
    enter(form->Text6[4], QStringLiteral("102"));
    focus(form->Text6[3]);
    enter(form->Text6[3], QStringLiteral("103"));
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((QStringList{u("  555：指定の選手は登録されていません。"), u("  103：指定の選手の性別が違います。")}), messages());
    EXPECT_EQ(QStringLiteral("104"), form->Text6[3]->text()) << "a refused number puts the old one back";
    EXPECT_TRUE(form->Text6[3]->hasFocus());
    EXPECT_TRUE(form->Label6[4]->text().startsWith(u("佐藤　次郎")));

    press(Qt::Key_F5);
    // Each entry gives the lane, the number and the entry time in brackets. A time shown as
    // 1:05.20 comes back as " 1:05.2# ", with the mark in the place of the last digit, while
    // 99:99.99 is stored whole.
    EXPECT_EQ(QStringLiteral("1:101:[ 1:05.2# ]:0 2:999:[ 1:30.0# ]:0 3:104:[ 1:10.0# ]:0 4:102:[99:99.99 ]:0"), rows())
        << "an unregistered swimmer's seat is written back as it was";
    EXPECT_FALSE(form->isVisible());
    // Level 0 shows that the save ended the transaction it opened on the shared workspace; one
    // left open would take in whatever is written next.
    EXPECT_EQ(0, swgene::gWs->transactionLevel());
}

TEST_F(IndividualSheet, ASwimmerChangedOverAResultAsksWhetherTheResultStaysWithTheLane)
{
    struct Case {
        const char* name;
        int lane;                        // the lane box typed into; lane 1 holds 104 with a result
        std::optional<ui::MsgAnswer> answer; // none: no question is asked
        const char* lane1;               // lane 1 afterwards: number, goal, reason, record mark
    };
    const std::vector<Case> cases = {
        {"a correction of who swam keeps the result", 1, ui::MsgAnswer::Yes, "101| 1:09.50|1|大会新"},
        {"No clears the result with its marks", 1, ui::MsgAnswer::No, "101||0|"},
        {"a lane whose swimmer stays keeps its result unasked", 2, std::nullopt, "104| 1:09.50|1|大会新"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case saves its own change, so lane 1 is put back to swimmer 104 with a result
        // before the next sheet is loaded. Clearing boxes_ likewise drops the previous case's
        // question from messages().
        meet_.exec(u("UPDATE 記録マスター SET 選手番号 = 104, ゴール = ' 1:09.50 ', 事由入力ステータス = 1, "
                     "新記録印刷マーク = '大会新' WHERE 競技番号 = 1 AND 組 = 2 AND 水路 = 1;"));
        boxes_.clear();
        auto form = open(1, 2);
        // In the third case 101 goes into lane 2 and lane 1 keeps 104. The result belongs to lane
        // 1, so the save has nothing to ask.
        enter(form->Text6[static_cast<std::size_t>(c.lane)], QStringLiteral("101"));
        // The answer has to be waiting before F5, because the question is opened and answered
        // while the key is being handled. The third case queues none, and its empty message list
        // shows that no box came up.
        if (c.answer)
            boxes_.push(*c.answer);
        press(Qt::Key_F5);
        const QStringList question{u("記録が入力されている水路の選手が変更されています。（水路 1 1:09.50）\r\n記録をその水路に残しますか？\r\n"
                                     "（いいえ：記録を消去します）")};
        EXPECT_EQ(messages(), c.answer ? question : QStringList());
        EXPECT_FALSE(form->isVisible()) << "saved and closed";
        EXPECT_EQ(meet_.value(u("SELECT 選手番号 || '|' || rtrim(ゴール) || '|' || 事由入力ステータス || '|' || "
                                "rtrim(新記録印刷マーク) FROM 記録マスター WHERE 競技番号 = 1 AND 組 = 2 AND 水路 = 1")).toString(),
                  u(c.lane1));
        // An empty optional compares unequal to No, so this passes over the unasked case as well
        // as the Yes case.
        if (c.answer != ui::MsgAnswer::No)
            continue;
        // The cleared lane holds the blank fill of a new seat, field by field and in kind.
        for (const FillField& field : resultFill()) {
            // typeof tells the text '' from a NULL and the text '0' from the integer 0, which a
            // comparison of values alone could miss. A NULL makes the whole joined expression
            // NULL, which reads as an empty string and fails against "text:".
            const QString expected = (field.value.typeId() == QMetaType::QString ? u("text:") : u("integer:"))
                                     + field.value.toString();
            EXPECT_EQ(meet_.value(u("SELECT typeof(%1) || ':' || %1 FROM 記録マスター WHERE 競技番号 = 1 AND 組 = 2 AND 水路 = 1")
                                      .arg(QString::fromUtf8(field.name)))
                          .toString(),
                      expected)
                << field.name;
        }
    }
}

TEST_F(IndividualSheet, DeletingTheDigitsKeepsTheSwimmerAndF8EmptiesTheSeat)
{
    auto form = open();
    focus(form->Text6[1]);
    // Emptying the box and leaving it is not a deletion: the old number comes back, padded to five
    // places, and the sheet counts as unmodified. F8 is the key that empties a seat.
    form->Text6[1]->clear();
    press(Qt::Key_Return);
    EXPECT_EQ(QStringLiteral("  101"), form->Text6[1]->text());
    EXPECT_FALSE(form->modified());
    focus(form->Text6[1]);
    press(Qt::Key_F8);
    EXPECT_TRUE(form->Text6[1]->text().trimmed().isEmpty());
    EXPECT_TRUE(form->Label6[1]->text().isEmpty());
    press(Qt::Key_F5);
    // An emptied seat keeps its row in the heat, with no number and an empty time.
    EXPECT_TRUE(rows().startsWith(QStringLiteral("1:-:[]:0 "))) << rows().toStdString();
}

TEST_F(IndividualSheet, TheSameSwimmerTwiceIsRefusedWithNothingWritten)
{
    auto form = open();
    const QString before = rows();
    // 101 already swims in lane 1. Typing it again is accepted without a message, since the first
    // message to appear is the one from F5, so the duplicate check belongs to the save. The focus
    // then goes to the later of the two lanes.
    enter(form->Text6[3], QStringLiteral("101"));
    press(Qt::Key_F5);
    // value(0) gives an empty string when no box was shown, so a missing message fails the
    // comparison instead of stopping the test run on a bad index.
    EXPECT_EQ(u("選手が重複しています。"), messages().value(0));
    EXPECT_TRUE(form->Text6[3]->hasFocus());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(before, rows());
}

TEST_F(IndividualSheet, TheFinalsReserveListIsEditedAndRenumbered)
{
    auto form = open(2, 1);
    ASSERT_TRUE(form->List2->isVisibleTo(form.get()));
    ASSERT_EQ(1, form->List2->count());
    EXPECT_TRUE(form->List2->item(0)->text().startsWith(u("  104  鈴木　一郎")));
    EXPECT_EQ(QStringLiteral("  104"), form->Text6[kReserveBox]->text()) << "the reserve box shows the last reserve";

    // This message is a notice and not a refusal: 12345 took no part in the preliminaries, yet the
    // list grows from one reserve to two.
    enter(form->Text6[kReserveBox], QStringLiteral("12345"));
    EXPECT_EQ(u("該当選手は予選競技に参加していません。"), messages().value(0));
    ASSERT_EQ(2, form->List2->count());
    enter(form->Text6[kReserveBox], QStringLiteral("101"));
    press(Qt::Key_F5);
    EXPECT_EQ(u("選手が重複しています。"), messages().value(1)) << "the lane's swimmer also in the reserve list";
    // Rows count from 0, so row 2 is the third reserve, the 101 just typed. The F8 below removes
    // that one because the refused save left the list and the box standing on it.
    EXPECT_EQ(2, form->List2->currentRow());
    EXPECT_TRUE(form->Text6[kReserveBox]->hasFocus());
    press(Qt::Key_F8);

    form->List2->setCurrentRow(0);
    // setCurrentRow does not raise itemClicked, which comes from the mouse, so the test emits the
    // signal to stand for the click.
    emit form->List2->itemClicked(form->List2->item(0));
    EXPECT_EQ(QStringLiteral("104"), form->Text6[kReserveBox]->text());
    press(Qt::Key_F8);
    ASSERT_EQ(1, form->List2->count());
    press(Qt::Key_F5);
    // Reserves follow the lanes from number 50. With 104 deleted, 12345 moves up from second place
    // and is written as 50, leaving no gap.
    EXPECT_EQ(QStringLiteral("1:101:[ 1:04.0# ]:0 2:-:[]:0 3:-:[]:0 4:-:[]:0 50:12345:[99:99.99 ]:0"), rows(2, 1, true));
}

// A reserve typed in and deleted from the register by another terminal before F5 is not
// put into the final's reserve list: the next swimmer registered under his number would be.
TEST_F(IndividualSheet, AReserveDeletedFromTheRegisterElsewhereIsNotSeated)
{
    auto form = open(2, 1);
    const QString before = rows(2, 1, true);
    enter(form->Text6[kReserveBox], QStringLiteral("12345"));
    ASSERT_EQ(2, form->List2->count());
    ASSERT_TRUE(meet_.exec(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 = 12345")));
    // Typing 12345 brought up the notice about the preliminaries. It is dropped here so that the
    // list compared below holds only what F5 says.
    boxes_.clear();
    press(Qt::Key_F5);
    // Reserves are counted from 1 in the message: 104 is the first and 12345 the second. The whole
    // save is given up, not just this one reserve, as the unchanged rows show.
    EXPECT_EQ(QStringList{u("補欠 2 の 12345：指定の選手は登録されていません。\r\n登録しませんでした。")}, messages());
    EXPECT_EQ(before, rows(2, 1, true));
    EXPECT_EQ(0, swgene::gWs->transactionLevel());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->Text6[kReserveBox]->hasFocus());
    EXPECT_EQ(QStringLiteral("12345"), form->Text6[kReserveBox]->text());
}

TEST_F(IndividualSheet, ASaveAnotherTerminalBlocksIsReportedAndLeavesNothingWritten)
{
    const QString before = rows();
    // Declared outside the block so that the sheet, with its typing, outlives the other terminal's
    // connection and can be saved again after it.
    std::unique_ptr<Form19> form;
    {
        dao::Workspace other;
        std::shared_ptr<dao::Database> otherDb = other.openDatabase(meet_.path());
        // The table stays denied to other writers for as long as this recordset is open. The
        // recordset, its database and the workspace all end with the block, and that is what lets
        // the last F5 through.
        dao::Recordset held = otherDb->openRecordset(QStringLiteral("記録マスター"), dao::RecordsetType::Table,
                                                     dao::RecordsetOption::DenyWrite);
        form = open();
        enter(form->Text6[3], QStringLiteral("104"));
        press(Qt::Key_F5);
        EXPECT_EQ(u("他の端末がデータを扱っているため処理しませんでした。"), messages().value(0));
        EXPECT_EQ(before, rows());
        EXPECT_EQ(0, swgene::gWs->transactionLevel());
        EXPECT_TRUE(form->isVisible());

        // F4 saves first: the failed save is told and nothing prints
        boxes_.push(ui::MsgAnswer::Yes);
        press(Qt::Key_F4);
        // Index 3 counts all boxes so far: the refusal from F5 is 0, F4's question is 1, the
        // refusal of the save it starts is 2, and the report that nothing was saved is 3.
        EXPECT_EQ(u("登録できませんでした。"), messages().value(3));
    }
    press(Qt::Key_F5);
    EXPECT_TRUE(rows().contains(QStringLiteral("3:104:"))) << "the same sheet saves once the other terminal lets go";
}

TEST_F(IndividualSheet, F4SavesThenPrintsTheHeatsStartList)
{
    QTemporaryDir printDir;
    const QString printPath = printDir.filePath(QStringLiteral("PRINT.MDB"));
    // Printing works on a copy in the temporary folder, so the built PRINT.MDB is not changed by
    // the test.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZU_BINARY_DIR "/bin/PRINT.MDB"), printPath));
    swgene::gPrintDB = swgene::gWs->openDatabase(printPath);
    swgene::gPrintMdbPath = printPath;
    swgene::gPntPath = QStringLiteral(ZU_BINARY_DIR "/bin/");
    // Set before the sheet prints, so that the output arrives as a PDF in a folder of this test's
    // own, where exactly one file is expected.
    qputenv("ZU_PRINT_TO_PDF_DIR", printDir.filePath(QStringLiteral("pdf")).toUtf8());
    {
        auto form = open();
        enter(form->Text6[3], QStringLiteral("104"));
        boxes_.push(ui::MsgAnswer::Yes);
        press(Qt::Key_F4);
        EXPECT_EQ(QStringList{u("印刷する為に、現在の編集を登録します。\r\nよろしいですか？")}, messages());
        EXPECT_TRUE(rows().contains(QStringLiteral("3:104:")));
        EXPECT_TRUE(form->isVisible()) << "the sheet stays open";
    }
    QDir folder(printDir.filePath(QStringLiteral("pdf")));
    const QStringList pdfs = folder.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    // An ASSERT, because the first entry is used below and an empty list would have none.
    ASSERT_EQ(1, pdfs.size());
    QProcess pdftotext;
    // Needs the pdftotext program on the path. With -layout it keeps words in their printed
    // columns, so a number and the name beside it come out on one line, and "-" sends the text to
    // standard output. If the program cannot start, the text is empty and the first check on it
    // fails.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), folder.filePath(pdfs[0]), QStringLiteral("-")});
    pdftotext.waitForFinished();
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(u("104 鈴木"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(u("第       1 組")));
    EXPECT_FALSE(printed.contains(u("第       2 組"))) << "the heat on the sheet only";
    // Lets go of the print database while its folder still exists, since printDir deletes the
    // folder when the test returns. The variable is removed so that later tests in the same run do
    // not print there.
    swgene::gPrintDB.reset();
    qunsetenv("ZU_PRINT_TO_PDF_DIR");
}

TEST_F(IndividualSheet, ClosingAModifiedSheetAsks)
{
    auto form = open();
    enter(form->Text6[3], QStringLiteral("104"));
    boxes_.push(ui::MsgAnswer::Cancel);
    // F9 and F10 ask the same question. Cancel leaves the sheet open with its change, so the
    // second key has something to ask about; No closes it without saving, and lane 3 is still
    // empty in the database.
    press(Qt::Key_F9);
    EXPECT_TRUE(form->isVisible());
    boxes_.push(ui::MsgAnswer::No);
    press(Qt::Key_F10);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ((QStringList(2, u("エントリーが修正されています。登録しますか？"))), messages());
    EXPECT_TRUE(rows().contains(QStringLiteral("3:-:[]:0")));
}

// One search: the entry chosen in Combo2, the text typed, the meet's affiliation setting at that
// time, and the lines List1 should show. An empty list means that nothing is found and no message
// is given.
struct SearchCase {
    const char* name;
    int item;
    const char* typed;
    int affiliationChoice;
    QStringList lines;
};

TEST_F(IndividualSheet, SearchItemsListTheirSwimmers)
{
    const QString yamada = u("山田　太郎         中２ (  101)");
    const QString sato = u("佐藤　次郎         高１ (  102)");
    const SearchCase cases[] = {
        {"name from its start", kSearchName, "山田", 1, {yamada}},
        {"kana of the other sex is not listed", kSearchKana, "ｶﾜｸﾞﾁ", 1, {}},
        {"birth date", kSearchBirthDate, "2010/0", 1, {yamada}},
        {"the meet's affiliation for main affiliation 4, an apostrophe typed", kSearchAffiliation, "O'H", 2, {sato}},
        {"an affiliation setting outside 1-3 still searches", kSearchAffiliation, "O'H", 7, {}},
        {"organisation number", kSearchOrganisation, "3", 1, {yamada}},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        meet_.exec(QStringLiteral("UPDATE 大会設定 SET 選手使用所属 = %1").arg(c.affiliationChoice));
        auto form = open();
        form->Combo2->setCurrentIndex(c.item);
        focus(form->Text7);
        type(u(c.typed));
        press(Qt::Key_Return);
        QStringList shown;
        for (int k = 0; k < form->List1->count(); ++k)
            shown << form->List1->item(k)->text();
        EXPECT_EQ(c.lines, shown);
        // boxes_ is not cleared between the cases, so a box raised in one of them also fails those
        // that follow.
        EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
        form->unload();
    }
}

TEST_F(IndividualSheet, APickFillsTheLaneThatHadTheFocusWithoutMarkingIt)
{
    auto form = open();
    // The line is put into the list directly, so the test depends on the pick alone and not on a
    // search.
    form->List1->addItem(swimmerSearchLine(u("鈴木　一郎"), QVariant(), QVariant(), 104));
    focus(form->Text6[3]);
    // The focus leaves lane 3 for the search box before the pick. The sheet therefore has to
    // remember the last lane box, since the focused widget no longer tells it where the swimmer
    // goes.
    focus(form->Text7);
    form->List1->setCurrentRow(0);
    emit form->List1->itemClicked(form->List1->item(0));
    EXPECT_EQ(QStringLiteral("104"), form->Text6[3]->text());
    EXPECT_TRUE(form->Label6[3]->text().endsWith(u("  1:10.00    0")));
    EXPECT_TRUE(form->Text6[3]->hasFocus());
    EXPECT_FALSE(form->modified());
    // The pick fills in the number and the line but leaves the sheet unmodified. Enter moves out
    // of the box, and only that runs the check and marks the change.
    press(Qt::Key_Return);
    EXPECT_TRUE(form->modified()) << "a number of fewer than 5 digits is checked when the box is left";
}

} // namespace

// Every lane line keeps the heading's fixed-pitch face, whether it has had the focus or not,
// so its columns stay under the heading's.
TEST_F(IndividualSheet, LaneLinesKeepTheHeadingsFaceAfterTheFocusMoves)
{
    printer::installFontSubstitutions();
    auto form = open();
    // QFontInfo reports the face really used after substitution, where QFont would only repeat the
    // one asked for.
    const QString headingFace = QFontInfo(form->font()).family();
    // Moving from lane 2 to lane 3 gives the loop every state: lanes 1 and 2 have had the focus
    // and lost it, lane 3 has it, and lane 4 never had it.
    focus(form->Text6[2]);
    focus(form->Text6[3]);
    for (int lane : {1, 2, 3, 4}) {
        const QLabel* line = form->Label6[static_cast<std::size_t>(lane)];
        EXPECT_EQ(QFontInfo(line->font()).family().toStdString(), headingFace.toStdString()) << "lane " << lane;
        EXPECT_EQ(line->font().pointSizeF(), form->font().pointSizeF()) << "lane " << lane;
        // Four half-width digits are as wide as two full-width characters only in a face whose
        // half-width cell is exactly half the other. Columns padded by counting bytes line up only
        // in such a face.
        EXPECT_EQ(QFontMetrics(line->font()).horizontalAdvance(QStringLiteral("0000")),
                  QFontMetrics(line->font()).horizontalAdvance(QStringLiteral("東京")))
            << "lane " << lane << ": two half-width characters for each full-width one";
    }
}

// Beside another terminal's save, F5 takes the write lock as its first step and waits for it:
// a sheet that read first and asked for the lock later was refused at once.
TEST_F(IndividualSheet, F5BesideAnotherTerminalsSaveWaitsForTheLockAndSaves)
{
    auto form = open();
    enter(form->Text6[3], QStringLiteral("104"));
    testsupport::OtherTerminalSaving other(meet_.path(), 400);
    // F5 must not be pressed until the other side is saving; otherwise the sheet could get the
    // lock unopposed and the test would pass without any waiting.
    ASSERT_TRUE(other.ready());
    press(Qt::Key_F5);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_FALSE(form->isVisible()) << "saved and closed";
    EXPECT_TRUE(rows().contains(QStringLiteral("3:104:"))) << rows().toStdString();
    EXPECT_EQ(0, swgene::gWs->transactionLevel());
}

namespace {

// The operator at the wait box, who gives up at once.
struct GivingUp : dao::LockWaiter {
    GivingUp() { dao::setLockWaiter(this); }
    ~GivingUp() override { dao::setLockWaiter(nullptr); }
    bool stillWaiting(const QString&) override
    {
        ++asked;
        return false;
    }
    void finished() override {}
    int asked = 0;
};

} // namespace

// Another terminal reading the meet holds F5's commit off: the save waits in the wait box, and
// given up there it is rolled back with the typing kept; it saves once the reader has gone.
TEST_F(IndividualSheet, F5WhoseCommitAReaderHoldsOffIsRolledBackWhenGivenUpAndKeepsTheTyping)
{
    auto form = open();
    const QString before = rows();
    enter(form->Text6[3], QStringLiteral("104"));
    {
        GivingUp waitBox;
        Holder reader({meet_.path(), QStringLiteral("reading")});
        // The reader reports "ready" before F5 is pressed, so the commit does meet it. Both the
        // reader and the wait box end with this block, which leaves the second F5 unhindered.
        ASSERT_EQ(reader.line(), QStringLiteral("ready"));
        press(Qt::Key_F5);
        // One question shows two things: the save did wait instead of failing at once, and it did
        // not go on waiting after the refusal.
        EXPECT_EQ(waitBox.asked, 1);
    }
    EXPECT_EQ(messages(), QStringList{u("他の端末がデータを扱っているため処理しませんでした。")});
    EXPECT_EQ(before, rows()) << "nothing written";
    EXPECT_EQ(0, swgene::gWs->transactionLevel());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Text6[3]->text().trimmed(), QStringLiteral("104"));
    press(Qt::Key_F5);
    EXPECT_TRUE(rows().contains(QStringLiteral("3:104:"))) << rows().toStdString();
}
