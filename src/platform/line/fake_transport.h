#pragma once
// A line for tests: records every byte sent and replays scripted arrivals, one per
// receive call. An empty arrival stands for a receive that timed out.

#include "platform/line/line_transport.h"

#include <QByteArray>
#include <QList>

class FakeTransport final : public LineTransport {
public:
    bool open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    void send(const QByteArray& bytes) override;
    QByteArray receive(int timeoutMs) override;

    // Queues what the next receive calls return, in order.
    void script(const QByteArray& arrival) { arrivals_.append(arrival); }
    // Makes open() fail from now on.
    void refuseOpen() { refuseOpen_ = true; }

    const QByteArray& sent() const { return sent_; }
    // The bytes of each send call, apart.
    const QList<QByteArray>& sends() const { return sends_; }
    int openCount() const { return openCount_; }
    // The timeout of every receive call, in order.
    const QList<int>& receiveTimeouts() const { return timeouts_; }
    bool scriptDone() const { return arrivals_.isEmpty(); }

private:
    bool open_ = false;
    bool refuseOpen_ = false;
    int openCount_ = 0;
    QByteArray sent_;
    QList<QByteArray> sends_;
    QList<QByteArray> arrivals_;
    QList<int> timeouts_;
};
