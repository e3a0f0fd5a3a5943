#pragma once
// A copy carries the meet's texts to another installation, whose screens and exchange files
// take them a line at a time: a text holding a line break or tab is refused before any
// diskette is written, naming where it stands.

#include <QString>

namespace transfer {

struct MeetSource;

// The refusal for the first such text of the meet; empty when there is none.
QString lineBreakRefusal(const MeetSource& source);

} // namespace transfer
