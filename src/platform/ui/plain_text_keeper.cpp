#include "platform/ui/plain_text_keeper.h"

#include "platform/ui/message_box.h"
#include "platform/ui/text_box.h"

#include <QPlainTextEdit>

namespace ui {

PlainTextKeeper::PlainTextKeeper(QPlainTextEdit* box, sjis::TextLimit limit, bool oneLine)
    : QObject(box), box_(box), limit_(limit), oneLine_(oneLine), accepted_(box->toPlainText())
{
    connect(box, &QPlainTextEdit::textChanged, this, &PlainTextKeeper::takeChange);
}

void PlainTextKeeper::show(const QString& text)
{
    restoring_ = true;
    box_->setPlainText(text);
    accepted_ = box_->toPlainText();
    restoring_ = false;
}

void PlainTextKeeper::takeChange()
{
    if (restoring_)
        return;
    const QString now = box_->toPlainText();
    const sjis::TakenInput taken = sjis::takeInput(accepted_, now, box_->textCursor().position(), limit_, oneLine_);
    accepted_ = taken.text;
    if (taken.text != now) {
        restoring_ = true;
        box_->setPlainText(taken.text);
        QTextCursor cursor = box_->textCursor();
        cursor.setPosition(taken.cursor);
        box_->setTextCursor(cursor);
        restoring_ = false;
    }
    if (!taken.refused.isEmpty())
        msgBox(refusedCharacterMessage(taken.refused), MsgButtons::Ok, MsgIcon::Exclamation,
               QStringLiteral("入力エラー"));
}

} // namespace ui
