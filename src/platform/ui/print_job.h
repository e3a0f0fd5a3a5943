#pragma once
// A print started from a screen outside any database procedure: a print job that the
// printer refuses (no printer set up, the spooler or the file refusing it) shows the
// program's words for it instead of ending the program; nothing is printed and the screen
// stays as it was. Prints inside a database procedure reach the same words through its
// handler.

#include "platform/ui/message_box.h"

#include <QString>

#include <functional>

namespace ui {

// Runs print; false, with the failure shown under title (the program's when empty), when
// its job failed.
bool runPrintJob(const std::function<void()>& print, MsgIcon icon = MsgIcon::Critical, const QString& title = {});

} // namespace ui
