#include "live/timing_frame_receiver.h"

#include "platform/line/line_transport.h"

#include <utility>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The 8-character time text "##:##.##"; leading minute and second digits may be blank, and
// so may the hundredth of a console timing to 1/10 s.
bool isTimeText(QStringView t)
{
    const auto digitOrBlank = [](QChar c) { return isDigit(c) || c == u' '; };
    return t.size() == 8 && digitOrBlank(t[0]) && digitOrBlank(t[1])
        && (t[2] == u':' || t[2] == u' ') && digitOrBlank(t[3]) && isDigit(t[4])
        && t[5] == u'.' && isDigit(t[6]) && digitOrBlank(t[7]);
}

// The console's frames are printable text after STX; a control character is a signal of the line.
bool isControl(char byte)
{
    const auto code = static_cast<unsigned char>(byte);
    return code < 0x20 || code == 0x7f;
}

} // namespace

FrameVerdict classifyTimingFrame(const QString& frame)
{
    // Positions below count from 1 with STX at 1, as the console's frame is described.
    if (frame.size() != TimingFrameReceiver::kFrameLength)
        return FrameVerdict::Garbled;
    if (frame[2] == u'R') // a reset carries no lane, kind or time
        return FrameVerdict::Reset;
    const QChar kind = frame[14];
    if (!isDigit(frame[3]) || (kind != u'L' && kind != u'G')
        || !isTimeText(QStringView(frame).mid(6, 8)))
        return FrameVerdict::Garbled;
    return FrameVerdict::Data;
}

QByteArray timingFramesIn(const QByteArray& bytes, const QByteArray& begun)
{
    QByteArray frames;
    bool onBegun = !begun.isEmpty();
    TimingFrameReceiver receiver([&](const QString& frame) {
        if (!onBegun) // the rest of the frame begun is kept byte by byte below
            frames += frame.toLatin1();
    });
    receiver.feed(begun);
    for (const char byte : bytes) {
        if (onBegun && isControl(byte)) {
            if (byte != TimingFrameReceiver::kStx)
                continue;
            onBegun = false; // a new frame cuts the one begun short
        }
        if (onBegun)
            frames += byte;
        receiver.feed(QByteArray(1, byte));
        if (onBegun && receiver.frameBegun().isEmpty())
            onBegun = false; // whole, good or garbled
    }
    return onBegun ? frames : frames + receiver.frameBegun();
}

TimingFrameReceiver::TimingFrameReceiver(std::function<void(const QString&)> onFrame)
    : onFrame_(std::move(onFrame))
{
}

void TimingFrameReceiver::feed(const QByteArray& bytes)
{
    sinceArrival_.start();
    for (const char byte : bytes)
        takeByte(byte);
}

void TimingFrameReceiver::takeByte(char byte)
{
    if (byte == kStx) {
        if (!pending_.isEmpty())
            discard(); // a new frame began before this one was whole
        pending_ = QString(QChar(u'\x02'));
        inNoise_ = false;
        return;
    }
    if (pending_.isEmpty()) {
        if (!inNoise_)
            discard(); // one count for each run of bytes outside a frame
        inNoise_ = true;
        return;
    }
    pending_.append(QChar(char16_t(static_cast<unsigned char>(byte))));
    if (pending_.size() == kFrameLength)
        finishFrame();
}

void TimingFrameReceiver::finishFrame()
{
    const QString frame = std::exchange(pending_, QString());
    if (classifyTimingFrame(frame) == FrameVerdict::Garbled)
        discard();
    else
        onFrame_(frame);
}

void TimingFrameReceiver::timedOut()
{
    if (!pending_.isEmpty())
        discard();
    pending_.clear();
    inNoise_ = false;
}

void TimingFrameReceiver::pump(LineTransport& line, int quietMs)
{
    const QByteArray bytes = line.receive(0);
    if (!bytes.isEmpty())
        feed(bytes);
    else if (!pending_.isEmpty() && sinceArrival_.elapsed() >= quietMs)
        timedOut();
}
