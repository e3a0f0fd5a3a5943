#pragma once
// What the manual point entry reads: its event list, the targets of one event with their
// subtotals and totals, and the row of a target added by its code.

#include "points/manual_rows.h"

#include <QString>

#include <optional>
#include <vector>

namespace points {

QString manualTitle();

// One entry of the event list: its text and the event it stands for.
struct ManualEventEntry {
    QString text;
    ManualEvent event;
};

// Every event of the programme in number order; nothing after a reported read failure.
std::optional<std::vector<ManualEventEntry>> manualEventList(const ManualSettings& settings);

// The rows of an event's targets, highest subtotal first, one row per target; nothing when
// the event is not listed (a swim-off, a relay under search codes, more than
// kManualMaxRows targets, a reported read failure).
std::optional<std::vector<QString>> SUB_TaishoListSet(const ManualEvent& event, const ManualSettings& settings);

// The row of the target whose code was typed; nothing when the code is refused or its
// data could not be read (reported).
std::optional<QString> FNC_TaishoRowAdd(const QString& typed, const ManualEvent& event, const ManualSettings& settings);

} // namespace points
