#pragma once
// The link to the timing console as the online chooser and the online heat screen use it.

#include <QByteArray>

class LineTransport;

namespace live {

// The query the console answers when it is connected and ready.
constexpr char kTimingLinkQuery = '\xC1';

// The console's line.
LineTransport& timingLine();

// Starts, or restarts, the link: the console's line is opened when it is closed, and closed
// and opened again when it failed; an open sound line is kept, with the bytes waiting on
// it. True when the line is then open.
bool SUB_TimingLinkStart();

// The console's answer to the link query: whether anything came back, and the frames that
// came with it (sent before the query was seen: a goal of the heat about to open).
struct LinkAnswer {
    bool answered = false;
    QByteArray frames;
};

// Asks the console on the line; any answer within the line's reply wait counts. Frames
// that came before the answer are taken with it, and the answer is awaited behind them. Where no
// line is joined nothing can answer, so the link is down.
// `held` are the bytes taken off the line before the query and not yet taken by a heat; a frame
// begun at their end (a touch coming in as the heat before closed) goes on in the first bytes
// after the query: those are its rest, never the answer, and come back first in `frames`; the
// answer is no byte of it, whether it comes before, among or after the rest.
LinkAnswer askTimingLink(LineTransport& line, const QByteArray& held = {});

// Decides whether the online heat screen may open: a held pending frame counts the link
// as up and is to be taken first (gPendingFlg and gPendingSel 1); otherwise the link is up
// when the console answers (gPendingFlg), and down when it does not. Returns the frames
// that came with the answer, for the heat to take after `held` (as askTimingLink).
QByteArray SUB_TimingLinkCheck(const QByteArray& held = {});

} // namespace live
