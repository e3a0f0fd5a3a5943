#pragma once
// Form54: the swimmer-data lists. Kind 0 prints the swimmer master list of a number range,
// kind 1 the entry list of a range, kind 2 hands the output choice to the swimmer search,
// which prints its list in search order.

#include "platform/report/report_control.h"
#include "platform/ui/screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace print {

class Form54 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form54(QWidget* parent = nullptr);

    void Command5_Click();  // 印刷(F5)
    void Command10_Click(); // 終了(F10)

    QLabel* Label1;           // meet name
    QRadioButton* Option1[3]; // 選手マスター, エントリー一覧, 検索順指定参加選手一覧
    QLineEdit* Text1;         // kind 0: first swimmer number
    QLineEdit* Text2;         // kind 0: last
    QLineEdit* Text3;         // kind 1: first
    QLineEdit* Text4;         // kind 1: last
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
    void kindChosen(int kind);
    bool leaveStart(QLineEdit* box);
    void leaveEnd(QLineEdit* box, QLineEdit* start);
    void SUB_SenshuIchiranPrt(int start, int end);
    void SUB_EntryIchiranPrt(int start, int end);
    void handOverToSearch();

    int kind_ = 0;
};

} // namespace print
