#pragma once
// A box for one line of text shown over several lines: the text wraps at the box's width,
// and no line break ever gets into it (Enter is left to the screen, which moves on to the
// next field; a paste or a drop loses its line breaks). It takes text as the one box does
// (see sjis::takeInput): no tab, only characters code page 932 has, at most its limit.

#include "platform/ui/plain_text_keeper.h"

#include <QPlainTextEdit>

namespace ui {

class WrappedLineBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit WrappedLineBox(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    // Shows a text as it stands, stored texts included.
    void setText(const QString& text);
    void setLimit(sjis::TextLimit limit) { keeper_->setLimit(limit); }
    sjis::TextLimit limit() const { return keeper_->limit(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    PlainTextKeeper* keeper_;
};

} // namespace ui
