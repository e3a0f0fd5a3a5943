#pragma once
// The event board's page composer: one page of the ranking and the event's headings as the
// texts of the board's numbered fields, for one screen of the board.
#include "board/ranking_pages.h"

#include <QString>

#include <array>
#include <vector>

namespace board {

// Texts by screen index (0, 1) and field number (1 to 100).
using FieldTable = std::array<std::array<QString, 101>, 2>;

// Kept across the pages of one screen's run; a run starts from a fresh state.
struct PagingState {
    int pagesComposed = 0;
    QString previousTime;
    int currentPlace = 0;
};

struct ComposerSettings {
    int denkoMode = 0;
    QString screenNumber; // "12", "16", "19", "23", "17"
    int option = 1;       // display option
    QString placesText;   // N of places up to N
    int linesPerPage = 10;
    float interval = 5.0f; // seconds each page after the first waits
};

// Fields 1 to 60 of the screen that its layout shows become blanks of their width.
void clearBoardFields(FieldTable& fields, int screen);

// Composes the page and the headings into the screen's fields, then, for every page but a
// run's first, waits the interval (events run meanwhile). recordTimes holds the event's
// record times by slot 0 to 20 (8 characters).
void composeBoardPage(FieldTable& fields, int screen, const ComposerSettings& settings, PagingState& state,
                      const std::vector<PageLine>& page, const std::array<QString, 21>& recordTimes);

// The name item of a page line by screen number and protocol (empty for other screens).
QString boardNameItem(const PageLine& line, bool relay, const QString& screenNumber, int denkoMode);

} // namespace board
