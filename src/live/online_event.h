#pragma once
// The current event of the online chooser: filled from the programme row before the
// online heat screen opens, and moved on to the next heat after it closes.

#include "results/event_choice.h"

#include <QString>

namespace live {

enum class OnlineEventSet {
    Ready,
    TouchPadRefused,   // no lap length for the meet's touch-pad setting (message shown)
    RecordNamesLocked, // the record names are being edited elsewhere (message shown)
    RecordNamesFailed, // the record names could not be read (no message)
};

// Fills swgene::gKyogiInfo for the event and heat text and loads the record names of the
// event's class; `caption` receives the online heat screen's caption. A touch-pad
// setting outside 1 to 4 gives no lap length: the event is refused before anything changes.
OnlineEventSet SUB_KyogiInfoSet(const results::ProgrammeEvent& event, const QString& heatText,
                                QString& caption);

// Moves swgene::gKyogiInfo to the next heat, or to heat 1 of the next event number after the
// last heat (or from a heat below 1).
void SUB_NextKumiSet();

} // namespace live
