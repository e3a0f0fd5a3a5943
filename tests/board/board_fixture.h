#pragma once
// The event board's test state: the scoreboard in use, a small layout on screen 0, the
// current event 5 (men's 100 m freestyle), a clock the waits step through, and a board
// that takes every output and records it with the time it came.
#include "board/event_board_output.h"
#include "common/swgene.h"
#include "common/wait.h"

#include <functional>
#include <vector>

namespace boardtest {

// Seconds of the clock; each idle pass advances it by a quarter second and runs onIdle.
class SteppingClock final : public WaitClock {
public:
    double timeOfDay() override { return now; }
    void idle(bool) override
    {
        now += 0.25;
        if (onIdle)
            onIdle(now);
    }
    double now = 0;
    std::function<void(double)> onIdle;
};

struct Sent {
    double at;
    QByteArray output;
};

// Layout of screen 0: row 1 the event number (column 1, 3 wide) and distance (column 5,
// 5 wide); row 1 + i for line i: place (column 1, 3), name (column 4, 8), time (column 13, 8).
class BoardFixture {
public:
    BoardFixture();
    ~BoardFixture();

    board::BoardLink link();
    board::PageLine line(const char* goal, int status = 0, const char* mark = "  ") const;

    SteppingClock clock;
    ScopedWaitClock scopedClock{clock};
    std::vector<Sent> sent;
    board::FieldTable fields;
    std::array<QString, 21> noRecords;
};



namespace detail {

inline void place(int field, int column, int row, int width)
{
    swgene::gDenFlg[0][static_cast<size_t>(field)] = 0;
    swgene::gDenPos[0][static_cast<size_t>(field)] = QStringLiteral("%1%2").arg(column, 2, 10, QLatin1Char('0')).arg(row, 2, 10, QLatin1Char('0'));
    swgene::gDenWidth[0][static_cast<size_t>(field)] = static_cast<short>(width);
}

inline void resetState()
{
    for (auto& f : swgene::gDenFlg)
        f.fill(1);
    for (auto& p : swgene::gDenPos)
        p.fill(QString());
    for (auto& w : swgene::gDenWidth)
        w.fill(0);
    swgene::gKyogiInfo.fill(QString());
    swgene::gSysd.fill(QVariant());
    swgene::gKirokuMeisho.fill(QString());
    swgene::gDenkoUse = false;
    swgene::gDelimiter.clear();
    swgene::gKokutaiFlg = 0;
}

} // namespace detail

inline BoardFixture::BoardFixture()
{
    detail::resetState();
    swgene::gDenkoUse = true;
    swgene::gKyogiInfo[1] = QStringLiteral("  5");
    swgene::gKyogiInfo[2] = QStringLiteral("1");
    swgene::gKyogiInfo[3] = QStringLiteral("3");
    swgene::gKyogiInfo[4] = QStringLiteral("1");
    swgene::gKyogiInfo[5] = QStringLiteral("2");
    swgene::gKyogiInfo[7] = QStringLiteral("0");
    swgene::gSysd[1] = false;
    detail::place(51, 1, 1, 3);
    detail::place(53, 5, 1, 5);
    for (int i = 1; i <= 10; ++i) {
        detail::place(20 + i, 1, 1 + i, 3);
        detail::place(30 + i, 4, 1 + i, 8);
        detail::place(i, 13, 1 + i, 8);
    }
}

inline BoardFixture::~BoardFixture()
{
    detail::resetState();
}

inline board::BoardLink BoardFixture::link()
{
    board::BoardLink link;
    link.exchange = [this](const QByteArray& output) {
        sent.push_back({clock.now, output});
        return true;
    };
    link.frameCheck = [](const QByteArray&) { return QByteArray("CHECK"); };
    return link;
}

inline board::PageLine BoardFixture::line(const char* goal, int status, const char* mark) const
{
    board::PageLine l;
    l.goal = QString::fromUtf8(goal);
    l.statusCode = status;
    l.mark = QString::fromUtf8(mark);
    l.nameText = QStringLiteral("ﾔﾏﾀﾞ").leftJustified(255, QLatin1Char(' '));
    return l;
}

} // namespace boardtest
