#pragma once
// Form29: the heat scoreboard screen. The operator types or picks an event and, for an event
// swum in heats, the heat; the screen lists the heat's results and, when the operator agrees,
// sends its results page to the scoreboard. F3 blanks the board.
#include "board/heat_board.h"
#include "results/event_chooser.h"
#include "platform/line/line_transport.h"

class QComboBox;
class QListWidget;

namespace board {

class Form29 : public results::EventChooser {
    Q_OBJECT
public:
    explicit Form29(QWidget* parent = nullptr);

    QComboBox* layoutModeBox() const { return Combo2; }
    QListWidget* resultList() const { return List2; }
    QListWidget* recordList() const { return List3; }

    void clearBoard(); // Command3, F3
    // Combo2's Click: the chosen layout mode is written and kept.
    void layoutModeChosen();

protected:
    void openChosen(From from) override;
    void refillBoxes() override;
    bool activated() override;
    void bindKeys(ui::KeyCommands& keys) override;
    // This screen's own wording of the hint line.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectLayoutMode(short mode);
    void clearLists();
    bool loadHeat();

    short mDenkoOutMode = 0;
    QString mPatternCode = QString(6, QLatin1Char(' '));
    HeatBoard mLoaded;
    QComboBox* Combo2;
    QListWidget* List2;
    QListWidget* List3;
    QPushButton* Command3;    // The scoreboard's port is held only while the screen is open.
    LinesHeld mLines{LineDevice::Scoreboard};
};

// Opens Form29 modally; a programme that cannot be read is tried a few times, each failure
// shown, and then the screen is not shown.
void openForm29(QWidget* caller);

} // namespace board
