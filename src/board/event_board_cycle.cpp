/*
 * Pages a ranking onto the board, screen by screen, with run driving pageScreen and boardRequest
 * doing the sending. stopByOperator gets its chance while a wait lets events run: it lowers
 * processing_, which pageScreen tests before sending, and raises cancelled_, which ends the loop
 * over screens.
 */
#include "board/event_board_cycle.h"

#include "common/wait.h"
#include "platform/ui/desktop.h"

namespace board {

void EventBoardCycle::clear(int denkoMode)
{
    boardRequest(denkoMode, fields_, kClearBoard, link_, stopFlag_);
}

bool EventBoardCycle::stopByOperator()
{
    if (!processing_)
        return false;
    processing_ = false;
    cancelled_ = true;
    return true;
}

void EventBoardCycle::pageScreen(const EventBoardRun& run, int screen)
{
    PagingState state;
    ComposerSettings settings = run.composer;
    // Takes the two digits of this screen's half: "12F16F" gives "12" for screen 0 and "16" for
    // screen 1.
    settings.screenNumber = run.patternCode.mid(3 * screen, 2);
    for (const auto& page : splitPages(run.lines, run.composer.linesPerPage)) {
        processing_ = true;
        composeBoardPage(fields_, screen, settings, state, page, run.recordTimes);
        if (!processing_)
            return; // stopped during the interval
        boardRequest(run.denkoMode, fields_, kSendPage, link_, stopFlag_);
        processing_ = false;
        if (cancelled_)
            return;
    }
}

void EventBoardCycle::run(const EventBoardRun& run)
{
    running_ = true;
    cancelled_ = false;
    ui::setHourglass(true);
    const int screens = run.patternCode.left(3) == run.patternCode.mid(3, 3) ? 1 : 2;
    for (int screen = 0; screen < screens && !cancelled_; ++screen) {
        boardRequest(run.denkoMode, fields_, kClearBoard, link_, stopFlag_);
        if (stopFlag_) {
            // Lowered again so that a failed clear does not leave the flag up after the run.
            stopFlag_ = false;
            break;
        }
        pageScreen(run, screen);
        // processing_ is down during this wait, so stopByOperator returns false here.
        if (screens == 2 && !cancelled_)
            SUB_Wait(4.0f);
    }
    ui::setHourglass(false);
    running_ = false;
}

} // namespace board
