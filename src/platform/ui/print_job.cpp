/*
 * Runs a print callback and turns a refused job into a message box and a false result.
 */
#include "platform/ui/print_job.h"

#include "platform/printer/surface.h"
#include "platform/ui/desktop.h"

namespace ui {

bool runPrintJob(const std::function<void()>& print, MsgIcon icon, const QString& title, PrintFailureText text)
{
    try {
        // Other exceptions than PrintJobFailed pass through to the caller.
        print();
        return true;
    } catch (const printer::PrintJobFailed& failure) {
        resetPointer();
        QString message = QStringLiteral("印刷できませんでした。");
        // An empty reason adds no line, even when the caller asked for it.
        if (text == PrintFailureText::WithReason && !failure.reason().isEmpty())
            message += QStringLiteral("\r\n") + failure.reason();
        msgBox(message, MsgButtons::Ok, icon, title);
        return false;
    }
}

} // namespace ui
