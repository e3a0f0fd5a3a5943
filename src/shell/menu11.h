#pragma once
// menu11: the in-competition menu: heat sheets (F1), final seeding (F3) and manual result
// entry (F4), each shown modally; F10 goes back to the main menu on tab 5.

#include "platform/ui/screen.h"

#include <array>

class QLabel;
class QPushButton;

namespace shell {

class menu11 : public ui::Screen {
    Q_OBJECT
public:
    explicit menu11(QWidget* parent = nullptr);

    // Button 0-3 (the online entry, 1, is disabled and has no action).
    void runButton(int index);
    void backToMainMenu(); // Command10
    bool buttonEnabled(int index) const;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    void changeEvent(QEvent* event) override;

private:
    QLabel* LBL_FOLNM;
    QLabel* Label1;
    QLabel* Label2;
    std::array<QPushButton*, 4> CMD_XPRG{};
    QPushButton* Command10;
};

} // namespace shell
