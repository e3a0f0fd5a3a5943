#pragma once
// Form27: the online heat screen. A thin screen over the online heat: it loads the heat of
// the current-event record, takes the timing frames, shows the lanes, the placing list, the
// event's ranking and its records, takes reasons and corrections, drives the live outputs,
// saves, prints through the result entry screen and closes.
#include "online/online_heat.h"
#include "online/online_mode.h"
#include "platform/line/line_transport.h"
#include "platform/ui/screen.h"
#include "results/form28_print.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTableWidget;
class QTabWidget;
class QTimer;

namespace online {

class Form27 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form27(QWidget* parent = nullptr);
    ~Form27() override;

    // Start-up on the heat of the current-event record: false after the load's message,
    // the screen then offline with what was loaded.
    bool load();

    // A frame from the timing console (15 characters, STX first), on the interface thread;
    // false when it was left as it came, to be given again before any frame after it
    // (SUB_TimingFrameTake).
    bool takeFrame(const QString& frame);

    // The timers' ticks: the alive mark every 100 ms, the no-reply watchdog after a second
    // without one.
    void aliveTick();
    void noReplyTick();
    // The link to the timing console failed: offline, the message, the link restarted, and
    // online again once the line is open (else offline until the operator goes online).
    void SUB_LinkCheckMsg();

    void introduce();    // F1
    void showResults();  // F2
    void clearDisplays(); // F3
    void showInRace();   // F4
    void printHeat();    // F6
    void printEvent();   // F7
    void resultsAndPrint(); // F8
    void nextHeat();     // F9
    void endHeat();      // F10
    void falseStart();   // Command0

    // Rebuilds the event's ranking list from the stored results.
    void SUB_EventRankingList();

    // The report entries the prints go through (tests capture them).
    static void setPrintEntries(results::ResultPrinting::PrintEntry heat, results::ResultPrinting::PrintEntry event);
    // The event-result prompt F7 shows when classes are in use: caller, event text, class text.
    using ResultPrompt = std::function<void(QWidget*, const QString&, const QString&)>;
    static void setResultPrompt(ResultPrompt prompt);

    const OnlineHeat& heat() const { return heat_; }
    bool isOnline() const { return mode_.online; }
    // Frames are taken only while the screen is online and the operator has not declined to
    // go on taking them (the next heat's frames then wait for the next heat).
    bool takesFrames() const { return mode_.online && heat_.frameState != 3; }
    bool rankingStale() const { return rankingStale_; }
    QString panelText() const;
    // Beside the panel while the link has failed and the screen stays offline: the keys that
    // bring it back online.
    QString linkHintText() const;
    bool aliveMarkYellow() const { return alive_.yellow; }
    QLabel* aliveMark() const { return Label19; }
    QComboBox* reasonBox(int lane) const { return Combo1[lane]; }
    QLineEdit* goalBox(int lane) const { return Text1[lane]; }
    QLineEdit* infoBox(int lane) const { return txtInfo[lane]; }
    QLineEdit* nameBox(int lane) const { return txtName[lane]; }
    QLabel* placeLabel(int lane) const { return Label22[lane]; }
    QLabel* lastTimeLabel(int lane) const { return Label20[lane]; }
    QLabel* counterTimeLabel(int lane) const { return Label21[lane]; }
    QLabel* laneBoxLabel(int lane) const { return Label27[lane]; }
    QLabel* counterLabel(int lane) const { return Label23[lane]; }
    QLabel* distanceLabel(int lane) const { return Label24[lane]; }
    QSlider* slider(int lane) const { return Slider1[lane]; }
    QCheckBox* sliderCheck(int lane) const { return Check1[lane]; }
    QLineEdit* correctionBox() const { return Text8; }
    // The lanes' split cells on the lap time tab, a row a lane and a column a split.
    QTableWidget* splitGrid() const { return splitGrid_; }
    QTabWidget* tabs() const { return SSTab1; }
    QListWidget* placingList() const { return List1; }
    QListWidget* rankingList() const { return List2; }
    QListWidget* recordList() const { return List3; }
    QLabel* nameHeading() const { return Label[2]; }
    // Column headings: Label2 to Label16 by number; the two "ｺｰｽ" over the lane numbers.
    QLabel* heading(int number) const { return Label[static_cast<size_t>(number)]; }
    QLabel* laneColumnHeading(int column) const { return Label1[static_cast<size_t>(column)]; }
    // The lane numbers of the left (0) and right (1) column.
    QLabel* laneNumber(int column, int lane) const { return column == 0 ? Label17[lane] : Label31[lane]; }
    QWidget* page(int tab) const { return tabPage[static_cast<size_t>(tab)]; }
    QPushButton* button(int n) const { return Command[n]; }

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    // Enter on a goal box stores the typed goal, on the correction box the split, on a
    // reason combo the reason shown.
    bool fieldEntered(QWidget* field) override;
    // Goal boxes, the correction box and the reason combos take the screen offline while
    // they have the focus; the tab control rebuilds a stale ranking when it gets it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Opened after F9 of the previous heat: the swimmer introduction first.
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildLaneRow(int lane);
    void buildTabs();
    void buildHeadings();
    // Where the tab pages lie on the form, as the tab control will lay them out.
    QPoint pageOrigin() const;
    // Left of a byte of the information boxes' text within tab 0, and of the heading
    // Label3 to Label6 over its piece of that text.
    int infoByteLeft(int byte) const;
    int infoHeadingLeft(int label, bool relay) const;
    void SUB_KumiDispInit();
    // The headings of the event's kind: relays name teams and legs and shift the
    // organisation and school headings; the organisation setting words its heading.
    void SUB_HeadingSet(bool relay);
    void SUB_RecordListFill();
    void SUB_LaneDisplay(int mode);
    void drawLaneTimes(int lane, const QString& goal);
    // The lane's texts in red for the leader, back to normal otherwise.
    void SUB_LaneColorSet(int lane, bool leader);
    // The lane's row enabled on the window background (in use) or greyed on the button face.
    void SUB_LaneEnable(int lane, bool inUse);
    void SUB_OnlineModeSet(bool online);
    // The keys whose commands end by going online, as they can be pressed now.
    QString onlineKeysText() const;
    // The alive mark yellow, or in the button face, where it cannot be seen.
    void showAliveMark();
    void chooseReason(int lane, int index);
    void chooseReasonByEnter(int lane);
    void sliderMoved(int lane, int value);
    // Enter on a goal box or the correction box; false when the check refused the text (its
    // message shown, the focus kept in the box).
    bool enterGoal(int lane);
    bool enterCorrection();
    // Before a key that saves: the text typed or pasted into the box with the focus and not
    // yet entered goes in as Enter would take it; false when the check refused it.
    bool takeTypedTime();
    // The split grid: built on the lap time tab, shaped for the heat, filled from the lanes.
    void buildSplitGrid();
    void shapeSplitGrid();
    void showSplitCells();
    bool splitGridEvent(QEvent* event);
    // Aims the correction box at a split cell of a lane in use: shown over the cell with the
    // cell's time, and given the focus.
    void aimCorrectionBox(int lane, int cell);
    // The time of the cell the correction box is aimed at, as the lane holds it; an arrow key
    // in the box brings it back.
    QString aimedCellText() const;
    bool goalBoxEvent(int lane, QEvent* event);
    bool correctionBoxEvent(QEvent* event);
    void print(int button, const QString& title, bool heatResults);
    void runOffline(int button, const std::function<void()>& work);
    bool SUB_OnlineSaveClose();
    int goalLaneOf(const QObject* box) const;
    int comboLaneOf(const QObject* box) const;

    OnlineHeat heat_;
    QString editOldText_; // the goal box's text when it got the focus
    short editLane_ = 0;  // the lane and the cell before the split the correction box writes
    short editCell_ = 0;
    // The correction box refused what was typed: it keeps the focus once, the screen offline.
    bool correctionRefused_ = false;
    bool rankingStale_ = false;
    // True once a reason list has been dropped down: only a choice from it (or Enter) sets the
    // lane's reason, and the drawing leaves the reason lists alone meanwhile.
    bool combo1Dropped_ = false;
    short denkoOutMode_ = 0;
    OnlineMode mode_;
    AliveMark alive_;
    std::array<QLabel*, kLanes + 1> Label17{};
    std::array<QLabel*, kLanes + 1> Label31{};
    std::array<QLineEdit*, kLanes + 1> txtName{};
    std::array<QComboBox*, kLanes + 1> Combo1{};
    std::array<QLineEdit*, kLanes + 1> txtInfo{};
    std::array<QLabel*, kLanes + 1> Label24{};
    std::array<QLabel*, kLanes + 1> Label22{};
    std::array<QLabel*, kLanes + 1> Label20{};
    std::array<QLineEdit*, kLanes + 1> Text1{};
    std::array<QLabel*, kLanes + 1> Label27{};
    std::array<QLabel*, kLanes + 1> Label23{};
    std::array<QLabel*, kLanes + 1> Label21{};
    std::array<QSlider*, kLanes + 1> Slider1{};
    std::array<QCheckBox*, kLanes + 1> Check1{};
    std::array<QPushButton*, 11> Command{};
    std::array<QWidget*, 3> tabPage{};
    QTabWidget* SSTab1 = nullptr;
    QLineEdit* Text8 = nullptr;
    QTableWidget* splitGrid_ = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QListWidget* List3 = nullptr;
    std::array<QLabel*, 2> Label1{};  // "ｺｰｽ" over the two lane-number columns
    std::array<QLabel*, 17> Label{};  // the column headings Label2 to Label16 by number
    QLabel* SSPanel1 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* linkHint_ = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    // The screen's outputs hold their ports only while it is open.
    LinesHeld lines_{LineDevice::Scoreboard, LineDevice::LedBoard};
};

} // namespace online
