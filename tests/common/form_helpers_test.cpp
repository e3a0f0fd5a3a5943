/*
 * Checks the helpers for number boxes: the key filter, the trimming, selecting and aligning
 * helpers, and the showing of a form. The filter judges the value the box would hold after the
 * key, replacing the selection or inserting at the caret, so the tests set text and caret first. A
 * refused key is set to 0, and a digit out of range also brings up a message, recorded by the
 * scripted boxes.
 */
#include "common/form_helpers.h"

#include "platform/ui/message_box.h"

#include "gui_app.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Widgets cannot be created before the application object exists, hence the call ahead of each
// test.
class FormHelpersTest : public ::testing::Test {
protected:
    void SetUp() override { guiApp(); }
};

TEST_F(FormHelpersTest, NumKeyCheckLetsThroughOnlyDigitsThatStayInRange)
{
    struct Case {
        const char* text;
        int selStart, selLength; // selLength 0: caret at selStart
        char key;
        bool passes;
        bool message;
    };
    const Case cases[] = {
        {"", 0, 0, '0', false, true},   // 0 is below 1
        {"", 0, 0, '5', true, false},
        {"5", 1, 0, '0', true, false},  // 50
        {"50", 2, 0, '1', false, true}, // 501
        {"50", 0, 2, '7', true, false}, // the selection is replaced: 7
        {" 5", 0, 1, '9', true, false}, // blanks around the selection are dropped: 95
        {"", 0, 0, 'a', false, false},  // swallowed silently
        {"12", 2, 0, '\b', true, false},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so the count below belongs to that key alone.
        ui::ScriptedMessageBoxes boxes;
        QLineEdit box(QString::fromUtf8(c.text));
        if (c.selLength > 0)
            box.setSelection(c.selStart, c.selLength);
        else
            box.setCursorPosition(c.selStart);
        int key = c.key;
        SUB_NumKeyCheck(&box, key, 1, 99);
        // The key is passed by reference; 0 afterwards means it was swallowed. Backspace is no
        // digit but has to stay, or the user could not correct the field.
        EXPECT_EQ(key != 0, c.passes) << c.text << " + " << c.key;
        ASSERT_EQ(boxes.shown().size(), c.message ? 1u : 0u) << c.text << " + " << c.key;
        if (c.message) {
            EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("入力値が範囲を超えています。(1～99)"));
            EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Exclamation);
            EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("入力エラー"));
            EXPECT_EQ(box.selectedText(), box.text()) << "the refused box is selected whole";
        }
    }
}

TEST_F(FormHelpersTest, KeyPreviewFilterLeavesKeysThatTypeNothingAlone)
{
    // Tab, Return and Escape carry a control character as their text, so having text is not enough
    // to treat a key as typed input. The arrow key carries none.
    const struct {
        Qt::Key key;
        const char* text;
        bool swallowed;
    } cases[] = {
        {Qt::Key_Tab, "\t", false},   // the focus moves on
        {Qt::Key_Return, "\r", false}, // the screen moves to the next field
        {Qt::Key_Escape, "\x1b", false},
        {Qt::Key_Left, "", false},
        {Qt::Key_A, "a", true},
        {Qt::Key_5, "5", false},
    };
    for (const auto& c : cases) {
        ui::ScriptedMessageBoxes boxes;
        QLineEdit box;
        const QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromLatin1(c.text));
        EXPECT_EQ(numKeySwallowed(&box, event, 1, 99), c.swallowed) << c.key;
        EXPECT_TRUE(boxes.shown().empty()) << c.key;
    }
}

TEST_F(FormHelpersTest, NumKeyCheckRefusesAValueThatIsNoNumber)
{
    ui::ScriptedMessageBoxes boxes;
    QLineEdit box(QStringLiteral("1x"));
    box.setCursorPosition(2);
    int key = '2';
    SUB_NumKeyCheck(&box, key, 0, 32767);
    EXPECT_EQ(key, 0);
    // The value would have eleven digits, more than 32 bits hold; it must count as out of range
    // and not wrap round to a number that fits.
    EXPECT_FALSE(numKeyValueInRange({QStringLiteral("9999999999"), 10, 0}, u'9', 0, 2147483647));
}

TEST_F(FormHelpersTest, SelectionHelpersTrimAndSelectAll)
{
    QLineEdit box(QStringLiteral(" 12 "));
    // Trims both ends and writes the result back before selecting. The right-trim helper below
    // keeps the leading blank.
    SUB_TextSelectAll(&box);
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    EXPECT_EQ(box.selectedText(), QStringLiteral("12"));

    box.setText(QStringLiteral(" 12 "));
    SUB_TextRTrimSelect(&box);
    EXPECT_EQ(box.selectedText(), QStringLiteral(" 12"));

    box.setText(QStringLiteral("7"));
    SUB_TextRightAlign(&box);
    EXPECT_EQ(box.text(), QStringLiteral("7")) << "no maximum length, no width to align in";
    // The maximum length is the width to align in: "7" gets two blanks in front to fill 3.
    box.setMaxLength(3);
    SUB_TextRightAlign(&box);
    EXPECT_EQ(box.text(), QStringLiteral("  7"));
}

TEST_F(FormHelpersTest, TextHelpersLeaveOtherControlsAlone)
{
    // Without Q_OBJECT, Qt's own type information still calls this a QLineEdit and qobject_cast
    // would accept it, so the helpers need the C++ type to tell the two apart.
    class SpecialBox : public QLineEdit {}; // a box of its own kind, built on the text box
    SpecialBox special;
    QComboBox combo;
    combo.setEditable(true);
    // Gives the box a width, so right-aligning would change its text if the helper did not pass it
    // by.
    special.setMaxLength(5);
    special.setText(QStringLiteral(" 1 "));
    combo.setEditText(QStringLiteral(" 1 "));
    for (QWidget* w : {static_cast<QWidget*>(&special), static_cast<QWidget*>(&combo)}) {
        SUB_TextSelectAll(w);
        SUB_TextRTrimSelect(w);
        SUB_TextRightAlign(w);
    }
    EXPECT_EQ(special.text(), QStringLiteral(" 1 "));
    EXPECT_EQ(combo.currentText(), QStringLiteral(" 1 "));
}

TEST_F(FormHelpersTest, FormShowShowsWithoutOwnerAndRestoresThePointer)
{
    QWidget window;
    SUB_FormShow(&window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.parentWidget(), nullptr);
    // Override cursors are stacked for the whole application, so one left behind would stay on in
    // the other windows too.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
