/*
 * Opening succeeds unless refused and clears a break either way; receive notes its timeout and
 * hands out the oldest arrival, or nothing at once.
 */
#include "platform/line/fake_transport.h"

bool FakeTransport::open()
{
    ++openCount_;
    open_ = !refuseOpen_;
    broken_ = false;
    return open_;
}

void FakeTransport::close()
{
    open_ = false;
}

void FakeTransport::send(const QByteArray& bytes)
{
    sent_.append(bytes);
    sends_.append(bytes);
}

QByteArray FakeTransport::receive(int timeoutMs)
{
    timeouts_.append(timeoutMs);
    return arrivals_.isEmpty() ? QByteArray() : arrivals_.takeFirst();
}
