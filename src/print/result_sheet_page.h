#pragma once
// The result sheets in programme form: the booklet's pages with each lane's result (place,
// time and record marks, or the status word), the relay legs' names and the team's school
// in the lane lines, and the footer line. Form33 and Form76 print through here.

#include "print/booklet_page.h"
#include "print/booklet_run.h"

namespace print::booklet {

class ResultSheetDrawer : public PageDrawer {
public:
    using PageDrawer::PageDrawer;

protected:
    void fillLanes(const Block& block, const std::vector<Seat>& seats, std::vector<FieldLine>& cells,
                   std::vector<QString>& results) override;
    void drawFooter(const PlannedPage& page) override;
};

// The page drawer of the result sheets, for the booklet's print run.
DrawerFactory resultSheetDrawer();

// Prints the results of the chosen events on the target, with the run's own messages.
RunOutcome printResultSheets(const Edition& edition, const RunChoice& choice, printer::Printer& target);

} // namespace print::booklet
