#pragma once
// SWPM02: the point systems screen. A number 1 to 99 is chosen from the list, its name and
// the points of places 1 to 20 are edited and registered with F5; F10 asks before unsaved
// changes are dropped.

#include "platform/ui/screen.h"
#include "points/point_system_rules.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class NumberBox;
}

namespace points {

class SWPM02 : public ui::Screen {
    Q_OBJECT
public:
    explicit SWPM02(QWidget* parent = nullptr);

    void CBX_PNT_Click();
    void Command5_Click();  // 登録(F5)
    void Command10_Click(); // 終了(F10)
    bool FNC_PointSysUnchanged() const;

    QLabel* Label1;
    QLabel* Label2;
    QComboBox* CBX_PNT;
    QLineEdit* TXT_PNAM;
    std::array<ui::NumberBox*, 20> IMPnt{};
    QPushButton* Command5;
    QPushButton* Command10;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SUB_PointSysEnable(bool on);
    void SUB_PointSysLoad(short number);
    void SUB_PointSysSave(short number);
    short chosenNumber() const;
    ShownSystem shown() const;
    void nameFocused();

    bool isNew_ = true;
    ShownSystem snapshot_;
};

} // namespace points
