#include "platform/ui/kept_in_view.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace ui {

namespace {

constexpr quint32 kAllDesktops = 0xFFFFFFFF;
constexpr quint32 kRemoveState = 0;
constexpr quint32 kAskedByApplication = 1;

xcb_connection_t* xConnection()
{
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

template <class Reply> using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t internAtom(xcb_connection_t* x, const char* name)
{
    const XReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<quint16>(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The window manager's names for what it does to windows (one X connection per program).
struct Atoms {
    xcb_atom_t desktop;
    xcb_atom_t currentDesktop;
    xcb_atom_t state;
    xcb_atom_t shaded;
};

const Atoms& atoms(xcb_connection_t* x)
{
    static const Atoms names{internAtom(x, "_NET_WM_DESKTOP"), internAtom(x, "_NET_CURRENT_DESKTOP"),
                             internAtom(x, "_NET_WM_STATE"), internAtom(x, "_NET_WM_STATE_SHADED")};
    return names;
}

// A property of 32-bit values; empty when the window has none.
std::vector<quint32> property(xcb_connection_t* x, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    const XReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, name, type, 0, 64), nullptr), &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t rootOf(xcb_connection_t* x, xcb_window_t window)
{
    const XReply<xcb_get_geometry_reply_t> reply(xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr), &std::free);
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

// A request to the window manager about `window`, as the window-manager conventions ask it.
void askWindowManager(xcb_connection_t* x, xcb_window_t root, xcb_window_t window, xcb_atom_t what,
                      const std::array<quint32, 4>& data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = what;
    std::ranges::copy(data, message.data.data32);
    xcb_send_event(x, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

// True when it was rolled up and is asked to unroll.
bool bringIntoView(xcb_connection_t* x, xcb_window_t window)
{
    const Atoms& names = atoms(x);
    const xcb_window_t root = rootOf(x, window);
    if (root == XCB_WINDOW_NONE)
        return false;
    const std::vector<quint32> onView = property(x, root, names.currentDesktop, XCB_ATOM_CARDINAL);
    const std::vector<quint32> desktop = property(x, window, names.desktop, XCB_ATOM_CARDINAL);
    if (!onView.empty() && !desktop.empty() && desktop[0] != kAllDesktops && desktop[0] != onView[0])
        askWindowManager(x, root, window, names.desktop, {onView[0], kAskedByApplication, 0, 0});
    const std::vector<quint32> states = property(x, window, names.state, XCB_ATOM_ATOM);
    const bool rolledUp = std::ranges::find(states, names.shaded) != states.end();
    if (rolledUp)
        askWindowManager(x, root, window, names.state, {kRemoveState, names.shaded, 0, kAskedByApplication});
    xcb_flush(x);
    return rolledUp;
}

} // namespace

KeptInView::KeptInView(QWidget& window) : window_(window)
{
    if (xConnection() == nullptr)
        return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    installed_ = true;
}

KeptInView::~KeptInView()
{
    if (installed_ && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool KeptInView::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !window_.isVisible() || window_.internalWinId() == 0)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    xcb_connection_t* x = xConnection();
    const Atoms& names = atoms(x);
    const auto window = static_cast<xcb_window_t>(window_.internalWinId());
    const bool ownPlaceChanged = changed->window == window && (changed->atom == names.desktop || changed->atom == names.state);
    if (!ownPlaceChanged && changed->atom != names.currentDesktop)
        return false;
    // Rolling up also lowered it under the windows it stood over.
    if (bringIntoView(x, window))
        window_.raise();
    return false;
}

} // namespace ui
