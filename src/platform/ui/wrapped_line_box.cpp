#include "platform/ui/wrapped_line_box.h"

#include <QKeyEvent>
#include <QMimeData>

namespace ui {

WrappedLineBox::WrappedLineBox(QWidget* parent) : QPlainTextEdit(parent), keeper_(new PlainTextKeeper(this, {}, true))
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Japanese text has no blanks between words: a line may break anywhere.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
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
        insertPlainText(sjis::withoutControlCharacters(source->text()));
}

void WrappedLineBox::setText(const QString& text)
{
    keeper_->show(text);
}

} // namespace ui
