/*
 * Drives key presses, clipboard pastes and input-method commits into a ui::TextBox, and a paste
 * into the line edit of a combo, then checks which text stays and whether a message comes up. Two
 * outcomes are kept apart: what goes past the byte limit, or is a control character, is dropped
 * silently, while a character without a CP932 code refuses the whole edit with a message. Text set
 * by the program is not cut to the limit, which binds later edits alone.
 */
#include "platform/ui/message_box.h"
#include "platform/ui/text_box.h"

#include "gui_app.h"
#include "typing.h"

#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using sjis::TextLimit;

void paste(ui::TextBox& box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
}

// Text from an input method arrives without key presses, so the commit is sent to the box as an
// event; sendEvent returns once it is handled.
void commitFromInputMethod(ui::TextBox& box, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&box, &event);
}

class TextBoxTest : public testing::Test {
protected:
    // Runs before the first fixture object is built: the box is a member, and Qt allows no widget
    // before the QApplication exists.
    static void SetUpTestSuite() { guiApp(); }
    void SetUp() override
    {
        box.show();
        box.setFocus();
    }
    // Declared ahead of the box, so it is in place before the box is built and outlives it.
    ui::ScriptedMessageBoxes boxes;
    ui::TextBox box{TextLimit::bytes(30)};
};

TEST_F(TextBoxTest, TypingAndPastingStopAtTheFieldsBytes)
{
    QTest::keyClicks(&box, QStringLiteral("JOHNATHAN SMITHSON"));
    commitFromInputMethod(box, QStringLiteral("山田花子山田花子"));
    EXPECT_EQ(box.text(), QStringLiteral("JOHNATHAN SMITHSON山田花子山田")); // 18 + 12 bytes
    // The box is full at 30 bytes, so even a single-byte letter finds no room and is dropped
    // without a message.
    paste(box, QStringLiteral("X"));
    EXPECT_EQ(box.text(), QStringLiteral("JOHNATHAN SMITHSON山田花子山田"));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(TextBoxTest, ACharacterWithoutCp932CodeIsRefusedAndNamed)
{
    const QString yoshi = QString::fromUtf8("\xf0\xa0\xae\xb7");
    // 山田 alone would be accepted, but the one refused character turns the whole paste away.
    paste(box, QStringLiteral("山田") + yoshi);
    EXPECT_EQ(box.text(), QString());
    ASSERT_EQ(boxes.shown().size(), 1U);
    // Named by its code as well: no installed font may have its glyph.
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("「\U00020BB7」(U+20BB7)は使用できない文字です。"));
    commitFromInputMethod(box, QStringLiteral("é"));
    EXPECT_EQ(box.text(), QString());
    EXPECT_EQ(boxes.shown().size(), 2U);
}

// A refused edit leaves the text the program showed last, not one the operator typed before.
TEST_F(TextBoxTest, ARefusedPasteLeavesTheTextTheProgramShowed)
{
    paste(box, QStringLiteral("山田\r\n"));
    box.setText(QStringLiteral("AAA"));
    paste(box, QString::fromUtf8("\xf0\xa0\xae\xb7"));
    EXPECT_EQ(box.text(), QStringLiteral("AAA"));
    box.setText(QStringLiteral("BBB"));
    box.end(false);
    commitFromInputMethod(box, QStringLiteral("é"));
    EXPECT_EQ(box.text(), QStringLiteral("BBB"));
}

TEST_F(TextBoxTest, PastedControlCharactersDoNotGetIn)
{
    // The length of 16 is given because the text holds a null character; a search for the end
    // would stop there and lose 三郎.
    paste(box, QString::fromUtf16(u"山田\r\n花子\t太郎\u000b次郎\u0000三郎\u007f", 16));
    EXPECT_EQ(box.text(), QStringLiteral("山田花子太郎次郎三郎"));
}

// An edit is measured against the text the box held just before it: one that changes nothing
// changes nothing, whatever the box showed before (another swimmer's name) and whatever the
// stored text holds (a character the box would refuse, more bytes than the box takes).
TEST_F(TextBoxTest, AnEditThatChangesNothingChangesNothing)
{
    const QString yoshida = QStringLiteral("\U00020BB7田　花子");
    const QString bytes34 = QStringLiteral("山田花子山田花子山田花子山田花子山田花"); // 17 full-width
    struct Case {
        const char* name;
        QString stored;
        std::function<void(ui::TextBox&)> edit;
    };
    const Case cases[] = {
        {"the same letter committed over it by the input method", yoshida,
         [](ui::TextBox& b) {
             QTest::keyClick(&b, Qt::Key_Home);
             // Three steps reach 花: the first passes U+20BB7, a surrogate pair of two QChars, as
             // one character, then come 田 and the full-width space.
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(&b, Qt::Key_Right);
             QTest::keyClick(&b, Qt::Key_Right, Qt::ShiftModifier);
             ASSERT_EQ(b.selectedText(), QStringLiteral("花"));
             commitFromInputMethod(b, QStringLiteral("花"));
         }},
        {"the same letter typed over the last", bytes34,
         [](ui::TextBox& b) {
             QTest::keyClick(&b, Qt::Key_End);
             QTest::keyClick(&b, Qt::Key_Left, Qt::ShiftModifier);
             testsupport::typeText(&b, QStringLiteral("花"));
         }},
        {"the same text pasted over the whole", yoshida,
         [&yoshida](ui::TextBox& b) {
             QTest::keyClick(&b, Qt::Key_A, Qt::ControlModifier);
             paste(b, yoshida);
         }},
        {"the same long text pasted over the whole", bytes34,
         [&bytes34](ui::TextBox& b) {
             QTest::keyClick(&b, Qt::Key_A, Qt::ControlModifier);
             paste(b, bytes34);
         }},
    };
    for (const Case& c : cases) {
        box.setText(QStringLiteral("川口　花子"));
        box.setText(c.stored);
        boxes.clear();
        c.edit(box);
        EXPECT_EQ(box.text(), c.stored) << c.name;
        EXPECT_TRUE(boxes.shown().empty()) << c.name;
    }
}

TEST_F(TextBoxTest, AStoredTextIsShownWholeWithoutPadding)
{
    box.setLimit(TextLimit::bytes(8));
    box.showStored(QStringLiteral("SYDNEY SWIM CLUB"));
    EXPECT_EQ(box.text(), QStringLiteral("SYDNEY SWIM CLUB"));
    // Trailing blanks must go: kept, they would fill all 8 bytes, whereas SYDNEY takes 6, so A and
    // B still fit and C is dropped.
    box.showStored(QStringLiteral("SYDNEY  "));
    EXPECT_EQ(box.text(), QStringLiteral("SYDNEY"));
    QTest::keyClicks(&box, QStringLiteral("ABC"));
    EXPECT_EQ(box.text(), QStringLiteral("SYDNEYAB"));
}

TEST(FieldTextKeeper, AnEditableComboTakesTextAsTheBoxDoes)
{
    guiApp();
    ui::ScriptedMessageBoxes boxes;
    QComboBox combo;
    combo.setEditable(true);
    ui::keepFieldText(combo.lineEdit(), TextLimit::bytes(4));
    combo.show();
    combo.lineEdit()->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("あい\r\nう"));
    QTest::keyClick(combo.lineEdit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(combo.currentText(), QStringLiteral("あい"));
    EXPECT_NE(ui::fieldTextKeeper(combo.lineEdit()), nullptr);
    // A second call for the same line edit, even with another limit, must return the keeper that
    // fieldTextKeeper finds there.
    EXPECT_EQ(ui::keepFieldText(combo.lineEdit(), TextLimit::bytes(6)),
              ui::fieldTextKeeper(combo.lineEdit()));
}

} // namespace
