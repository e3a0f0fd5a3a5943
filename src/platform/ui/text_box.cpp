#include "platform/ui/text_box.h"

#include "platform/ui/message_box.h"

namespace ui {

FieldTextKeeper::FieldTextKeeper(QLineEdit* box, sjis::TextLimit limit)
    : QObject(box), box_(box), limit_(limit), current_(box->text()), previous_(box->text())
{
    // The limit is the field's, in its own unit; the line edit's own counts UTF-16 code units.
    box->setMaxLength(32767);
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
        previous_ = current_;
        current_ = text;
    });
    connect(box, &QLineEdit::textEdited, this, &FieldTextKeeper::takeEdit);
}

void FieldTextKeeper::takeEdit(const QString& proposed)
{
    const sjis::TakenInput taken = sjis::takeInput(previous_, proposed, box_->cursorPosition(), limit_, true);
    if (taken.text != proposed) {
        box_->setText(taken.text);
        box_->setCursorPosition(taken.cursor);
    }
    if (!taken.refused.isEmpty())
        msgBox(refusedCharacterMessage(taken.refused), MsgButtons::Ok, MsgIcon::Exclamation,
               QStringLiteral("入力エラー"));
}

FieldTextKeeper* keepFieldText(QLineEdit* box, sjis::TextLimit limit)
{
    if (FieldTextKeeper* attached = fieldTextKeeper(box)) {
        attached->setLimit(limit);
        return attached;
    }
    return new FieldTextKeeper(box, limit);
}

FieldTextKeeper* fieldTextKeeper(const QLineEdit* box)
{
    return box->findChild<FieldTextKeeper*>(QString(), Qt::FindDirectChildrenOnly);
}

int lengthLimit(const QLineEdit* box)
{
    if (const FieldTextKeeper* keeper = fieldTextKeeper(box))
        return keeper->limit().count;
    // Qt's default maximum length, 32767, is no limit of the box's own.
    return box->maxLength() < 32767 ? box->maxLength() : 0;
}

TextBox::TextBox(sjis::TextLimit limit, QWidget* parent)
    : QLineEdit(parent), keeper_(keepFieldText(this, limit))
{
}

QString refusedCharacterMessage(const QString& character)
{
    return QStringLiteral("「%1」は使用できない文字です。").arg(character);
}

} // namespace ui
