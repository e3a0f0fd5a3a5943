#include "platform/ui/guarded_handler.h"

#include "platform/dao/dao_error.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "platform/ui/operator_input.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace ui {
namespace {

std::function<void(const QString&)>& pastTheHandlers()
{
    static std::function<void(const QString&)> watcher;
    return watcher;
}

} // namespace

namespace detail {

bool runGuarded(const QObject* context, void (*call)(void*), void* handler)
{
    const QPointer<QObject> kept(const_cast<QObject*>(context));
    try {
        call(handler);
        return true;
    } catch (const dao::DaoError& error) {
        // A read outside the procedures, on a recordset whose meet another screen's run has
        // closed and opened again (the transfers, the imports). The pointer goes back to the
        // arrow as a procedure's handler sets it.
        setHourglass(false);
        const QWidget* window = kept.isNull() ? nullptr : windowOf(kept.data());
        msgBox(dao::messageText(error), MsgButtons::Ok, MsgIcon::Critical,
               window != nullptr ? window->windowTitle() : QApplication::applicationDisplayName());
        return false;
    }
}

} // namespace detail

void watchEngineErrorsPastTheHandlers(std::function<void(const QString& text)> watcher)
{
    pastTheHandlers() = std::move(watcher);
}

void noteEngineErrorPastTheHandlers(const QString& text)
{
    if (pastTheHandlers())
        pastTheHandlers()(text);
}

} // namespace ui
