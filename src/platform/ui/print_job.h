#pragma once
// A print started from a screen: a print job that the printer refuses (no printer set up,
// the spooler or the file refusing it) shows "印刷できませんでした。" instead of ending the
// program; nothing is printed and the screen stays as it was. (A print inside a database
// procedure that is not wrapped here shows the printer error's text through its handler.)

#include "platform/ui/message_box.h"

#include <QString>

#include <functional>

namespace ui {

// Whether the refusal names what kept the job from printing, on a line of its own.
enum class PrintFailureText { Plain, WithReason };

// Runs print; false, with the failure shown under title (the program's when empty), when
// its job failed.
bool runPrintJob(const std::function<void()>& print, MsgIcon icon = MsgIcon::Critical, const QString& title = {},
                 PrintFailureText text = PrintFailureText::Plain);

} // namespace ui
