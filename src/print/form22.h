#pragma once
// Form22: the meet programme list. Every event of the programme in the upper list, the
// events to print in the lower one, in number or schedule order; F4 prints the lower list.

#include "platform/report/report_control.h"
#include "platform/ui/screen.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace print {

class Form22 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form22(QWidget* parent = nullptr);
    bool loadedOk() const { return loadedOk_; }

    void Form_Activate();
    void Option_Click();    // either order: both lists rebuilt
    void CommandA_Click();  // ▼
    void CommandB_Click();  // ▲
    void CommandC_Click();  // ▼▼
    void CommandD_Click();  // ▲▲
    void Command4_Click();  // 印刷(F4)
    void Command10_Click(); // 終了(F10)

    QLabel* Label1; // meet name
    QRadioButton* Option3; // No.順
    QRadioButton* Option4; // 開催順
    QComboBox* Combo1;     // printer or preview
    QLabel* Label4;
    QListWidget* List1;    // candidates
    QPushButton* CommandA;
    QPushButton* CommandB;
    QPushButton* CommandC;
    QPushButton* CommandD;
    QLabel* Label5;
    QListWidget* List2;    // chosen events
    QLabel* Label2;        // hint line
    QPushButton* Command4;
    QPushButton* Command10;
    report::ReportControl CrystalReport1;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    void changeEvent(QEvent* event) override;

private:
    bool settingsRead();
    // Both lists for the order chosen: every event in the upper one; false after an error.
    bool rebuild();
    // Fills the list with every event of the programme; false after a reported error.
    bool fill(QListWidget* list);

    bool loadedOk_ = false;
    bool bPrtNoUse = false;
};

void showProgrammeList();

} // namespace print
