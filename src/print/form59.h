#pragma once
// Form59: the relay-team list. The operator picks the order (team number, optionally a
// range, or reading) and the output; the print fills the work table チーム印刷 and runs
// "チーム一覧印刷.rpt" over it.

#include "platform/report/report_control.h"
#include "platform/ui/screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace print {

class Form59 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form59(QWidget* parent = nullptr);

    void Command5_Click();  // 印刷(F5), also F4 and Enter in 終了Ｎｏ
    void Command10_Click(); // 終了(F10)

    QLabel* Label1;           // meet name
    QRadioButton* Option1[2]; // チームNo.順, ヨミガナ順
    QLineEdit* Text1[2];      // 開始Ｎｏ, 終了Ｎｏ
    QLabel* Label2;           // hint line
    QComboBox* Combo1;        // output: printer, preview window
    QPushButton* Command5;
    QPushButton* Command10;
    report::ReportControl CrystalReport1;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool fieldEntered(QWidget* field) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void orderChosen(bool byReading);
    void print();

    bool organisations_ = false; // 団体 rather than 加盟団体, fixed while the screen is open
    int registeredTeams_ = 0;
};

} // namespace print
