#pragma once
// The number box of the point screens: digits only (and a decimal point when it has
// decimals), an upper bound, the value read and written as text.

#include <QLineEdit>

namespace ui {

class NumberBox : public QLineEdit {
    Q_OBJECT

public:
    // `decimals` 0 for whole numbers; typing past `maximum` is refused.
    NumberBox(double maximum, int decimals = 0, QWidget* parent = nullptr);

    // The value as text: empty when the box is empty.
    QString valueText() const { return text().trimmed(); }
    void setValueText(const QString& value) { setText(value.trimmed()); }
};

} // namespace ui
