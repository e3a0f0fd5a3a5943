#pragma once
// Form16: prints the record list of a category for the record names and sexes chosen (one
// report per name and sex), or its standard-time list (one report per sex).

#include "platform/report/report_control.h"
#include "platform/ui/screen.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace print {

class Form16 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form16(QWidget* parent = nullptr);

    void Command5_Click();  // 印刷(F5)
    void Command10_Click(); // 終了(F10)

    QLabel* Label1; // meet name
    QLabel* Label2; // hint
    QRadioButton* Option1; // 新記録一覧
    QRadioButton* Option2; // 標準記録一覧
    std::array<QCheckBox*, 3> Check1{}; // 1 男子, 2 女子
    QListWidget* List1; // categories
    QListWidget* List2; // record names
    QComboBox* Combo1;  // output
    QPushButton* Command5;
    QPushButton* Command10;
    report::ReportControl CrystalReport1;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    bool FNC_IchiranKubunSet();
    void fillRecordNames();
    void printRun();
    // Prints one report's rows; shows the no-data text when there are none.
    void printReport(const QString& reportFile, const std::vector<std::map<int, QVariant>>& rows,
                     const QString& noData);
};

} // namespace print
