/*
 * Checks that the half-width input check passes a label, a subclass of the text box and half-width
 * katakana without a message, while one full-width letter in a plain text box returns false and
 * shows one exclamation box.
 */
#include "common/hankaku_input.h"
#include "platform/ui/message_box.h"

#include "gui_app.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

TEST(HankakuInput, RefusesDoubleByteTextInATextBoxOnly)
{
    guiApp();
    ui::ScriptedMessageBoxes boxes;
    QLabel label(QStringLiteral("全角"));
    class SpecialBox : public QLineEdit {}; // a box of its own kind, built on the text box
    SpecialBox special;
    // The full-width text passes here because of the control's kind, not its content.
    special.setText(QStringLiteral("全角"));
    QLineEdit box;
    box.setText(QStringLiteral("ｱｲｳ 12"));
    EXPECT_TRUE(FNC_HankakuInputCheck(&label));
    EXPECT_TRUE(FNC_HankakuInputCheck(&special));
    EXPECT_TRUE(FNC_HankakuInputCheck(&box));
    EXPECT_TRUE(boxes.shown().empty());

    box.setText(QStringLiteral("ABＣ"));
    EXPECT_FALSE(FNC_HankakuInputCheck(&box));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("半角文字以外の入力があります。"));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("入力エラー"));
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Exclamation);
}

} // namespace
