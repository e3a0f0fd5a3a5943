/*
 * Checks the functions that normalise typed swimming times, check them in an input box and convert
 * their last place between mark forms. Times are texts of 8 characters, minutes, colon, seconds,
 * point and hundredths, with blanks for what is absent. The input check brings wider characters to
 * half width before it judges the time. The lap tests then cover whole blocks of such times, in
 * cells of 9 characters on the database side and 8 on the exchange side.
 */
#include "common/time_text.h"
#include "test_text.h"

#include "platform/ui/message_box.h"

#include "gui_app.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "gui_app.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeTextFormat, NormalisesTypedTimes)
{
    struct Case { const char* typed; const char* result; };
    // Without a colon the last two digits before the point are the seconds and the rest the
    // minutes, so 102.34 becomes 1:02.34. A missing tenth becomes 0 while a missing hundredth
    // stays blank, so 25 gives 25.0 and a blank. Zero minutes are blanked together with their
    // colon.
    const Case cases[] = {
        {"1:02.34", " 1:02.34"}, {"102.34", " 1:02.34"}, {"1 02.34", " 1:02.34"},
        {"25.34", "   25.34"}, {"25.3", "   25.3 "}, {"25.", "   25.0 "}, {"25", "   25.0 "},
        {"5.3", "    5.3 "}, {"1:5", " 1:05.0 "}, {"01:05.00", " 1:05.00"}, {"0:25.34", "   25.34"},
        {"", "    0.0 "}, {"12:34.56", "12:34.56"}, {"1234.5", "12:34.5 "}, {"25.340", "   25.34"},
        {"1:.5", " 1:00.5 "}, {"59:59.99", "59:59.99"},
        // A blank last place of the seconds reads as 0; a blank between minutes and seconds
        // stands for the colon.
        {"1:5 .00", " 1:50.00"}, {"5 .3", "   50.3 "}, {"1 5.00", " 1:05.00"}, {"12 3.4", "12:03.4 "},
        {"  :  .  ", "    0.0 "},
    };
    for (const Case& c : cases) {
        QString text = u(c.typed);
        EXPECT_TRUE(FNC_TimeTextFormat(text)) << c.typed;
        EXPECT_EQ(text, u(c.result)) << c.typed;
    }
}

TEST(TimeTextFormat, RefusesMalformedTimesAndLeavesThemUnchanged)
{
    // 12345 and 25.349 would lose a digit by the normalisation; they are refused.
    const char* refused[] = {"60.00", "1:60.00", "60:00.00", "1.2:3", "1:2 3.45", "12345",
                             "25.349", "123:45.00", "1:2:03.00", "25.3.4"};
    for (const char* typed : refused) {
        QString text = u(typed);
        EXPECT_FALSE(FNC_TimeTextFormat(text)) << typed;
        // The text is changed in place on success, so a refusal must leave exactly what was typed.
        EXPECT_EQ(text, u(typed));
    }
}

TEST(TimeInput, ChecksTheBoxText)
{
    struct Case { const char* box; bool ok; const char* time; const char* message; };
    // A zero or empty entry is valid and gives 8 blanks, meaning no time. The three messages tell
    // apart a character with no half-width form (分), a half-width one that has no place in a time
    // (x), and a time of wrong form or range (75.00).
    const Case cases[] = {
        {"0", true, "        ", ""}, {"0.0", true, "        ", ""}, {"00.00", true, "        ", ""},
        {"", true, "        ", ""}, {"１：０２．３４", true, " 1:02.34", ""},
        {"1分", false, "", "半角文字以外の入力があります。"},
        {"25.3x", false, "", "指定以外の入力があります。"},
        {"75.00", false, "", "指定範囲外の入力があります。"},
        {"12345", false, "", "指定範囲外の入力があります。"},
    };
    for (const Case& c : cases) {
        const TimeInputResult r = checkTimeInput(u(c.box));
        EXPECT_EQ(r.ok, c.ok) << c.box;
        EXPECT_EQ(r.time, u(c.time)) << c.box;
        EXPECT_EQ(r.message, u(c.message)) << c.box;
    }
}

TEST(TimeInput, WiderFormsAndBlanksCheckAsTheirHalfWidthForms)
{
    // Full-width digits, colon and blanks, alone or among half-width ones, and the zero time
    // in any form.
    struct Case { const char* box; bool ok; const char* time; const char* message; };
    // 0:00.01 is not a zero time and keeps its hundredth. 1:02:34 uses only permitted characters,
    // so it fails on its form, while the half-width ｱ passes the width check and fails as a
    // character.
    const Case cases[] = {
        {"1：02.34", true, " 1:02.34", ""}, {"1:02.34　", true, " 1:02.34", ""}, {"１　02.34", true, " 1:02.34", ""},
        {"1:02.34 ", true, " 1:02.34", ""}, {" 1:02.34", true, " 1:02.34", ""}, {"0:00.01", true, "    0.01", ""},
        {"1:00.0", true, " 1:00.0 ", ""}, {"０", true, "        ", ""}, {"００：００．００", true, "        ", ""},
        {"00:00.00", true, "        ", ""}, {"   ", true, "        ", ""}, {"　", true, "        ", ""},
        {"1:02:34", false, "", "指定範囲外の入力があります。"}, {"１:02.3x", false, "", "指定以外の入力があります。"},
        {"1:02.3ｱ", false, "", "指定以外の入力があります。"}, {"1:02.3秒", false, "", "半角文字以外の入力があります。"},
    };
    for (const Case& c : cases) {
        const TimeInputResult r = checkTimeInput(u(c.box));
        EXPECT_EQ(r.ok, c.ok) << c.box;
        EXPECT_EQ(r.time, u(c.time)) << c.box;
        EXPECT_EQ(r.message, u(c.message)) << c.box;
    }
}

TEST(TimeInput, BoxShowsTheTimeOrTheMessage)
{
    // Qt needs a QApplication before the first widget is created.
    guiApp();
    ui::ScriptedMessageBoxes boxes;
    QLineEdit box;
    box.setText(u("102.34"));
    EXPECT_TRUE(FNC_TimeInputCheck(&box));
    EXPECT_EQ(box.text(), u(" 1:02.34"));
    EXPECT_TRUE(boxes.shown().empty());

    box.setText(u("75.00  "));
    EXPECT_FALSE(FNC_TimeInputCheck(&box));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, u("入力エラー"));
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Exclamation);
    // After the message the entry loses its trailing blanks and is selected whole, so that new
    // typing replaces it.
    EXPECT_EQ(box.text(), u("75.00"));
    EXPECT_EQ(box.selectedText(), u("75.00"));

    // A widget that is no line edit is refused quietly: the box count stays at 1.
    QPushButton notABox;
    EXPECT_FALSE(FNC_TimeInputCheck(&notABox));
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST(TimeTextConv, ConvertsTheMarkForms)
{
    struct Case { short mode; const char* text; const char* result; };
    // Mode 2 marks the last place, 0 as # and blank as &, and leaves other digits such as 25.31
    // alone. Mode 1 turns the marks back and also accepts + and -. Modes 10 and 11 swap the two
    // pairs of marks, and 7 and 8 exchange 99:99.99 with blanks. An unknown mark such as x gives
    // blanks.
    const Case cases[] = {
        {2, "   25.30", "   25.3#"}, {2, "   25.3 ", "   25.3&"}, {1, "   25.3#", "   25.30"},
        {1, "   25.3&", "   25.3 "}, {1, "   25.3+", "   25.30"}, {1, "   25.3-", "   25.3 "},
        {3, "   25.3&", "   25.3･"}, {3, "   25.3#", "   25.30"}, {4, "   25.3&", "   25.30"},
        {4, "   25.3+", "   25.30"}, {5, "   25.3 ", "   25.3･"}, {6, "   25.3 ", "   25.30"},
        {8, "        ", "99:99.99"}, {7, "99:99.99", "        "}, {8, "", "99:99.99"},
        {10, "   25.3#", "   25.3+"}, {10, "   25.3&", "   25.3-"}, {11, "   25.3+", "   25.3#"},
        {11, "   25.3-", "   25.3&"}, {2, "    0.50", "        "}, {2, "   25.3x", "        "},
        {9, "   25.34", "        "}, {2, "   25.3 X", "   25.3&X"}, {2, "   25.3x9", "         "},
        {1, "   ２５.３#", "   25.30"}, {2, "    5.3 ", "    5.3&"}, {2, "   25.31", "   25.31"},
        // A short text is padded before its mark; what follows the 8 characters is kept; a wider
        // form is converted, but is not the no-time or empty text the modes 7 and 8 look for.
        {2, "25.3", "25.3   &"}, {7, "99:99.99 X", "         X"}, {3, "   25.3-", "   25.3･"},
        {2, "   ２５.３ X", "   25.3&X"}, {7, "９９:99.99", "99:99.99"}, {8, "　　　　　　　　", "        "},
        {2, "   ｶﾞ.30", "        "}, {1, "  ２5.3#tail", "         "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FNC_TimeTextConv(c.mode, u(c.text)), u(c.result)) << c.mode << " [" << c.text << "]";
}

// Builds a block of count cells, with blank cells after the end of the list. Padding never
// shortens a text, so an entry longer than width would shift all the cells after it.
QString cells(const QStringList& list, int width, int count)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out += (i < list.size() ? list[i] : QString()).leftJustified(width, QLatin1Char(' '));
    return out;
}

TEST(LapBlockConv, ConvertsBetweenDatabaseAndExchangeBlocks)
{
    // A database block is 60 cells of 9, 540 characters, and an exchange block 30 cells of 8, 240.
    // A block of 539 or a mode other than 0 and 1 gives an empty text.
    EXPECT_EQ(FNC_LapBlockConv(0, QString(539, QLatin1Char(' ')), 0), QString());
    EXPECT_EQ(FNC_LapBlockConv(2, QString(540, QLatin1Char(' ')), 0), QString());
    EXPECT_EQ(FNC_LapBlockConv(1, QString(240, QLatin1Char(' ')), 0), QString(540, QLatin1Char(' ')));

    const QStringList laps = {u("   25.3#X"), u("   52.1&"), u(" 1:20.45"), u("abc")};
    const QString database = cells(laps, 9, 60);
    const QString exchange = FNC_LapBlockConv(0, database, 0);
    // The ninth character of a cell, here X, has no room in the exchange form and is lost, and abc
    // is no time and becomes blank. The marks change from # and & to + and -, and back again on
    // return.
    EXPECT_EQ(exchange, cells({u("   25.3+"), u("   52.1-"), u(" 1:20.45")}, 8, 30));
    EXPECT_EQ(FNC_LapBlockConv(1, exchange, 0), cells({u("   25.3#"), u("   52.1&"), u(" 1:20.45")}, 9, 60));

    // Every other cell: the even cells go (the 50 m splits of 25 m touches) and come back in
    // their places.
    const QString even = FNC_LapBlockConv(0, database, -1);
    // Cell 2 becomes exchange cell 1, and cell 4 is blank because abc is no time. On return cell 1
    // goes back to place 2, and the odd places stay blank.
    EXPECT_EQ(even, cells({u("   52.1-")}, 8, 30));
    EXPECT_EQ(FNC_LapBlockConv(1, even, -1), cells({QString(), u("   52.1&")}, 9, 60));
}

} // namespace
