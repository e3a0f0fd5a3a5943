#pragma once
// Form26: the heat-sheet chooser. The operator types or picks an event and a heat; the
// chooser checks them against the programme and opens the individual heat sheet ("Form19")
// or, for relays, the relay heat sheet ("Form23") for them, then proposes the next heat.
// F4 prints the start list of the chosen event.

#include "heats/heat_sheet_chooser.h"
#include "platform/report/report_control.h"
#include "platform/ui/screen.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace heats {

class Form26 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form26(QWidget* parent = nullptr);

    // The first activation's work: false when the chooser closed (no programme, no class,
    // or the programme could not be read).
    bool activate();

    void Command4_Click(); // 印刷(F4)
    void Command5_Click(); // 実行(F5)

    // What the sheet opened last is given, and whether relay sheets look up a team's
    // swimmers by themselves.
    const HeatSheetHandOver& handOver() const { return mHandOver; }
    bool autoSearch() const;

    QLineEdit* Text1;
    QLineEdit* Text2;
    QComboBox* Combo1;
    QCheckBox* Check1;
    QLabel* Label2;
    report::ReportControl CrystalReport1;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool previewKey(QKeyEvent& event, QWidget* target) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Seek { Unread = -1, NotFound = 0, HeatTyped = 1, FinalType = 2 };
    // Looks the event of the event box up in the programme as stored now (Unread after the
    // reader's message when it cannot be read).
    Seek FNC_KyogiSeek();
    // The same in the programme as last read.
    Seek seekRead();
    const ProgrammeEntry* findEvent(int number) const;
    bool readProgramme();
    // Another terminal may have changed, added or deleted events since the list was filled.
    bool readProgrammeAgain();
    bool readClassRanges();
    void eventLeft(QWidget* next);
    void heatLeft(QWidget* next);
    void SUB_EntryFormOpen();
    void afterSheet();
    // Gives the button the focus so the leaving checks run; false when a check kept it.
    bool takeFocus(QPushButton* button);
    void refuse(const QString& text, QLineEdit* box);

    std::vector<ProgrammeEntry> mProgramme; // as last read
    HeatSheetHandOver mHandOver;
    int mHeatCount = 1;
    bool mFirstDone = false;
    bool mOpening = false;

    QLabel* Label1;
    QLabel* classHeading_ = nullptr;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command10;
};

} // namespace heats
