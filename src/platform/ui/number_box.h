#pragma once
// The number box of the point screens: digits only (and a decimal point when it has
// decimals), an upper bound, the value read and written as text; Esc zeroes a box with decimals.

#include <QLineEdit>

namespace ui {

class NumberBox : public QLineEdit {
    Q_OBJECT

public:
    // `decimals` 0 for whole numbers; typing past `maximum` is refused.
    NumberBox(double maximum, int decimals = 0, QWidget* parent = nullptr);

    // The value as text. A box with decimals shows them always and reads "0.0" when empty;
    // a whole-number box reads empty when empty.
    QString valueText() const;
    // The value as the box shows it once left: with its decimals, empty when the box is empty.
    QString enteredText() const;
    void setValueText(const QString& value);

protected:
    // Esc in a box with decimals sets it to zero.
    void keyPressEvent(QKeyEvent* event) override;

private:
    int decimals_;
};

} // namespace ui
