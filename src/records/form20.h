#pragma once
// Form20: the standard-time qualifiers. Finds the swimmers and relay teams whose results
// reach a standard time, adds the special slots chosen in its lists, prints the qualifier
// list (F4) and writes the partner-system files to the chosen folder (F5).

#include "records/qualifier_rules.h"

#include "platform/report/report_control.h"
#include "platform/ui/screen.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace shell {
class DriveList;
class FolderList;
} // namespace shell

namespace records {

class Form20 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form20(QWidget* parent = nullptr);

    void Command4_Click();  // 印刷(F4)
    void Command5_Click();  // 実行(F5)
    void Command10_Click(); // 終了(F10)
    void SUB_TokuwakuAllSelect();
    // The notice shown whenever the window becomes active, but not again when the window
    // becomes active because the notice's own box has closed.
    void activated();
    // The folder the export files are written to.
    QString outputFolder() const;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label6;
    QLabel* Label9;
    shell::DriveList* Drive1;
    shell::FolderList* Dir1;
    QListWidget* File1;
    std::array<QRadioButton*, 2> Option1{};
    QCheckBox* Check1;
    QCheckBox* Check2;
    QCheckBox* Check3;
    QListWidget* List1; // relay teams
    QListWidget* List2; // swimmers
    QPushButton* Command1;
    QPushButton* Command22;
    QComboBox* Combo1;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command10;
    QProgressBar* ProgressBar1;
    report::ReportControl CR1;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool previewKey(QKeyEvent& event, QWidget* target) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void load();
    void fillLists();
    void showFiles();
    void driveChosen();
    JudgeOptions options() const;
    // One collection run into the staging table; the number of rows and persons taken, or
    // -1 when the staging database is not open or a database error met the collection.
    int collect();
    bool FNC_HyojunToppaPrint();

    bool classDivision_ = false;
    int defaultAffiliation_ = 0;
    bool noticeOpen_ = false;
};

} // namespace records
