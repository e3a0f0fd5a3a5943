#pragma once
// Draws the composed pages of a booklet on the printer: the page frame, and per heat block
// the event heading where an event begins, the bold heat heading and one line per lane
// with its underlined result field. The lane part is virtual, so that a sheet in the same
// page form can print something else in the lanes and add a footer.

#include "print/booklet_data.h"
#include "print/booklet_planner.h"

#include "common/printer_helpers.h"

#include <QString>

namespace printer {
class Printer;
}

namespace print::booklet {

struct DrawOptions {
    Mode mode = Mode::Continuous;
    bool frame = false;          // "外枠印刷"
    bool gothicEvents = true;    // event names in the gothic face, else mincho
    bool gothicSwimmers = true;  // swimmer names in the gothic face, else mincho
    QString gothicFont, minchoFont; // the printer's faces, empty when it has none
};

class PageDrawer {
public:
    PageDrawer(printer::Printer& target, const Edition& edition, const DrawOptions& options, BookletData& data,
               QString caption);
    virtual ~PageDrawer() = default;

    enum class PageOutcome { Drawn, Failed, JobAbandoned };
    // Draws one page; a failure is reported under the caption and ends the page. JobAbandoned:
    // the printer gave the document up (no printer, a spooler refusing it), so no later page
    // of the run can print either.
    PageOutcome drawPage(const PlannedPage& page);

protected:
    struct Block {
        HeatKey key;
        BlockKind kind;
        int row = 0, column = 0;  // from 1
        double x0 = 0, y0 = 0;    // heat heading: column and line
        int lanes = 0;
    };
    // The lane cells and result fields (by lane, from 1) of the block's lanes in use that have
    // a seat; the others keep the heading's empty-lane texts.
    virtual void fillLanes(const Block& block, const std::vector<Seat>& seats, std::vector<FieldLine>& cells,
                           std::vector<QString>& results);
    // Anything a sheet prints on every page apart from its blocks, drawn before them.
    virtual void drawFooter(const PlannedPage&) {}

    printer::Printer& target_;
    const Edition& edition_;
    const DrawOptions& options_;
    BookletData& data_;

private:
    void drawBody(const PlannedPage& page);
    void drawFrame();
    void drawBlock(const PlannedPage& page, const Block& block);
    void drawLanes(const Block& block, const HeatHeading& heading, const std::vector<Seat>& seats);
    void useFace(bool gothic);
    void printBold(double x, double y, const QString& text);
    void drawEventHeading(const Block& block, int pageNo);
    void drawContinuousHeading(const Block& block, const EventRow& row);
    void drawBand(const Block& block, const EventRow& row, int pageNo);

    QString caption_;
};

} // namespace print::booklet
