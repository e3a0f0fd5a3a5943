#pragma once
// The cover-page print run: one cover (or more, for a day of many events) per day of the
// range, every day on a new sheet, as one printer document.

#include "print/cover_days.h"
#include "print/cover_page.h"

namespace printer {
class Printer;
}

namespace print {

struct CoverRun {
    CoverMeet meet;
    CoverPeriod period;
    bool classUse = false;
    QString title; // the screen's caption, for database messages
};

// A day whose events cannot be read is left out; pool readings that cannot be read leave
// the pool rows empty. A failing printer cancels the document and says so; false then.
bool printCovers(printer::Printer& prt, const CoverRun& run, CoverRange range);

} // namespace print
