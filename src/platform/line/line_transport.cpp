#include "platform/line/line_transport.h"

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

LineTransport*& installedTransport()
{
    static NullTransport none;
    static LineTransport* transport = &none;
    return transport;
}

} // namespace

LineTransport& currentLineTransport()
{
    return *installedTransport();
}

ScopedLineTransport::ScopedLineTransport(LineTransport& transport)
    : previous_(installedTransport())
{
    installedTransport() = &transport;
}

ScopedLineTransport::~ScopedLineTransport()
{
    installedTransport() = previous_;
}
