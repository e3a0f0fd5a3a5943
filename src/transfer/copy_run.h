#pragma once
// The copy of the open meet onto a transfer set: the meet held exclusively while it is
// written, and opened shared again on every way out.

#include "transfer/set_writer.h"

namespace transfer {

enum class CopyEnd { Completed, Stopped, Failed };

// Checks the diskette in the drive, then writes the set of the meet of
// swgene::gSwimMdbPath, staging in temp; messages go under the check's screen title.
CopyEnd runCopy(DisketteCheck& check, const SetWriterHooks& hooks, bool ver20, dao::Database& temp);

} // namespace transfer
