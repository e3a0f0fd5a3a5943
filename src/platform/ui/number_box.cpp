#include "platform/ui/number_box.h"

#include <QDoubleValidator>
#include <QLocale>

namespace ui {

NumberBox::NumberBox(double maximum, int decimals, QWidget* parent) : QLineEdit(parent)
{
    auto* validator = new QDoubleValidator(0.0, maximum, decimals, this);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale::c());
    setValidator(validator);
    setAlignment(Qt::AlignRight);
}

} // namespace ui
