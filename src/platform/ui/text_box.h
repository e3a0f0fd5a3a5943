#pragma once
// The one box for free text. It keeps only what the field behind it can hold: see
// sjis::takeInput. A character with no code page 932 code is refused with a message naming it.
// A stored text is shown without its padding and whole, even beyond the limit.
//
// The rule lives in a keeper attached to a line edit, so that the line edits of editable combo
// boxes and input dialogs take text the same way as the screens' own boxes.

#include "platform/sjis/text_input.h"
#include "platform/ui/edit_keeper.h"

#include <QLineEdit>

namespace ui {

class FieldTextKeeper : public EditKeeper {
    Q_OBJECT

public:
    // Attaches to the box, which owns it.
    FieldTextKeeper(QLineEdit* box, sjis::TextLimit limit);

    sjis::TextLimit limit() const { return limit_; }
    void setLimit(sjis::TextLimit limit) { limit_ = limit; }

protected:
    QString boxText() const override;

private:
    void takeEdit(const QString& proposed);

    QLineEdit* box_;
    sjis::TextLimit limit_;
    QString held_; // the text as it stood at the latest change or taken edit
};

// Attaches a keeper to any line edit; the keeper already attached when there is one.
FieldTextKeeper* keepFieldText(QLineEdit* box, sjis::TextLimit limit);
// The keeper attached to the box, or null.
FieldTextKeeper* fieldTextKeeper(const QLineEdit* box);
// The box's limit: its keeper's count, else a maximum length of its own; 0 when it has none.
int lengthLimit(const QLineEdit* box);

class TextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit TextBox(sjis::TextLimit limit, QWidget* parent = nullptr);

    sjis::TextLimit limit() const { return keeper_->limit(); }
    void setLimit(sjis::TextLimit limit) { keeper_->setLimit(limit); }

    // Shows a text read from a padded field.
    void showStored(const QString& stored) { setText(sjis::withoutPadding(stored)); }

private:
    FieldTextKeeper* keeper_;
};

// The message naming a character a box refused.
QString refusedCharacterMessage(const QString& character);
// Shows that message.
void warnOfRefusedCharacter(const QString& character);

// Asks for one line of text in a dialog whose box takes text as the one box does; `value` is
// the text it starts with. Empty when the operator cancels.
QString askText(const QString& title, const QString& prompt, const QString& value = QString(),
                sjis::TextLimit limit = {});

} // namespace ui
