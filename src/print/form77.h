#pragma once
// Form77: the list of records set at the meet. Every event in the upper list, the events to
// print in the lower one; F4 prints the marked results of the chosen events.

#include "platform/report/report_control.h"
#include "print/meet_record_rows.h"
#include "platform/ui/screen.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace print {

class Form77 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form77(QWidget* parent = nullptr);

    void CommandA_Click();  // ▼
    void CommandB_Click();  // ▲
    void CommandC_Click();  // ▼▼
    void CommandD_Click();  // ▲▲
    void Command4_Click();  // 印刷(F4)
    void Command10_Click(); // 終了(F10)

    QLabel* Label1; // meet name
    QLabel* Label4; // heading above List1
    QListWidget* List1;
    QPushButton* CommandA;
    QPushButton* CommandB;
    QPushButton* CommandC;
    QPushButton* CommandD;
    QLabel* Label5; // heading above List2
    QListWidget* List2;
    QLabel* Label2; // hint
    QComboBox* Combo1;
    QPushButton* Command4;
    QPushButton* Command10;
    report::ReportControl CR1;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    void changeEvent(QEvent* event) override;

private:
    // Reads the programme again; false after a reported error.
    bool readProgramme();
    void SUB_ProgramListSet(QListWidget* list);
    void printRun();

    meetrecords::ListSettings settings_;
    std::vector<reports::MapRow> programme_; // as last read
};

} // namespace print
