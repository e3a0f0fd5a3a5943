#pragma once
// Form52: the swimmer search. Finds swimmers of one sex by one search item, lists them,
// opens the register on a chosen line for editing, and prints the list in search order.

#include "platform/report/report_control.h"
#include "platform/ui/screen.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace swimmers {

class Form52 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form52(QWidget* parent = nullptr);

    void Command4_Click();  // 印刷(F4)
    void Command5_Click();  // 実行(F5)
    void Command10_Click(); // 終了(F10)
    // A press on a line of the result list: the register opens on it for editing.
    void List1_MouseDown();
    // The number of the swimmer on the pressed line, as the line shows it (five characters;
    // empty when no line is chosen).
    QString chosenNumberText() const;
    // The register opened on a line has been on view and closed: the search runs again, so
    // that the list shows what was edited there.
    void registerClosed();
    // Runs the search with the boxes as they stand.
    void search();

    QLabel* Label1;     // meet name
    QComboBox* Combo1;  // sex
    QComboBox* Combo2;  // search item
    QComboBox* Text1;   // search data (editable, with "全選択")
    QListWidget* List1; // result
    QLabel* Label2;     // hint line
    QComboBox* Combo3;  // output: printer, preview window
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command10;
    report::ReportControl CrystalReport1;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool fieldEntered(QWidget* field) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void printList();

    int sexCode_ = 1;
    int searchItem_ = 1;
    int affiliationChoice_ = 1;
    QString pattern_;
};

} // namespace swimmers
