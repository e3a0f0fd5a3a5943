#pragma once
// Form71: the event and heat chooser of manual result entry. It fills the current-event
// record and opens the entry screen ("Form28") for the chosen heat.
#include "results/event_chooser.h"

namespace results {

class Form71 : public EventChooser {
    Q_OBJECT
public:
    explicit Form71(QWidget* parent = nullptr);

    // The caption of the entry screen for the chosen event and heat.
    QString entryCaption() const { return mEntryCaption; }

protected:
    void openChosen(From from) override;
    void refillBoxes() override;

private:
    QString mEntryCaption;
    QString mLastKyogiText, mLastKumiText;
};

} // namespace results
