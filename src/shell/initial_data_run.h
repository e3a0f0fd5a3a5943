#pragma once
// The run of initial data creation on the open meet: close it, reopen it exclusively, apply
// the plan and the starting rows in one transaction, and reopen it shared on every way out.

#include "shell/initial_data_plan.h"

#include <QString>

#include <functional>

namespace shell {

// Writes the starting rows of the meet settings, lane boxes, record names (when asked) and
// point options into the open meet; false when one of them failed (it has said why).
using InitialRowWriter = std::function<bool(bool classDivision, const QString& meetName,
                                            RecordNames recordNames)>;
void setInitialRowWriter(InitialRowWriter writer);

// True when the meet was initialised; otherwise the reason has been shown under `title`
// and nothing of the run remains. `meetName` is the name the meet had before the run.
bool runInitialData(const InitialDataChoice& choice, const QString& meetName, const QString& title);

} // namespace shell
