#include "platform/ui/wrapped_line_box.h"

#include "platform/ui/message_box.h"
#include "platform/ui/text_box.h"

#include <QKeyEvent>
#include <QMimeData>

namespace ui {

WrappedLineBox::WrappedLineBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Japanese text has no blanks between words: a line may break anywhere.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &WrappedLineBox::takeChange);
}

void WrappedLineBox::keyPressEvent(QKeyEvent* event)
{
    // Enter with any modifier would start a line (Shift+Enter a line separator).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void WrappedLineBox::insertFromMimeData(const QMimeData* source)
{
    if (source != nullptr && source->hasText())
        insertPlainText(sjis::withoutLineBreaks(source->text()));
}

void WrappedLineBox::setText(const QString& text)
{
    restoring_ = true;
    setPlainText(text);
    accepted_ = text;
    restoring_ = false;
}

void WrappedLineBox::takeChange()
{
    if (restoring_)
        return;
    const QString now = toPlainText();
    const sjis::TakenInput taken = sjis::takeInput(accepted_, now, textCursor().position(), limit_, true);
    accepted_ = taken.text;
    if (taken.text != now) {
        restoring_ = true;
        setPlainText(taken.text);
        QTextCursor cursor = textCursor();
        cursor.setPosition(taken.cursor);
        setTextCursor(cursor);
        restoring_ = false;
    }
    if (!taken.refused.isEmpty())
        msgBox(refusedCharacterMessage(taken.refused), MsgButtons::Ok, MsgIcon::Exclamation,
               QStringLiteral("入力エラー"));
}

} // namespace ui
