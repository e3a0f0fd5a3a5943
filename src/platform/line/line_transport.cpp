#include "platform/line/line_transport.h"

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
    line.close();
    return line.open();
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
