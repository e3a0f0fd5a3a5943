#pragma once
// Form27: the online heat screen. A thin screen over the online heat: it loads the heat of
// the current-event record, takes the timing frames, shows the lanes and the placing list,
// takes reasons, saves, prints through the result entry screen and closes.
#include "online/online_heat.h"
#include "online/online_mode.h"
#include "platform/ui/screen.h"
#include "results/form28_print.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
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

    // A frame from the timing console (15 characters, STX first).
    void takeFrame(const QString& frame);

    // The timers' ticks: the alive mark every 100 ms, the no-reply watchdog after a second
    // without one.
    void aliveTick();
    void noReplyTick();

    void printHeat();  // F6
    void printEvent(); // F7
    void nextHeat();   // F9
    void endHeat();    // F10

    // The report entries the prints go through (tests capture them).
    static void setPrintEntries(results::ResultPrinting::PrintEntry heat, results::ResultPrinting::PrintEntry event);

    const OnlineHeat& heat() const { return heat_; }
    bool isOnline() const { return mode_.online; }
    QString panelText() const;
    bool aliveMarkYellow() const { return alive_.yellow; }
    QComboBox* reasonBox(int lane) const { return Combo1[lane]; }
    QLineEdit* goalBox(int lane) const { return Text1[lane]; }
    QListWidget* placingList() const { return List1; }
    QPushButton* button(int n) const { return Command[n]; }

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    // Enter on a goal box stores the typed goal.
    bool fieldEntered(QWidget* field) override;
    // A goal box takes the screen offline while it has the focus; Escape empties it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLaneRow(int lane);
    void SUB_LaneDisplay(int mode);
    void SUB_OnlineModeSet(bool online);
    void chooseReason(int lane, int index);
    void saveAll();
    void print(int button, const QString& title, bool heatResults);
    bool SUB_OnlineSaveClose();

    int goalLaneOf(const QObject* box) const;

    OnlineHeat heat_;
    QString editOldText_; // the goal box's text when it got the focus
    OnlineMode mode_;
    AliveMark alive_;
    std::array<QLabel*, kLanes + 1> Label17{};
    std::array<QLineEdit*, kLanes + 1> txtName{};
    std::array<QComboBox*, kLanes + 1> Combo1{};
    std::array<QLineEdit*, kLanes + 1> Text1{};
    std::array<QLabel*, kLanes + 1> Label24{};
    std::array<QLabel*, kLanes + 1> Label22{};
    std::array<QLabel*, kLanes + 1> Label20{};
    std::array<QPushButton*, 11> Command{};
    QListWidget* List1 = nullptr;
    QLabel* SSPanel1 = nullptr;
    QLabel* Label19 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
};

} // namespace online
