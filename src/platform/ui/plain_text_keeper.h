#pragma once
// The one box's rule (see sjis::takeInput) attached to a box of several lines: each change is
// taken against the text the box held before it, and a character with no code page 932 code is
// refused with a message naming it. A box of one line shown over several lines takes no line
// break or tab; a box of several lines keeps its line breaks.

#include "platform/sjis/text_input.h"
#include "platform/ui/edit_keeper.h"

class QPlainTextEdit;

namespace ui {

class PlainTextKeeper : public EditKeeper {
    Q_OBJECT

public:
    // Attaches to the box, which owns it; the box's text as it stands is taken as it is.
    PlainTextKeeper(QPlainTextEdit* box, sjis::TextLimit limit, bool oneLine);

    sjis::TextLimit limit() const { return limit_; }
    void setLimit(sjis::TextLimit limit) { limit_ = limit; }
    // Shows a text as it stands (a stored text), taking nothing away.
    void show(const QString& text);

protected:
    QString boxText() const override;

private:
    void takeChange();

    QPlainTextEdit* box_;
    sjis::TextLimit limit_;
    bool oneLine_;
    QString accepted_;
    bool restoring_ = false;
};

} // namespace ui
