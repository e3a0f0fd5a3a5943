#pragma once
// Initial data creation: Form1 asks for the class division, Form2 for what to initialise and
// runs it with the meet database held exclusively.

#include "shell/initial_data_plan.h"

#include "platform/ui/screen.h"

#include <array>
#include <vector>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace shell {

class Form1 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    void chooseClassDivision(bool classes); // F1 / F2
    void cancel();                          // F9

protected:
    void bindKeys(ui::KeyCommands& keys) override;
};

class Form2 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);

    // The choices as the window shows them.
    InitialDataChoice choice() const;
    // Selects option `option` of detail row 0-6 (クラス名 .. 大会プログラム), as a click does.
    void chooseRow(int row, int option);
    void chooseEverything(bool everything); // Option1 / Option2
    bool rowOptionEnabled(int row, int option) const;
    bool selectiveEnabled() const;

    void run();    // F5
    void cancel(); // F9

protected:
    void bindKeys(ui::KeyCommands& keys) override;

private:
    void applyModeEnabling();
    void classRowChanged();

    QLabel* Label1;
    QLabel* Label9;
    QRadioButton* Option1;
    QRadioButton* Option2;
    std::vector<QButtonGroup*> rows_;
    QPushButton* Command5;
    QPushButton* Command9;
};

} // namespace shell
