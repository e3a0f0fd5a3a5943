/*
 * Keeps one current transport per device in a static table, which callers reach through
 * currentLineTransport. ScopedLineTransport swaps entries and puts them back, while LinesHeld
 * closes whatever transport is current when it is destroyed. The table holds bare pointers, so an
 * installed transport must outlive its scope.
 */
#include "platform/line/line_transport.h"

#include <QDeadlineTimer>

#include <array>

bool NullTransport::open()
{
    open_ = true;
    return true;
}

void NullTransport::close()
{
    open_ = false;
}

namespace {

LineTransport*& installedTransport(LineDevice device)
{
    static NullTransport none;
    // Needs one entry per device, in enum order, since the device's value is the index; an entry
    // left out would be a null pointer.
    static std::array<LineTransport*, std::size(kLineDevices)> transports{&none, &none, &none};
    return transports[static_cast<size_t>(device)];
}

} // namespace

LineTransport& currentLineTransport(LineDevice device)
{
    return *installedTransport(device);
}

bool openLine(LineTransport& line)
{
    if (line.isOpen() && !line.broken())
        return true;
    // A broken line may still report itself open, so it is closed before the new attempt.
    line.close();
    return line.open();
}

QByteArray receiveWithin(LineTransport& line, const std::function<bool(const QByteArray& taken)>& done)
{
    const QDeadlineTimer deadline(line.replyWaitMs());
    QByteArray taken;
    for (;;) { // one look at least: a wait of 0 takes what has arrived
        // Each receive gets only what is left of the wait: with 1000 ms in all and a first part
        // after 300, the next may take 700.
        const QByteArray part = line.receive(static_cast<int>(deadline.remainingTime()));
        taken += part;
        if (part.isEmpty() || done(taken) || deadline.hasExpired())
            return taken;
    }
}

ScopedLineTransport::ScopedLineTransport(LineTransport& transport)
{
    for (const LineDevice device : kLineDevices)
        install(device, transport);
}

ScopedLineTransport::ScopedLineTransport(LineDevice device, LineTransport& transport)
{
    install(device, transport);
}

void ScopedLineTransport::install(LineDevice device, LineTransport& transport)
{
    previous_[count_++] = {device, installedTransport(device)};
    installedTransport(device) = &transport;
}

ScopedLineTransport::~ScopedLineTransport()
{
    // Undone last first; scopes on the same device must likewise end in reverse order, or an older
    // transport is put back too late.
    while (count_ > 0) {
        const Previous& p = previous_[--count_];
        installedTransport(p.device) = p.transport;
    }
}

LinesHeld::LinesHeld(std::initializer_list<LineDevice> devices)
{
    for (const LineDevice device : devices)
        devices_[count_++] = device;
}

LinesHeld::~LinesHeld()
{
    for (int i = 0; i < count_; ++i)
        currentLineTransport(devices_[i]).close();
}
