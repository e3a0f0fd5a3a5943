#pragma once
// Form15: prints the meet-settings sheet straight to the printer, no preview.

#include "platform/ui/screen.h"

class QLabel;
class QPushButton;

namespace print {

class Form15 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form15(QWidget* parent = nullptr);

    void Command5_Click();  // 印刷(F5)
    void Command10_Click(); // 終了(F10)

    QLabel* Label1; // meet name
    QLabel* Label3; // what the screen prints
    QLabel* Label2; // hint line
    QPushButton* Command5;
    QPushButton* Command10;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
};

} // namespace print
