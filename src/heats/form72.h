#pragma once
// Form72: the final seeding screen. From the results of a preliminary it seats the A final
// (or the single final), the B final and the reserve list by the centre-lane order,
// automatically or by hand, sets swim-offs for ties across a boundary and prints the
// finals' start lists.

#include "heats/final_events.h"
#include "heats/final_seeding.h"
#include "platform/report/report_control.h"
#include "platform/ui/screen.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace heats {

class Form72 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form72(QWidget* parent = nullptr);

    void Command5_Click();  // 実行(F5) / 登録(F5)
    void Command10_Click(); // 終了(F10) / ｷｬﾝｾﾙ(F10)
    void Command0_Click();  // 全ての選択の解除

    // Prints one final's start list (event, preliminary); the real start-list entry unless
    // replaced. Returns the entry's result code.
    std::function<short(int eventNo, int preliminaryNo)> printStartList;
    // Shows the event-result prompt for the preliminary (event text, class text); the real
    // prompt unless replaced.
    std::function<void(const QString& eventText, const QString& classText)> showResultPrompt;

    QLabel* Label1;
    std::array<QLineEdit*, 4> Text1{};  // 1 preliminary, 2 B final, 3 A final or final
    std::array<QComboBox*, 4> Combo1{};
    QGroupBox* Frame2;
    QCheckBox* Check3;     // 複数ｸﾗｽに班組
    QRadioButton* Option1; // 自動
    QRadioButton* Option2; // 手動
    std::array<QLabel*, 11> Label10{};
    std::array<QLineEdit*, 11> Text4{}; // A final, lane 1..10
    std::array<QLineEdit*, 11> Text5{}; // B final, lane 1..10
    std::array<QLineEdit*, 11> Text6{}; // reserve 1..10
    std::array<QLabel*, 11> Label7{};
    std::array<QLabel*, 11> Label8{};
    std::array<QLabel*, 11> Label9{};
    QGroupBox* Frame1;
    QCheckBox* Check1; // スタートリストを印刷する
    QCheckBox* Check2; // 種目別競技結果を印刷する
    QCheckBox* Check4; // ｽﾀｰﾄﾘｽﾄに予選Noを入れる
    QListWidget* List1; // withdrawal candidates
    QLabel* Label15;    // ranking lines
    QPushButton* Command0;
    QLabel* Label2;     // hint
    QPushButton* Command5;
    QPushButton* Command10;
    report::ReportControl CrystalReport1;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool previewKey(QKeyEvent& event, QWidget* target) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildLaneGrid();
    void load();
    void comboPicked(int slot);
    void Check3_Click();
    void List1_Click(int row);

    // Event boxes (form72_events.cpp).
    void readProgramme();
    void eventEntered(int slot);
    void applyEvent(int slot);
    int SUB_KyogiJohoSet(int slot, int number); // 0 applied, 1 wrong round, 2 cleared, 3 no such event
    void findFinals();
    void SUB_KikenListSet(int classNo);
    void runOverClasses();
    void resetBox(int slot);
    void nextBox();
    void showSlotInBox(int slot);
    void clearWithdrawals();

    // The run (form72_run.cpp, form72_register.cpp).
    int SUB_KesshoHangumiRun(); // -1 when the operator stops a run over several classes
    bool readRanking();
    void registerComposition(bool manual);
    FinalSeeding composedSeeding(bool manual) const;
    void finishRun(bool written);
    void printStartLists();
    void SUB_KyogiInputLock();
    void SUB_KyogiInputUnlock();
    void setPhaseCaptions(bool manual);
    bool manualPhase() const;

    // Lane boxes (form72_lanes.cpp).
    QLineEdit* laneBox(int column, int box) const;
    QLabel* laneLabel(int column, int box) const;
    void SUB_LaneBoxClear(int mode);
    int SUB_KesshoHaichiSet();
    bool laneChecked(int column, int box);
    void laneKey(int column, int box, int key);
    bool takeOverFocusedBox();
    void useRanking(RankingRead read);
    void takeRanking(const RankingRead& now);
    bool seatsRanked();
    int laneColumnOf(QWidget* widget, int& box) const;

    std::vector<FinalEvent> programme_;
    std::array<FinalEvent, 4> mKyogi{};
    int mKyogiIdx = 1;
    int mLastYosenNo = 0;
    std::array<bool, 4> mComboPickFlg{}; // the picker's next choice applies its event (else only copies the number)
    bool classDivision_ = false;
    bool mMultiClassFlg = false;
    std::vector<int> mKiken; // withdrawn numbers, at most 8
    bool mNoYosenFlg = true;
    FinalLaneSettings finalLanes_;
    RankingRead rankingRead_; // the ranking the boxes are checked against
    FinalComposition composition_; // as the boxes hold it
    QString mFocusText;
    int mFocusIdx = 0;
    int mFocusKind = 0;
    bool lanePhase_ = false; // a manual composition is being edited in the lane boxes
};

// Opens the screen afresh, modal over the caller.
void showForm72(QWidget* caller);

} // namespace heats
