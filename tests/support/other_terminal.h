#pragma once
// Another terminal storing a change in the meet while a screen of this process is open: the
// other_terminal program (tests/support) run to its end.

#include <QString>
#include <QStringList>

namespace testsupport {

// Runs the statements in one transaction of the other terminal; its last line, "done" when
// it committed, else "error N" (or nothing when it did not run).
QString otherTerminalStores(const QString& meetPath, const QStringList& statements);

} // namespace testsupport
