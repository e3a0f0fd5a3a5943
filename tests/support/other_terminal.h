#pragma once
// Another terminal storing a change in the meet while a screen of this process is open: the
// other_terminal program (tests/support) run to its end.

#include <QString>
#include <QStringList>

namespace testsupport {

// Runs the statements (each one or several separated by ";") in one transaction of the other terminal; its last line, "done" when
// it committed, else "error N" (or nothing when it did not run).
QString otherTerminalStores(const QString& meetPath, const QStringList& statements);

// The same with one script (statements separated by ";"): true once it has committed.
inline bool otherTerminalSaves(const QString& meetPath, const QString& script)
{
    return otherTerminalStores(meetPath, {script}) == QStringLiteral("done");
}

} // namespace testsupport
