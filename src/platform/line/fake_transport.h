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
    bool heldElsewhere() const override { return refuseOpen_ && heldElsewhere_; }
    bool broken() const override { return broken_; }
    int replyWaitMs() const override { return replyWaitMs_; }

    // Queues what the next receive calls return, in order.
    void script(const QByteArray& arrival) { arrivals_.append(arrival); }
    // Makes open() fail from now on; heldElsewhere says the port is another program's.
    void refuseOpen(bool heldElsewhere = false)
    {
        refuseOpen_ = true;
        heldElsewhere_ = heldElsewhere;
    }
    // The open line fails (as a device unplugged); the next open clears it.
    void breakLine() { broken_ = true; }
    void setReplyWait(int ms) { replyWaitMs_ = ms; }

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
    bool heldElsewhere_ = false;
    bool broken_ = false;
    int replyWaitMs_ = kDefaultReplyWaitMs;
    int openCount_ = 0;
    QByteArray sent_;
    QList<QByteArray> sends_;
    QList<QByteArray> arrivals_;
    QList<int> timeouts_;
};
