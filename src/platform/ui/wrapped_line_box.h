#pragma once
// A box for one line of text shown over several lines: the text wraps at the box's width,
// and no line break ever gets into it (Enter is left to the screen, which moves on to the
// next field; a paste or a drop loses its line breaks). Text the validator refuses is not
// taken, as in a one-line box.

#include <QPlainTextEdit>

class QValidator;

namespace ui {

class WrappedLineBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit WrappedLineBox(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
    void setValidator(const QValidator* validator) { validator_ = validator; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void keepOrRefuseChange();

    const QValidator* validator_ = nullptr;
    QString accepted_;
    bool restoring_ = false;
};

} // namespace ui
