#pragma once
// What the transfer format cannot carry of a meet: the copy names it before the first
// diskette and goes on only when the operator agrees.

#include "transfer/meet_source.h"

#include <QStringList>

namespace transfer {

// One line per kind of data the set would leave out or the restore would not read back;
// empty when the whole meet travels. resultEvents: the events with result rows.
QStringList uncarriedData(const MeetSource& source, const std::vector<int>& resultEvents);

// The question shown before the first diskette when there are such lines.
QString uncarriedQuestion(const QStringList& lines);

} // namespace transfer
