#pragma once
// Form11: the online event and heat chooser. It fills the current-event record, checks the
// link to the timing console and opens the online heat screen ("Form27") on the chosen heat,
// feeding it the console's frames; when that screen closes it moves on to the next heat, and
// opens it at once when the screen asked for it. It also keeps the heat board's layout mode.
#include "live/previous_heat.h"
#include "platform/line/line_transport.h"
#include "results/event_chooser.h"

#include <QByteArray>

#include <optional>

class QComboBox;
class QLabel;

namespace live {

class HeatFrameFeed;

class Form11 : public results::EventChooser {
    Q_OBJECT
public:
    explicit Form11(QWidget* parent = nullptr);

    // The online heat screen's caption for the chosen event and heat.
    QString kyogiCaption() const { return mKyogiCaption; }
    // The receiving side while the online heat screen is open, else null.
    HeatFrameFeed* frameFeed() const { return mFeed; }
    QComboBox* layoutModeBox() const { return Combo2; }

    // Combo2's Click: the chosen layout mode is written and kept.
    void layoutModeChosen();

protected:
    void openChosen(From from) override;
    void refillBoxes() override;
    void firstActivation() override;
    bool activated() override;

private:
    void buildLayoutModeBox();
    void selectLayoutMode(short mode);
    void linkDown(From from);

    QString mKyogiCaption;
    QString mPatternCode = QString(6, QLatin1Char(' '));
    bool mCombo2Dropped = false;
    HeatFrameFeed* mFeed = nullptr;
    // Frames read off the line and not yet taken (with the link test's answer, or after the
    // operator declined the rest of a heat): the next heat opened takes them first.
    QByteArray mHeldFrames;
    // The heat whose screen closed last, for the touches of it the next heat may find.
    std::optional<PreviousHeat> mPrevious;
    QLabel* Label6;
    QComboBox* Combo2;
    // The console's port is held from the first link test until the chooser closes, so
    // the touches sent between two heats wait on the line.
    LinesHeld mLines{LineDevice::Console};
};

} // namespace live
