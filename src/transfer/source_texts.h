#pragma once
// A copy carries the meet's texts to another installation, whose screens and exchange files
// take them a line at a time in code page 932: a text holding a control character or a
// character CP932 cannot hold is refused before any diskette is written, naming where it
// stands.

#include <QString>

namespace transfer {

struct MeetSource;

// The refusal for the first such text of the meet; empty when there is none.
QString unfitTextRefusal(const MeetSource& source);

} // namespace transfer
