#pragma once
// Form71: the event and heat chooser of manual result entry. The operator types or picks an
// event and, for an event swum in heats, the heat; the chooser fills the current-event record
// and opens the entry screen ("Form28") for it, and is back for the next heat when that closes.
#include "platform/dao/recordset.h"
#include "platform/ui/screen.h"
#include "results/event_choice.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace results {

class Form71 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form71(QWidget* parent = nullptr);

    // False when the programme could not be opened (the message was shown).
    bool loadedOk() const { return mRsProgram.isOpen(); }
    // The first activation's work and the refill of the boxes; false when the chooser
    // refused to go on (no classes registered) and closed.
    bool activate();

    void eventEntered(); // Enter or Right in the event box
    void heatEntered();  // Enter in the heat box
    void heatLeft();     // Left in the heat box
    void eventPicked(int index);
    void run(); // Command5, F5

    // The caption of the entry screen for the chosen event and heat.
    QString entryCaption() const { return mEntryCaption; }

    QLineEdit* eventBox() const { return Text1; }
    QLineEdit* heatBox() const { return Text2; }
    QComboBox* eventList() const { return Combo1; }

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool previewKey(QKeyEvent& event, QWidget* target) override;
    // The hint line of the focused box, and the event box's select-all and right-alignment.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Lookup { NotRegistered = 0, SeveralHeats = 1, OneHeat = 2 };
    Lookup FNC_KyogiCheck();
    std::optional<ProgrammeEvent> findEvent(int number);
    void showHeatBox(bool shown);
    void refuse(const QString& message);
    void openEntryScreen();
    bool loadClassRanges();

    dao::Recordset mRsProgram;
    int mKyogiNo = 0;
    int mKumiCount = 0;
    QString mEntryCaption;
    QString mLastKyogiText, mLastKumiText;
    bool mInitDone = false;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label4;
    QLabel* classHeading_ = nullptr;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QComboBox* Combo1;
    QPushButton* Command5;
    QPushButton* Command10;
};

} // namespace results
