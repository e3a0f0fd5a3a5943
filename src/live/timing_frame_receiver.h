#pragma once
// Cuts the byte stream of the timing console into frames: STX followed by 14 characters.
// Each byte becomes one character of the same code (the console sends plain ASCII; a
// stray high byte is never decoded as code page 932, so it cannot swallow its neighbour).
// A complete frame is handed on as a 15-character text with STX first; whatever cannot be
// a frame is dropped and counted, and never reaches the callback.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <functional>

class LineTransport;

// Verdict on one complete 15-character frame.
enum class FrameVerdict { Reset, Data, Garbled };
FrameVerdict classifyTimingFrame(const QString& frame);

// The frames among bytes taken off the line for another purpose (the answer to the link
// query): every whole frame that is not garbled, then a frame begun at the end, as bytes.
// `begun` is a frame begun before those bytes (taken off the line earlier): the bytes go on it
// until it is whole or another frame begins, and are its rest, kept whatever the frame turns out
// to be (its reader counts it when garbled or cut); `begun` itself is not repeated. A control
// character among them is no frame's byte (the console's answer): it is passed over, and the
// frame goes on after it.
QByteArray timingFramesIn(const QByteArray& bytes, const QByteArray& begun = {});

class TimingFrameReceiver {
public:
    static constexpr char kStx = '\x02';
    static constexpr int kFrameLength = 15;

    explicit TimingFrameReceiver(std::function<void(const QString&)> onFrame);

    // Takes the bytes as they came off the line, in any pieces.
    void feed(const QByteArray& bytes);
    // Nothing came within the wait: a frame begun is cut short.
    void timedOut();
    // One look at the line, without waiting: what has come is fed; a frame begun is cut
    // short once the line has been quiet for quietMs since the last byte.
    void pump(LineTransport& line, int quietMs);

    // Runs of noise, cut frames and garbled frames dropped so far.
    int discardCount() const { return discards_; }
    // The bytes of a frame begun and not yet whole.
    QByteArray frameBegun() const { return pending_.toLatin1(); }

private:
    void takeByte(char byte);
    void finishFrame();
    void discard() { ++discards_; }

    std::function<void(const QString&)> onFrame_;
    QString pending_;
    bool inNoise_ = false;
    int discards_ = 0;
    QElapsedTimer sinceArrival_;
};
