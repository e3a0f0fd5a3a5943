#pragma once
// SWPM01: the point options screen. Five groups of option buttons act on the settings cache
// at once; F9 brings back the stored options, F10 saves them and closes.

#include "platform/report/report_control.h"
#include "platform/ui/screen.h"

#include <array>
#include <vector>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace points {

class SWPM01 : public ui::Screen {
    Q_OBJECT
public:
    explicit SWPM01(QWidget* parent = nullptr);

    void SUB_PointOptionLoad(); // also ｷｬﾝｾﾙ (F9)
    void Command1_Click();      // 印刷 (F4)
    void Command10_Click();     // 終了 (F10)

    // Option1 ... Option5: the buttons of each group, index 1 first.
    std::array<std::vector<QRadioButton*>, 5> Option;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Command1;
    QPushButton* Command9;
    QPushButton* Command10;
    report::ReportControl CrystalReport1;

protected:
    void bindKeys(ui::KeyCommands& keys) override;

private:
    void optionClicked(int group, int index);

    std::array<QButtonGroup*, 5> groups_{};
    bool loaded_ = false;
};

} // namespace points
