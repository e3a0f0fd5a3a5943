#include "platform/ui/text_box.h"

#include "platform/ui/message_box.h"

namespace ui {

TextBox::TextBox(sjis::TextLimit limit, QWidget* parent) : QLineEdit(parent), limit_(limit)
{
    // The limit is the field's, in its own unit; the line edit's own counts UTF-16 code units.
    setMaxLength(32767);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        previous_ = current_;
        current_ = text;
    });
    connect(this, &QLineEdit::textEdited, this, &TextBox::takeEdit);
}

void TextBox::takeEdit(const QString& proposed)
{
    const sjis::TakenInput taken = sjis::takeInput(previous_, proposed, cursorPosition(), limit_, true);
    if (taken.text != proposed) {
        setText(taken.text);
        setCursorPosition(taken.cursor);
    }
    if (!taken.refused.isEmpty())
        msgBox(refusedCharacterMessage(taken.refused), MsgButtons::Ok, MsgIcon::Exclamation,
               QStringLiteral("入力エラー"));
}

QString refusedCharacterMessage(const QString& character)
{
    return QStringLiteral("「%1」は使用できない文字です。").arg(character);
}

} // namespace ui
