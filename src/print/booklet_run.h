#pragma once
// The booklet print run: checks the choice, reads the programme again, queues the chosen
// events heat by heat and prints the pages, one document per flush. It shows its own
// messages; a failure of the run cancels the document it has open, so "印刷完了" only
// follows a run that printed everything.

#include "print/booklet_edition.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace printer {
class Printer;
}

namespace print::booklet {

struct RunChoice {
    std::vector<int> events;     // in print order
    std::optional<Mode> mode;    // none chosen
    int startHeat = 1;           // for the first event of the continuous modes
    bool frame = false;
    bool gothicEvents = true;
    bool gothicSwimmers = true;
};

enum class RunOutcome {
    Completed,
    NothingChosen, // no event chosen, or no print mode
    PaperRefused,  // the printer cannot take the edition's paper: nothing printed
    EventGone,     // a chosen event is no longer in the programme: the lists need a refill
    Failed,        // reported; the open document was cancelled
};

class BookletData;
class BookletReads;
class PageDrawer;
struct DrawOptions;

// Makes the page drawer of a run: a sheet in the same page form brings its own.
using DrawerFactory = std::function<std::unique_ptr<PageDrawer>(printer::Printer& target, const Edition& edition,
                                                                const DrawOptions& options, BookletData& data)>;

// Prints the booklet on the target, on the edition's paper when it has one (the target's
// paper is as before afterwards); its messages stand under the edition's caption.
RunOutcome printBooklet(const Edition& edition, const RunChoice& choice, printer::Printer& target);
// The same run with another page drawer, or with the rows read by another reader than the
// open meet's (`reads`; none: the open meet).
RunOutcome printBooklet(const Edition& edition, const RunChoice& choice, printer::Printer& target,
                        const DrawerFactory& makeDrawer, const std::shared_ptr<BookletReads>& reads = nullptr);
RunOutcome printBooklet(const Edition& edition, const RunChoice& choice, printer::Printer& target,
                        const std::shared_ptr<BookletReads>& reads);

} // namespace print::booklet
