#pragma once
// The serial lines to the timing console, the scoreboard and the LED board, each behind one
// interface. The system uses whichever transport is current for a device: the null
// transport unless a caller (the program at start-up, or a test) installs another with
// ScopedLineTransport.

#include <QByteArray>

#include <functional>
#include <initializer_list>
#include <iterator>

// How long a reply is awaited where the line's settings say nothing else.
inline constexpr int kDefaultReplyWaitMs = 1000;

class LineTransport {
public:
    virtual ~LineTransport() = default;
    // Opens the line; false when it cannot be opened.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Puts the bytes on the line.
    virtual void send(const QByteArray& bytes) = 0;
    // The bytes that arrived within timeoutMs, as they came; empty when nothing came. A
    // timeout of 0 takes what has arrived without waiting.
    virtual QByteArray receive(int timeoutMs) = 0;
    // Drops what has arrived and was not read (a reply too late for the request before).
    virtual void discardInput() {}
    // True for the transport that stands where no line is joined: nothing sent goes
    // anywhere and nothing is ever received.
    virtual bool isNull() const { return false; }
    // The last open failed because another program holds the port.
    virtual bool heldElsewhere() const { return false; }
    // The open line failed since it was opened (a read or write error, a device gone).
    virtual bool broken() const { return false; }
    // How long a reply of the device on this line is awaited, in milliseconds.
    virtual int replyWaitMs() const { return kDefaultReplyWaitMs; }
};

// No line: opens, drops every byte sent, receives nothing and returns at once.
class NullTransport final : public LineTransport {
public:
    bool open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    void send(const QByteArray&) override {}
    QByteArray receive(int) override { return {}; }
    bool isNull() const override { return true; }

private:
    bool open_ = false;
};

// The devices of the lines; each hangs on a line of its own.
enum class LineDevice { Console, Scoreboard, LedBoard };
inline constexpr LineDevice kLineDevices[] = {LineDevice::Console, LineDevice::Scoreboard,
                                              LineDevice::LedBoard};

// The transport in use for the device.
LineTransport& currentLineTransport(LineDevice device);

// Opens the line unless it is open and sound: a broken line is closed and opened again.
// True when the line is then open.
bool openLine(LineTransport& line);

// Takes bytes off the line until `done` holds for all taken so far, the line stays quiet for
// the line's reply wait, or the reply wait has passed since the call: a device that keeps
// sending never holds the caller longer than that.
QByteArray receiveWithin(LineTransport& line, const std::function<bool(const QByteArray& taken)>& done);

// Installs a transport while alive and puts the previous one back afterwards: for one
// device, or for every device.
class ScopedLineTransport {
public:
    explicit ScopedLineTransport(LineTransport& transport);
    ScopedLineTransport(LineDevice device, LineTransport& transport);
    ~ScopedLineTransport();
    ScopedLineTransport(const ScopedLineTransport&) = delete;
    ScopedLineTransport& operator=(const ScopedLineTransport&) = delete;

private:
    void install(LineDevice device, LineTransport& transport);

    struct Previous {
        LineDevice device;
        LineTransport* transport;
    };
    Previous previous_[std::size(kLineDevices)];
    int count_ = 0;
};

// Held by a screen for the devices whose lines it may open: when the screen goes, those
// lines are closed, so a port is held only while a screen that needs it is open.
class LinesHeld {
public:
    LinesHeld(std::initializer_list<LineDevice> devices);
    ~LinesHeld();
    LinesHeld(const LinesHeld&) = delete;
    LinesHeld& operator=(const LinesHeld&) = delete;

private:
    LineDevice devices_[std::size(kLineDevices)];
    int count_ = 0;
};
