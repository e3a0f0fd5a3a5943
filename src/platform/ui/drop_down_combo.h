#pragma once
// A combo box that notes when the operator drops its list down, so that a screen can tell a
// choice made from the list (which sends the focus back to the screen's main box) from one
// made with the keys.

#include <QComboBox>

namespace ui {

class DropDownCombo : public QComboBox {
public:
    DropDownCombo(bool& dropped, QWidget* parent) : QComboBox(parent), dropped_(dropped) {}
    void showPopup() override
    {
        dropped_ = true;
        QComboBox::showPopup();
    }

private:
    bool& dropped_;
};

} // namespace ui
