#pragma once
// Form10: lane-box settings. Page 0 assigns a lane box to each course (choosing a box another
// course has exchanges the two), page 1 marks the courses heat seeding may use. F9 restores
// the page on display from the database, F10 saves all ten rows in one transaction and closes.
// Coming to the front it shows the meet name again, quietly, and the lane-box hint.

#include "shell/lane_box.h"

#include "platform/ui/screen.h"

#include <array>

class QButtonGroup;
class QLabel;
class QTabWidget;

namespace shell {

class Form10 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form10(QWidget* parent = nullptr);

    const LaneBoxAssignment& assignment() const { return assignment_; }
    void clickBox(int course, int box); // a cell of the grid
    void setUsable(int course, bool usable);
    void showPage(int page);
    void cancel();       // F9
    void saveAndClose(); // F10

    QLabel* Label1; // the meet name
    QLabel* Label2; // the hint line

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    void changeEvent(QEvent* event) override;

private:
    bool load(bool boxes, bool usable);
    void refresh();

    LaneBoxAssignment assignment_ = LaneBoxAssignment::defaults();
    QTabWidget* SSTab1;
    std::array<QButtonGroup*, kCourses> boxGroups_{};
    std::array<QButtonGroup*, kCourses> useGroups_{};
};

} // namespace shell
