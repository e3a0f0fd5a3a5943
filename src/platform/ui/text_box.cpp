#include "platform/ui/text_box.h"

#include "platform/sjis/field_fit.h"
#include "platform/ui/box_owner.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"

#include <QInputDialog>

namespace ui {

FieldTextKeeper::FieldTextKeeper(QLineEdit* box, sjis::TextLimit limit)
    : EditKeeper(box), box_(box), limit_(limit), held_(box->text())
{
    // The limit is the field's, in its own unit; the line edit's own counts UTF-16 code units.
    box->setMaxLength(32767);
    // The line edit reports an edit before its change signal, so at an edit held_ is the text
    // the box held just before it. The box's own text, not the signal's: a change the keeper
    // makes while an edit is being reported comes before the edit's own change signal, which
    // then carries the edit as typed.
    ui::connect(box, &QLineEdit::textChanged, this, [this] { held_ = box_->text(); });
    ui::connect(box, &QLineEdit::textEdited, this, &FieldTextKeeper::takeEdit);
}

QString FieldTextKeeper::boxText() const
{
    return box_->text();
}

void FieldTextKeeper::takeEdit(const QString& proposed)
{
    // An edit that changes nothing (the same letter typed or committed over itself, the same
    // text pasted over the whole) leaves the text as it stands.
    const sjis::TakenInput taken = take(held_, proposed, box_->cursorPosition(), limit_, true);
    if (taken.text != proposed) {
        box_->setText(taken.text);
        box_->setCursorPosition(taken.cursor);
    }
    held_ = box_->text();
    if (!taken.refused.isEmpty())
        warnOfRefusedCharacter(taken.refused);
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
    // Named by its code as well: where no font has the glyph, the character shows as a box.
    return sjis::nameOfCharacter(character) + QStringLiteral("は使用できない文字です。");
}

void warnOfRefusedCharacter(const QString& character)
{
    msgBox(refusedCharacterMessage(character), MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("入力エラー"));
}

QString askText(const QString& title, const QString& prompt, const QString& value, sjis::TextLimit limit)
{
    OwnedDialog<QInputDialog> dialog(CloseBox::Shown, nullptr);
    dialog->setWindowTitle(title);
    dialog->setLabelText(prompt);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setTextValue(value);
    if (auto* box = dialog->findChild<QLineEdit*>())
        keepFieldText(box, limit);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    return accepted && !dialog.gone() ? dialog->textValue() : QString();
}

} // namespace ui
