#pragma once
// A line on one of the computer's serial ports (Qt's serial-port module). The port is
// opened exclusively, with the lock the module keeps, so two programs never hold it at
// once. The UI thread waits on it only as long as a caller asks: receive(0) never waits.

#include "platform/line/line_settings.h"
#include "platform/line/line_transport.h"

#include <QSerialPort>

#include <functional>
#include <optional>

// Where and how a line is opened.
struct SerialLine {
    QString device;
    LineSettings settings;
    int replyWaitMs = kDefaultReplyWaitMs;
};

class SerialTransport final : public LineTransport {
public:
    // `describe` names the line at every open (settings read then hold until it is closed);
    // nothing means the line is not to be opened, its reason already told.
    using Describe = std::function<std::optional<SerialLine>()>;
    explicit SerialTransport(Describe describe);

    bool open() override;
    void close() override;
    bool isOpen() const override { return port_.isOpen(); }
    void send(const QByteArray& bytes) override;
    QByteArray receive(int timeoutMs) override;
    void discardInput() override;
    bool heldElsewhere() const override { return heldElsewhere_; }
    bool broken() const override { return broken_; }
    int replyWaitMs() const override { return replyWaitMs_; }

private:
    bool applySettings(const LineSettings& settings);

    Describe describe_;
    QSerialPort port_;
    bool heldElsewhere_ = false;
    bool broken_ = false;
    int replyWaitMs_ = kDefaultReplyWaitMs;
};
