#pragma once
// menu1: the main menu of an open meet. Eight tabs of items chosen with 1-0 and A-J and run
// with Enter; F9 goes back to meet selection.

#include "shell/menu_items.h"

#include "platform/ui/screen.h"

#include <array>

class QLabel;
class QPushButton;
class QTabBar;

namespace shell {

class ClickLabel;

class menu1 : public ui::Screen {
    Q_OBJECT
public:
    explicit menu1(QWidget* parent = nullptr);

    // The tab to select at the next activation ("" = no change); any item run clears it.
    QString Tag;

    // The tab shown, 1-8 (the point tab counts as 8 even when others were removed).
    int selectedTab() const;
    int tabCount() const;
    int leftIndex() const { return nLeftIndex; }
    int rightIndex() const { return nRightIndex; }
    int rightList() const { return nRightListNo; }
    QString leftCaption(int row) const;
    QString rightCaption(int row) const;
    bool leftEnabled(int row) const;
    bool backButtonEnabled() const;
    QString meetHeading() const; // Label1

    void selectTab(int tab);
    void SUB_MenuItemSet(int tab);
    void SUB_MenuRightSet(int list);
    void SUB_MenuLeftExec(int tab, int row);
    void SUB_MenuRightExec(int list, int row);
    void execute(); // Command5
    void backToMeetSelection(); // Command9

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void activated();
    void leftClick(int row);
    void rightClick(int row);
    void runItem(const MenuItem& item);
    bool pointTabSelected() const;
    int tabIndexOf(int tab) const;

    QLabel* LBL_FOLNM;
    QLabel* Label1;
    QLabel* Label2;
    QTabBar* TabStrip1;
    std::array<ClickLabel*, kMenuRows> LBL_L{};
    std::array<QLabel*, kMenuRows> LC{};
    std::array<ClickLabel*, kMenuRows> LBL_R{};
    std::array<QLabel*, kMenuRows> RC{};
    QPushButton* Command5;
    QPushButton* Command9;
    std::array<int, kMenuRows> nSubListNo{};
    std::array<bool, kMenuRows> leftEnabled_{};
    int nRightListNo = 0;
    int nLeftIndex = -1;
    int nRightIndex = -1;
};

} // namespace shell
