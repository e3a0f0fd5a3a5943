/*
 * Checks each change of a text box against the last accepted text and writes back what was taken
 * when the two differ. While the keeper writes to the box itself, restoring_ is set, so that the
 * change signal does not start the check again.
 */
#include "platform/ui/plain_text_keeper.h"

#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_box.h"

#include <QPlainTextEdit>
#include <QScopedValueRollback>

namespace ui {

PlainTextKeeper::PlainTextKeeper(QPlainTextEdit* box, sjis::TextLimit limit, bool oneLine)
    : EditKeeper(box), box_(box), limit_(limit), oneLine_(oneLine), accepted_(box->toPlainText())
{
    ui::connect(box, &QPlainTextEdit::textChanged, this, &PlainTextKeeper::takeChange);
}

void PlainTextKeeper::show(const QString& text)
{
    const QScopedValueRollback restoring(restoring_, true);
    box_->setPlainText(text);
    // Read back from the box, which turns "\r\n" into "\n": the next change is compared with what
    // the box returns, not with what was passed in.
    accepted_ = box_->toPlainText();
}

QString PlainTextKeeper::boxText() const
{
    return box_->toPlainText();
}

void PlainTextKeeper::takeChange()
{
    if (restoring_)
        return;
    const QString now = box_->toPlainText();
    const sjis::TakenInput taken = take(accepted_, now, box_->textCursor().position(), limit_, oneLine_);
    accepted_ = taken.text;
    if (taken.text != now) {
        const QScopedValueRollback restoring(restoring_, true);
        box_->setPlainText(taken.text);
        QTextCursor cursor = box_->textCursor();
        // setPlainText puts the cursor at the start, so it is moved to where the taken input
        // leaves it.
        cursor.setPosition(taken.cursor);
        box_->setTextCursor(cursor);
    }
    // Told last, when the box and accepted_ already agree.
    if (!taken.refused.isEmpty())
        warnOfRefusedCharacter(taken.refused);
}

} // namespace ui
