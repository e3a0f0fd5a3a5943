/*
 * A right-aligned line edit that takes numbers from zero to a maximum and exchanges them as text.
 * With decimals, values read and values set are both put into the same fixed form; without, the
 * trimmed text passes as it is.
 */
#include "platform/ui/number_box.h"

#include "platform/ui/text_box.h"

#include <QDoubleValidator>
#include <QKeyEvent>
#include <QLocale>

namespace ui {

NumberBox::NumberBox(double maximum, int decimals, QWidget* parent) : QLineEdit(parent), decimals_(decimals)
{
    auto* validator = new QDoubleValidator(0.0, maximum, decimals, this);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale::c());
    setValidator(validator);
    ui::keepFieldText(this, {});
    setAlignment(Qt::AlignRight);
}

QString NumberBox::valueText() const
{
    const QString typed = text().trimmed();
    if (decimals_ == 0)
        return typed;
    // Empty text converts to 0: with two decimals it reads "0.00", and "2.5" reads "2.50".
    return QString::number(typed.toDouble(), 'f', decimals_);
}

QString NumberBox::enteredText() const
{
    return text().trimmed().isEmpty() ? QString() : valueText();
}

void NumberBox::setValueText(const QString& value)
{
    const QString typed = value.trimmed();
    setText(decimals_ == 0 || typed.isEmpty() ? typed : QString::number(typed.toDouble(), 'f', decimals_));
}

void NumberBox::keyPressEvent(QKeyEvent* event)
{
    if (decimals_ > 0 && event->key() == Qt::Key_Escape) {
        setText(QString::number(0.0, 'f', decimals_));
        // The base class never sees this Escape, and the event stays accepted, so it does not go
        // on to the parent.
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace ui
