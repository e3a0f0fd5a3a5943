#pragma once
// Opening a heat for entry under the database error convention of the entry screen: an
// error shows its message under the screen's caption, naming the table being read when
// another user holds it.
#include "results/heat_load.h"

#include <functional>

namespace results {

// The design caption of the entry screen, the title of its load messages.
inline const QString kEntryScreenTitle = QStringLiteral("記録手動入力 （ KDW版 ）");

// Loads the heat into session with its baseline; false (after the message) when
// the load failed, the model then holding what was loaded before the failure.
bool openHeatForEntry(HeatSession& session, const std::shared_ptr<dao::Database>& db, const HeatEvent& ev);

// Runs a heat load under that convention with the messages under `title`; false after the message.
bool runHeatLoad(const QString& title, const std::function<void()>& load);

} // namespace results
