#pragma once
// SWPC01: the automatic calculation screen. Lists the events the point options make eligible
// with their point system and calculated mark, and calculates a range of event numbers or the
// selected rows, handing each calculated event's line to the check list.

#include "platform/ui/screen.h"
#include "points/calculation_events.h"

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace ui {
class ActivationWatch;
class NumberBox;
class SpreadGrid;
} // namespace ui

namespace points {

class SWPC01 : public ui::Screen {
    Q_OBJECT
public:
    explicit SWPC01(QWidget* parent = nullptr);

    void Check1_Click();
    void Command5_Click();  // 実行(F5)
    void Command10_Click(); // 終了(F10)
    // Labels and the event list, all read again; a failed listing is reported. Every
    // activation does the same, the listing read quietly.
    void activate();
    // The check list has closed: the event-number mode ends, the range is emptied, the
    // events are listed again.
    void checkListEnded();

    QLabel* Label1; // meet name
    QLabel* Label2; // hint and progress
    QCheckBox* Check1;
    ui::NumberBox* IMNsta;
    ui::NumberBox* IMNend;
    QComboBox* Combo1; // point-system labels, hidden
    ui::SpreadGrid* SPRD_EVT;
    QPushButton* Command5;
    QPushButton* Command10;

protected:
    void bindKeys(ui::KeyCommands& keys) override;

private:
    void SUB_KeisanPointComboSet();
    void SUB_KeisanKyogiListSet();
    void relistQuietly();
    std::optional<std::vector<int>> chosenRows();
    void showHint();

    std::vector<EventRow> rows_;
    bool numberMode_ = false;
    ui::ActivationWatch* activations_ = nullptr;
};

} // namespace points
