// The heat- and event-result dialogs and the event-result prompt, driven as an operator
// would: their event lines, the boxes, Enter in the event box and what each result code shows.

#include "print/result_dialogs.h"
#include "print/result_event_lines.h"
#include "print/rnk_tip.h"

#include "booklet_meet.h"
#include "gui_app.h"
#include "meet_fixture.h"
#include "print_work_db.h"
#include "platform/printer/font_mapping.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

using namespace print;

namespace {

// The booklet meet with a final numbered after a gap, and a work database to print through.
class ResultDialogs : public ::testing::Test {
protected:
    // The application object has to exist before a test makes its first widget, and the font
    // substitutions before a form is measured, since one test compares pixel positions of texts.
    ResultDialogs()
    {
        guiApp();
        printer::installFontSubstitutions(); // the faces the program draws its screens in
    }
    // Runs before the members are destroyed, so no registered form outlives the opened meet or the
    // work database.
    ~ResultDialogs() override { ui::forms::unloadAll(); }

    // The count runs on through a test and is not set back between cases, so tests compare it
    // before and after a print.
    int printedFiles() const { return work.printedFiles(); }

    // Delivers the key straight to the target and returns once it is handled. The target needs no
    // focus for this, and no release event follows.
    static void press(QWidget* target, int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    // Goes through real key clicks, so the box's change handling runs after each character, as it
    // does for an operator. setText would hand it the whole text at once.
    static void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, text);
    }
    // Texts of the message boxes since the last clear, in the order they came up; an empty list
    // means that nothing was told.
    QStringList shown() const
    {
        QStringList texts;
        for (const auto& request : boxes.shown())
            texts << request.text;
        return texts;
    }

    // Event 7 comes fourth in the programme, so its number and its position differ. The goals
    // given to event 1 provide results to print for it.
    testsupport::MeetDatabase meet{bookletmeet::meetSql()
                                   + QStringLiteral("INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) "
                                                    "VALUES (7, 2, '背泳ぎ', ' 100m', 'Ａ決勝', 1, 0);"
                                                    "UPDATE 記録マスター SET ゴール = '   30.00 ', 事由入力ステータス = 0 "
                                                    "WHERE 競技番号 = 1;")};
    testsupport::OpenedMeet opened{meet.path()};
    PrintWorkDb work;
    ui::ScriptedMessageBoxes boxes;
};

} // namespace

TEST(ResultEventLines, LinesHeaderAndTheLineOfATypedNumber)
{
    using namespace print::results;
    // The distance comes with a leading blank here and without one below, yet "100m" and "200m"
    // start in the same column. Without classes the 20 bytes of the class field stay blank, and
    // the 24 blanks are those 20 with two on either side. The round is filled up to 10 bytes.
    EXPECT_EQ(eventLine(7, 2, QStringLiteral("背泳ぎ"), QStringLiteral(" 100m"), QVariant(), false, QStringLiteral("Ａ決勝")),
              QStringLiteral("  7  女子  背泳ぎ") + QString(11, u' ') + QStringLiteral("100m") + QString(24, u' ')
                  + QStringLiteral("Ａ決勝    "));
    // A missing sex and a class name cut to 20 bytes.
    EXPECT_EQ(eventLine(123, QVariant(), QStringLiteral("リレー"), QStringLiteral("200m"),
                        QStringLiteral("とても長いクラスの名前です"), true, QStringLiteral("予選")),
              QStringLiteral("123        リレー           200m  とても長いクラスの名  予選      "));
    const QString head = QStringLiteral(" No.  性別  種目") + QString(13, u' ') + QStringLiteral("距離  ");
    // "クラス" takes 6 bytes and 16 blanks follow it; the header without classes has 22 blanks
    // instead, so "予決" keeps its column in both.
    EXPECT_EQ(eventListHeader(true), head + QStringLiteral("クラス") + QString(16, u' ') + QStringLiteral("予決"));
    EXPECT_EQ(eventListHeader(false), head + QString(22, u' ') + QStringLiteral("予決"));

    const QStringList lines{QStringLiteral("  1  男子"), QStringLiteral("  2  女子"), QStringLiteral("  7  女子")};
    EXPECT_EQ(lineOfEvent(lines, 7), 2); // the number, not the third position
    EXPECT_EQ(lineOfEvent(lines, 3), -1);
    // Zero stands for no event and must not match a line.
    EXPECT_EQ(lineOfEvent(lines, 0), -1);
    // These rounds can be swum in several heats, so the operator has to name one. The finals below
    // have a single heat, which the dialog fills in by itself.
    for (const char* round : {"予選", "タイム決勝", "スイムオフ"})
        EXPECT_TRUE(roundHasHeats(QString::fromUtf8(round))) << round;
    for (const char* round : {"決勝", "Ａ決勝", "Ｂ決勝"})
        EXPECT_FALSE(roundHasHeats(QString::fromUtf8(round))) << round;
}

TEST_F(ResultDialogs, HeatDialogListsTheProgrammeAndEnterFindsTheTypedEvent)
{
    Form74 form;
    form.show();
    // Fatal on purpose: the item(3) calls below would return null on a shorter list.
    ASSERT_EQ(form.List1->count(), 4);
    EXPECT_EQ(form.Label3->text(), results::eventListHeader(false));
    EXPECT_EQ(form.List1->item(3)->text().left(5), QStringLiteral("  7  "));
    EXPECT_TRUE(form.listFilled());

    // Event 7 stands on the fourth line: Enter finds it by its number; a final takes heat 1.
    type(form.Text1, QStringLiteral("7"));
    press(form.Text1, Qt::Key_Return);
    EXPECT_EQ(form.List1->currentRow(), 3);
    // The number is put back right-aligned to three places and the heat to two. With both boxes
    // filled the focus moves on to the print button.
    EXPECT_EQ(form.Text1->text(), QStringLiteral("  7"));
    EXPECT_EQ(form.Text2->text(), QStringLiteral(" 1"));
    EXPECT_EQ(form.focusWidget(), form.Command5);

    // A preliminary line leaves the heat to the operator.
    form.List1->setCurrentRow(0);
    EXPECT_EQ(form.Text1->text(), QStringLiteral("  1"));
    EXPECT_EQ(form.focusWidget(), form.Text2);
}

// Each heading of the header is drawn over its column of the lines: "No." over the number,
// "予決" over the round.
TEST_F(ResultDialogs, TheHeaderStandsOverTheColumnsOfTheLines)
{
    // Header and list are separate widgets with their own faces and insets, so equal character
    // columns do not prove that they line up on screen. The test therefore compares pixel
    // positions within the form.
    Form74 form;
    form.show();
    ASSERT_EQ(form.List1->count(), 4);
    const QString line = form.List1->item(3)->text(); // event 7, Ａ決勝
    const QRect item = form.List1->visualItemRect(form.List1->item(3));
    // Where the lines' text starts on the window, and the left of a piece of a text drawn in a
    // widget's face from a left.
    const int lineLeft = form.List1->viewport()->mapTo(&form, item.topLeft()).x()
        + form.List1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, form.List1) + 1;
    // Measures the text before the position in the widget's own font; the width of that piece is
    // the distance from the text's left edge.
    const auto leftOf = [](const QWidget& w, int left, const QString& text, qsizetype at) {
        return left + QFontMetrics(w.font()).horizontalAdvance(text.left(at));
    };
    const QString header = form.Label3->text();
    const int headerLeft = form.Label3->mapTo(&form, form.Label3->contentsRect().topLeft()).x();
    // Searched for in the line and not counted, because full-width characters take one index but
    // two columns.
    const qsizetype roundColumn = line.indexOf(QStringLiteral("Ａ決勝"));
    const struct {
        const char* heading;
        qsizetype lineColumn;   // the column's first character in the line
        // For the number this is 5, which takes in the two blanks after the three digits.
        qsizetype lineColumnEnd; // past its last
    } columns[] = {{"No.", 0, 5}, {"予決", roundColumn, line.size()}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.heading);
        const int shown = leftOf(*form.Label3, headerLeft, header, header.indexOf(QString::fromUtf8(c.heading)));
        // A heading may start anywhere within its column; one pixel to the left is allowed for
        // rounding.
        EXPECT_GE(shown, leftOf(*form.List1, lineLeft, line, c.lineColumn) - 1);
        EXPECT_LT(shown, leftOf(*form.List1, lineLeft, line, c.lineColumnEnd));
    }
}

TEST_F(ResultDialogs, BoxesKeepOnlyUnsignedWholeNumbers)
{
    Form74 form;
    form.show();
    // A text with a wrong character is dropped whole: "12a" leaves an empty box and not "12".
    // Signs are refused too, so "+2" does not pass as 2.
    for (const char* text : {"1.5", "-3", "+2", "a", "12a"}) {
        form.Text1->setText(QString::fromUtf8(text));
        EXPECT_EQ(form.Text1->text(), QString()) << text;
    }
    // A heat typed while the event box holds no event goes back to the event box.
    type(form.Text1, QStringLiteral("0"));
    type(form.Text2, QStringLiteral("2"));
    EXPECT_EQ(form.Text2->text(), QString());
    EXPECT_EQ(form.focusWidget(), form.Text1);
}

TEST_F(ResultDialogs, HeatDialogShowsItsMessageForEveryCodeButPrinted)
{
    Form74 form;
    form.show();
    // Each case sets both boxes anew. Besides the one that prints, they cover an empty event, an
    // empty heat, heat zero, a heat the event does not have and an event missing from the
    // programme; all of these end in the same message.
    struct Case {
        const char* event;
        const char* heat;
        bool printed;
    };
    const Case cases[] = {
        {"1", "1", true}, {"", "1", false}, {"1", "", false},  {"1", "0", false},
        {"1", "3", false}, {"999", "1", false},
    };
    for (const Case& c : cases) {
        // Drops the box of the case before, so that the exact comparison below sees this case
        // alone.
        boxes.clear();
        const int before = printedFiles();
        form.Text1->setText(QString::fromUtf8(c.event));
        form.Text2->setText(QString::fromUtf8(c.heat));
        // Sent to the form itself, so the key has to work without the focus being on the print
        // button.
        press(&form, Qt::Key_F5);
        EXPECT_EQ(shown(), c.printed ? QStringList() : QStringList{QStringLiteral("印刷できませんでした。")})
            << c.event << "/" << c.heat;
        EXPECT_EQ(printedFiles() > before, c.printed) << c.event << "/" << c.heat;
        // The button must be usable again after a failure as well as after a print, or the
        // operator could not try again.
        EXPECT_TRUE(form.Command5->isEnabled());
    }
}

TEST_F(ResultDialogs, EventDialogPrintsTheWholeEventWithoutClassesAndShowsFailures)
{
    Form75 form;
    form.show();
    // The meet does not divide its events into classes, so the class choice is not offered.
    EXPECT_TRUE(form.Combo2->isHidden());
    const struct {
        const char* event;
        bool printed;
    } cases[] = {{"1", true}, {"", false}, {"999", false}};
    for (const auto& c : cases) {
        boxes.clear();
        form.Text1->setText(QString::fromUtf8(c.event));
        // Calls the button's handler directly, so neither focus nor window activation plays a
        // part.
        form.Command5_Click();
        EXPECT_EQ(shown(), c.printed ? QStringList() : QStringList{QStringLiteral("印刷できませんでした。")}) << c.event;
    }
    // The preview choice holds for the following prints.
    form.Combo1->setCurrentIndex(1);
    EXPECT_EQ(form.CrystalReport1.destination(), report::Destination::Window);
}

TEST_F(ResultDialogs, EventDialogWithClassesResetsItsClassOnEachActivation)
{
    // Changed before the form is made, so that its list is filled from a meet with classes. Event
    // 2 alone keeps no class and drops out, which brings the four lines down to three.
    meet.exec(QStringLiteral("UPDATE 大会設定 SET クラス分け = -1; INSERT INTO クラス (番号, クラス名称) VALUES "
                             "(1, '小学生'), (2, '中学生'); UPDATE プログラム SET クラス番号 = 1 WHERE 競技番号 <> 2;"));
    Form75 form;
    form.show();
    ASSERT_EQ(form.List1->count(), 3); // event 2 names no class
    EXPECT_TRUE(form.List1->item(0)->text().contains(QStringLiteral("小学生")));
    // A single class is chosen first; activation must put the choice back to all classes, or a
    // class from an earlier use would silently narrow the next print.
    form.Combo2->setCurrentIndex(2);
    form.Form_Activate();
    EXPECT_EQ(form.Combo2->currentText(), QStringLiteral("(全ｸﾗｽ対象）"));
    form.List1->setCurrentRow(0);
    EXPECT_EQ(form.focusWidget(), form.Combo2);
}

TEST_F(ResultDialogs, PromptPrintsTheWholeEventForABlankZeroOrLetterClassAndClosesEitherWay)
{
    // An empty text, a zero with its leading blank and letters all mean no particular class, so
    // each prints the whole event. Only the unknown event fails.
    const struct {
        const char* event;
        const char* classText;
        bool printed;
    } cases[] = {{"1", "", true}, {"1", " 0", true}, {"1", "ab", true}, {"999", "", false}};
    for (const auto& c : cases) {
        boxes.clear();
        const int before = printedFiles();
        RnkTip tip;
        // The prompt has no box for the event: it takes the number from this label, which must be
        // set before OK is pressed.
        tip.Label2->setText(QString::fromUtf8(c.event));
        tip.Text1->setText(QString::fromUtf8(c.classText));
        tip.show();
        tip.Command1_Click();
        EXPECT_EQ(printedFiles() > before, c.printed) << c.event << "/" << c.classText;
        EXPECT_EQ(shown(), c.printed ? QStringList() : QStringList{QStringLiteral("印刷しませんでした。")});
        // Only a failed print leaves a box, and front() on an empty list would be undefined.
        if (!c.printed) {
            EXPECT_EQ(boxes.shown().front().title, QStringLiteral("種目別競技結果"));
        }
        // The prompt closes after a failure too; it does not stay open for another try.
        EXPECT_FALSE(tip.isVisible());
    }
    // The last case above failed and left its message, which would break the check for no boxes at
    // the end.
    boxes.clear();
    RnkTip cancelled;
    cancelled.Label2->setText(QStringLiteral("1"));
    cancelled.show();
    const int before = printedFiles();
    cancelled.Command2_Click();
    EXPECT_EQ(printedFiles(), before);
    EXPECT_FALSE(cancelled.isVisible());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ResultDialogs, EnterOnThePromptPrintsAsOkDoes)
{
    RnkTip tip;
    tip.Label2->setText(QStringLiteral("1"));
    tip.Text1->setText(QStringLiteral(" 0"));
    tip.show();
    tip.activateWindow();
    QApplication::processEvents();
    const int before = printedFiles();
    // Enter goes to whichever widget holds the focus, as from the keyboard. Where the platform
    // gives the test no active window there is no such widget, and the form gets the key itself.
    press(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &tip, Qt::Key_Return);
    EXPECT_GT(printedFiles(), before);
    EXPECT_FALSE(tip.isVisible());
}
