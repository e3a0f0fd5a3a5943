#pragma once
// YosenEX: the preliminary seeding screen. Lists the preliminary and timed-final events,
// takes the seeding choices and seeds the chosen events (F5); prints entry lists (F6) and
// start lists (F7), shows one event's entries (F8) and marks the seeded events.

#include "common/event_lines.h"
#include "heats/yosen_hangumi.h"
#include "platform/report/report_control.h"
#include "platform/ui/screen.h"

#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace heats {

class YosenEX : public ui::Screen {
    Q_OBJECT
public:
    explicit YosenEX(QWidget* parent = nullptr);

    void Command5_Click();  // 実行(F5)
    void Command6_Click();  // 参加一覧(F6)
    void Command7_Click();  // ｽﾀｰﾄﾘｽﾄ(F7)
    void Command8_Click();  // ｴﾝﾄﾘｰ状況(F8)
    void Command10_Click(); // 終了(F10)
    void Command2_Click();  // 班組済みﾁｪｯｸ
    void Command1_Click();  // 選択クリア

    QLabel* Label1;
    QListWidget* LsProg;
    QListWidget* List5;
    QPushButton* Command2;
    QListWidget* List6; // 班組方法
    QListWidget* List7; // 数平均化
    QListWidget* List8; // スタートリスト
    QGroupBox* Frame2;  // 自由設定
    std::array<QRadioButton*, 2> Option1; // 優先順位
    std::array<QRadioButton*, 2> Option2; // 組内優先
    std::array<QRadioButton*, 2> Option3; // 開始組
    QCheckBox* Check1;  // 複数クラス指定
    QListWidget* LsClass;
    QListWidget* LsSort;
    QPushButton* Command1;
    QGroupBox* Frame5;
    std::array<QRadioButton*, 2> Option7;
    QLabel* Label2;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command7;
    QPushButton* Command8;
    QPushButton* Command10;
    report::ReportControl CrystalReport1; // start lists
    report::ReportControl CrystalReport2; // entry lists

protected:
    void bindKeys(ui::KeyCommands& keys) override;

private:
    void buildControls();
    void load();
    void SUB_ButtonSet();
    void SUB_ClassListSet();
    void Check1_Click();
    void LsClass_Click();
    void Option7_Click();
    // Loads the event as its programme row is stored now; its line (as the list shows
    // lines), or none when it could not be read or the event is gone (said so).
    std::optional<QString> SUB_KyogiInfoSet(int eventNo);
    void SUB_EntryListShow();
    void SUB_StartListPrint(int eventNo);
    void storeChoices();
    SeedingChoices choices() const;
    ClassChoice classChoice() const;
    QString lineOf(int row) const; // the programme line without its seeded mark
    bool seedItem(int row, int count, bool& batchAsked);
    void printChosen(const QString& question, const std::function<short(const QString& line, int eventNo)>& print,
                     const QString& failure);

    bool mMultiClassFlg = false;
    int mProgLineLen = 0;
};

void showYosenEX();

} // namespace heats
