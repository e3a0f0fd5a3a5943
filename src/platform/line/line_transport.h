#pragma once
// The serial line to the timing console, scoreboards and LED boards, behind one interface.
// The system uses whichever transport is current: the null transport unless a caller
// (a test, or a future real port) installs another with ScopedLineTransport.

#include <QByteArray>

class LineTransport {
public:
    virtual ~LineTransport() = default;
    // Opens (or reopens) the line; false when it cannot be opened.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Puts the bytes on the line.
    virtual void send(const QByteArray& bytes) = 0;
    // The bytes that arrived within timeoutMs, as they came; empty when nothing came.
    virtual QByteArray receive(int timeoutMs) = 0;
    // True for the transport that stands where no line is joined: nothing sent goes
    // anywhere and nothing is ever received.
    virtual bool isNull() const { return false; }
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

// The transport in use.
LineTransport& currentLineTransport();

// Installs a transport while alive and puts the previous one back afterwards.
class ScopedLineTransport {
public:
    explicit ScopedLineTransport(LineTransport& transport);
    ~ScopedLineTransport();
    ScopedLineTransport(const ScopedLineTransport&) = delete;
    ScopedLineTransport& operator=(const ScopedLineTransport&) = delete;

private:
    LineTransport* previous_;
};
