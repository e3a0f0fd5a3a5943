#pragma once
// The event and heat chooser shared by manual result entry and online timing. The operator
// types or picks an event and, for an event swum in heats, the heat; once both are checked
// the screen built on it opens whatever it chooses for, and is back for the next heat when
// that closes.
#include "platform/dao/recordset.h"
#include "platform/ui/screen.h"
#include "results/event_choice.h"

#include <QRect>

#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace results {

class EventChooser : public ui::Screen {
    Q_OBJECT
public:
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

    QLineEdit* eventBox() const { return Text1; }
    QLineEdit* heatBox() const { return Text2; }
    QComboBox* eventList() const { return Combo1; }

protected:
    EventChooser(const QString& caption, int heightTwips, QWidget* parent);

    // Unread: the programme could not be read (the message was shown).
    enum Lookup { NotRegistered = 0, SeveralHeats = 1, OneHeat = 2, Unread = 3 };
    enum class From { EventBox, HeatBox };

    // The event and heat in the boxes passed every check: open what the chooser is for.
    virtual void openChosen(From from) = 0;
    // Puts the event and heat to go on with into the boxes as the chooser becomes active.
    virtual void refillBoxes() = 0;
    // Runs at the first activation before the event list is filled.
    virtual void firstActivation() {}
    // The end of every activation, the boxes checked; false when the chooser closed.
    virtual bool activated() { return true; }

    void bindKeys(ui::KeyCommands& keys) override;
    bool previewKey(QKeyEvent& event, QWidget* target) override;
    // The hint line of the focused box, and the event box's select-all and right-alignment.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Both look the event up in its row as stored now: another terminal may have added or
    // removed heats or events since the list was filled.
    Lookup FNC_KyogiCheck();
    // None also when the row could not be read (the message was shown).
    std::optional<ProgrammeEvent> findEvent(int number);
    // Empty when the programme holds no event.
    bool programmeEmpty() const;
    void showHeatBox(bool shown);
    void refuse(const QString& message);

    // The places of another layout for the event box, the heat box (each with its caption)
    // and the event list; the list's column headings stand over its columns at headingsTop,
    // and a heading over a column the list does not reach is left out.
    struct ChoiceRow {
        QRect eventCaption, eventBox, heatCaption, heatBox, list;
        int headingsTop = 0;
    };
    void placeChoiceRow(const ChoiceRow& places);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label4;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QComboBox* Combo1;
    QPushButton* Command5;
    QPushButton* Command10;

private:
    struct StoredEvent {
        bool read = false;
        std::optional<ProgrammeEvent> event;
    };
    StoredEvent readEvent(int number);
    bool loadClassRanges();

    QLabel* eventCaption_;
    std::vector<std::pair<QLabel*, int>> headings_; // and their offsets from the list's left
    QString mCaption;
    dao::Recordset mRsProgram; // the programme as the chooser opened on, for the event list
    int mKyogiNo = 0;
    int mKumiCount = 0;
    bool mInitDone = false;
    QLabel* classHeading_ = nullptr;
};

} // namespace results
