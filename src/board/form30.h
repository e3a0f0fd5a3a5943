#pragma once
// Form30: the event scoreboard. The operator picks an event (and, with class division, a
// class), how much of the ranking to show and the page interval, sees the ranking and the
// records, and on Yes the board is cleared and the ranking pages through it. The screen
// also keeps the event board's layout mode.
#include "board/event_board_cycle.h"
#include "common/event_lines.h"
#include "platform/dao/recordset.h"
#include "platform/ui/screen.h"
#include "platform/line/line_transport.h"
#include "results/event_choice.h"

#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ui {
class ActivationWatch;
}

namespace board {

class Form30 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form30(QWidget* parent = nullptr);
    ~Form30() override;

    // The steps of each activation: the first board mode, an event number that is not in the
    // programme blanked; false when the screen closed (nothing it can run).
    bool activate();
    bool loadedOk() const { return mRsProgram.isOpen() && !mClosed; }
    void setBoardLink(BoardLink link) { mCycle.emplace(mFields, std::move(link)); }

    void startFromEvent(); // Enter or Tab in the event box; F5 without the class box
    void startFromClass(); // Enter or Tab in the class box; F5 with it
    void clearBoard();     // Command3, F3
    void layoutModeChosen();

    QLineEdit* eventBox() const { return Text1; }
    QComboBox* classBox() const { return Combo4; }
    QComboBox* eventList() const { return Combo1; }
    // The event list's column headings Label5 ("No.") to Label11 ("組数").
    QLabel* heading(int label) const { return mHeadings[static_cast<size_t>(label - 5)].label; }
    QComboBox* modeBox() const { return Combo2; }
    QComboBox* intervalBox() const { return Combo3; }
    QRadioButton* option(int n) const { return Option[n]; }
    QLineEdit* placesBox() const { return Text2; }
    QLineEdit* linesBox() const { return Text3; }
    QListWidget* rankingList() const { return List2; }
    QListWidget* recordList() const { return List3; }
    bool cycleRunning() const { return mCycle->running(); }
    QPushButton* clearButton() const { return Command3; }
    QPushButton* showButton() const { return Command5; }
    QPushButton* endButton() const { return Command10; }

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool previewKey(QKeyEvent& event, QWidget* target) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void showListsEmpty();
    void loadLayoutModes();
    bool loadEventList();
    void loadClassRanges();
    struct StoredEvent {
        bool read = false; // false: the programme could not be read (the message was shown)
        std::optional<results::ProgrammeEvent> event;
    };
    // The event of the event box, read from its programme row as stored now: another terminal
    // may have added, removed or changed events since the event list was filled. A registered
    // event's line is chosen in the event list.
    StoredEvent FNC_KyogiNoCheck();
    // Where Enter, Up or Down in the place or line limit box sends the focus; null for other keys.
    QWidget* limitBoxMove(const QObject* box, int key) const;
    void selectMode(short mode);
    void chooseOption(int n);
    void runEvent(const results::ProgrammeEvent& event, int classNo);
    int displayOption() const;
    // The typed event to run, as stored now; none when it is refused (the operator is told why
    // and `refused` is set) or the programme could not be read.
    struct TypedEvent {
        std::optional<results::ProgrammeEvent> event;
        bool refused = false;
    };
    TypedEvent typedEvent();

    QString mPatternCode = QString(6, QLatin1Char(' '));
    int mDenkoMode = 0;
    bool mClasses = false;
    bool mClosed = false;
    bool mCannotRun = false; // no programme, or the event's record names could not be read
    bool mCombo2Dropped = false;
    bool mCombo3Dropped = false;
    float mInterval = 5.0f;
    int mPlaceLimitLines = 0;
    dao::Recordset mRsProgram; // the programme as the screen opened on, for the event list
    FieldTable mFields;
    std::optional<EventBoardCycle> mCycle;
    std::unique_ptr<ui::ActivationWatch> mActivations;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label4;
    std::vector<EventListHeading> mHeadings; // Label5 to Label11
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QComboBox* Combo1;
    QComboBox* Combo2;
    QComboBox* Combo3;
    QComboBox* Combo4;
    QRadioButton* Option[4] = {};
    QListWidget* List2;
    QListWidget* List3;
    QPushButton* Command3;
    QPushButton* Command5;
    QPushButton* Command10;    // The scoreboard's port is held only while the screen is open.
    LinesHeld mLines{LineDevice::Scoreboard};
};

} // namespace board
