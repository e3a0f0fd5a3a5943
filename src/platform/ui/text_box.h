#pragma once
// The one-line box for free text. It keeps only what the field behind it can hold: see
// sjis::takeInput. A character with no code page 932 code is refused with a message naming it.
// A stored text is shown without its padding and whole, even beyond the limit.

#include "platform/sjis/text_input.h"

#include <QLineEdit>

namespace ui {

class TextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit TextBox(sjis::TextLimit limit, QWidget* parent = nullptr);

    sjis::TextLimit limit() const { return limit_; }
    void setLimit(sjis::TextLimit limit) { limit_ = limit; }

    // Shows a text read from a padded field.
    void showStored(const QString& stored) { setText(sjis::withoutPadding(stored)); }

private:
    void takeEdit(const QString& proposed);

    sjis::TextLimit limit_;
    QString current_;  // the text as it stands
    QString previous_; // the text before the latest change, which an edit is taken against
};

// The message naming a character a box refused.
QString refusedCharacterMessage(const QString& character);

} // namespace ui
