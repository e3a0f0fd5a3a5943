#include "platform/ui/print_job.h"

#include "platform/printer/surface.h"
#include "platform/ui/desktop.h"

namespace ui {

bool runPrintJob(const std::function<void()>& print, MsgIcon icon, const QString& title)
{
    try {
        print();
        return true;
    } catch (const printer::PrintJobFailed&) {
        resetPointer();
        msgBox(QStringLiteral("印刷できませんでした。"), MsgButtons::Ok, icon, title);
        return false;
    }
}

} // namespace ui
