#pragma once
// Form12: the entry lists by event. The operator picks an event from the programme, by its
// number or by sex, stroke, distance and class, or ticks every event; the print hands the
// choice to the report engine's entry-list print, asking first which event is meant when
// several share the boxes.

#include "platform/report/report_control.h"
#include "platform/ui/screen.h"
#include "print/form12_events.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace print {

class Form12 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form12(QWidget* parent = nullptr);

    void Command4_Click();  // 印刷(F4)
    void Command10_Click(); // 終了(F10)
    // The arguments the print would hand on for the boxes as they stand.
    EntryListArguments arguments() const;

    QLabel* Label1;           // meet name
    QLabel* Label2;           // hint line
    QListWidget* List1;       // programme lines
    QComboBox* Combo[5];      // event number, sex, stroke, distance, class
    QGroupBox* Frame1;        // リレー印刷対象
    QRadioButton* Option1[3]; // チームのみ, 選手のみ, チーム・選手両方
    QGroupBox* Frame2;        // 重複競技印刷対象
    QListWidget* List2;       // duplicate events
    QCheckBox* Check1;        // 対象競技すべて印刷
    QComboBox* Combo1;        // output: printer, preview window
    QPushButton* Command4;
    QPushButton* Command10;
    report::ReportControl CrystalReport2;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool previewKey(QKeyEvent& event, QWidget* target) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void activate();
    void pickLine(int row);
    void rebuildDuplicates();
    void chooseDuplicate();
    void printStep();
    void relayOptionsFollowStroke();
    void allEventsTicked(bool ticked);
    int classNumber() const;
    EventChoice choice() const;

    std::vector<ProgrammeEvent> events_;
    bool hasProgramme_ = false;
    bool picking_ = false;
    bool choosing_ = false;
    bool leftForDialog_ = false;
    QString round_; // of the chosen duplicate line
};

} // namespace print
