#pragma once
// The event board's page cycle: for each screen of the pattern code, clear the board, then
// page the ranking onto it, each page after the first held back for the page interval.
// Runs on the interface thread; events (Esc among them) run only during its waits.
#include "board/event_board_output.h"

namespace board {

struct EventBoardRun {
    int denkoMode = 0;
    QString patternCode = QStringLiteral("12F12F"); // one screen when both halves are equal
    ComposerSettings composer;                      // screenNumber is set per screen
    std::vector<PageLine> lines;
    std::array<QString, 21> recordTimes;
};

class EventBoardCycle {
public:
    EventBoardCycle(FieldTable& fields, BoardLink link) : fields_(fields), link_(std::move(link)) {}

    // Runs the whole cycle; returns once the last page is on the board, a clear failed or
    // the operator stopped it.
    void run(const EventBoardRun& run);
    // Clears the board outside a cycle.
    void clear(int denkoMode);

    // Esc: true (and the cycle ends, sending nothing more) while a page is composed,
    // waited on or sent; false at other times.
    bool stopByOperator();
    bool running() const { return running_; }

private:
    void pageScreen(const EventBoardRun& run, int screen);

    FieldTable& fields_;
    BoardLink link_;
    bool running_ = false;
    bool processing_ = false;
    bool cancelled_ = false;
    bool stopFlag_ = false;
};

} // namespace board
