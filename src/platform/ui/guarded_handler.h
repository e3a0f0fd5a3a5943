#pragma once
// The one door through which Qt's own code hands control to a handler of the program: a
// button's click and every other signal's connection, a timer, a queued call, a key of a
// screen's table. An engine error (dao::DaoError) leaving the handler is said there, in a box
// titled with the handler's window as the procedures say an error they do not classify, and
// ends that handler only. Nothing may cross Qt's frames: they are built without unwinding
// of their own, so their cleanups would be skipped, and the program would leave its loop.
//
// Every connection, timer and queued call of the programs is made through this file; a test
// reads the sources for any made past it.

#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace ui {

namespace detail {

// Runs call(handler); false when an engine error ended it (said over the context's window).
bool runGuarded(const QObject* context, void (*call)(void*), void* handler);

// A member function called on its object, as a functor (a slot given as &Class::member).
template <typename Object, typename Method>
struct MemberCall {
    Object* object;
    Method method;
    template <typename... Args>
        requires std::invocable<Method, Object*, Args...>
    void operator()(Args&&... args) const
    {
        std::invoke(method, object, std::forward<Args>(args)...);
    }
};

} // namespace detail

// Runs the handler; false when an engine error ended it, said over the context's window
// (the program's title when it has none).
template <typename Handler>
bool runGuarded(const QObject* context, Handler&& handler)
{
    using Stored = std::remove_reference_t<Handler>;
    return detail::runGuarded(
        context, [](void* held) { std::invoke(*static_cast<Stored*>(held)); },
        const_cast<void*>(static_cast<const void*>(std::addressof(handler))));
}

// A handler as Qt calls it, with the arguments it takes of the signal's (Qt counts them by
// trying the call), run guarded.
template <typename Handler>
class Guarded {
public:
    Guarded(const QObject* context, Handler handler) : context_(context), handler_(std::move(handler)) {}

    template <typename... Args>
        requires std::invocable<Handler&, Args...>
    void operator()(Args&&... args)
    {
        runGuarded(context_, [&] { std::invoke(handler_, std::forward<Args>(args)...); });
    }

private:
    const QObject* context_; // the connection ends with it, so it lives while the handler runs
    Handler handler_;
};

template <typename Context, typename Handler>
auto guarded(Context* context, Handler handler)
{
    if constexpr (std::is_member_function_pointer_v<Handler>)
        return Guarded<detail::MemberCall<Context, Handler>>(context, {context, handler});
    else
        return Guarded<Handler>(context, std::move(handler));
}

// QObject::connect with the handler guarded: a functor, or a member function of the context.
template <typename Sender, typename Signal, typename Context, typename Handler>
    requires std::derived_from<Context, QObject>
QMetaObject::Connection connect(const Sender* sender, Signal signal, Context* context, Handler handler,
                                Qt::ConnectionType type = Qt::AutoConnection)
{
    return QObject::connect(sender, signal, context, guarded(context, std::move(handler)), type);
}

// As above, the sender the connection's context (Qt's own three-argument form).
template <typename Sender, typename Signal, typename Handler>
    requires(!std::is_pointer_v<Handler>)
QMetaObject::Connection connect(const Sender* sender, Signal signal, Handler handler)
{
    return QObject::connect(sender, signal, sender, guarded(sender, std::move(handler)));
}

// QTimer::singleShot with the handler guarded.
template <typename Context, typename Handler>
    requires std::derived_from<Context, QObject>
void singleShot(int msec, Context* context, Handler handler)
{
    QTimer::singleShot(msec, context, guarded(context, std::move(handler)));
}

template <typename Handler>
    requires(!std::is_pointer_v<Handler>)
void singleShot(int msec, Handler handler)
{
    QTimer::singleShot(msec, guarded(static_cast<QObject*>(nullptr), std::move(handler)));
}

// The handler run from the event loop once the events waiting now have been delivered, while
// the context lives (QMetaObject::invokeMethod, queued).
template <typename Context, typename Handler>
    requires std::derived_from<Context, QObject>
void runQueued(Context* context, Handler handler)
{
    QMetaObject::invokeMethod(context, guarded(context, std::move(handler)), Qt::QueuedConnection);
}

// Tests hear of an engine error that reached the application object past every handler of
// this file (an event handler of the program let it out): it crossed Qt's frames. It is said
// all the same.
void watchEngineErrorsPastTheHandlers(std::function<void(const QString& text)> watcher);
void noteEngineErrorPastTheHandlers(const QString& text);

} // namespace ui
