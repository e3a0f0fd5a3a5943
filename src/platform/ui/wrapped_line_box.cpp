#include "platform/ui/wrapped_line_box.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QValidator>

#include <algorithm>

namespace ui {

namespace {

QString withoutLineBreaks(QString text)
{
    text.remove(u'\r');
    text.remove(u'\n');
    text.remove(QChar::LineSeparator);
    text.remove(QChar::ParagraphSeparator);
    return text;
}

} // namespace

WrappedLineBox::WrappedLineBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Japanese text has no blanks between words: a line may break anywhere.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &WrappedLineBox::keepOrRefuseChange);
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
        insertPlainText(withoutLineBreaks(source->text()));
}

void WrappedLineBox::keepOrRefuseChange()
{
    if (restoring_)
        return;
    QString now = toPlainText();
    int position = textCursor().position();
    if (validator_ == nullptr || validator_->validate(now, position) != QValidator::Invalid) {
        accepted_ = toPlainText();
        return;
    }
    // Back to the last text taken, with the cursor where the refused change began.
    const int back = textCursor().position() - int(toPlainText().size() - accepted_.size());
    restoring_ = true;
    setPlainText(accepted_);
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(back, 0, int(accepted_.size())));
    setTextCursor(cursor);
    restoring_ = false;
}

} // namespace ui
