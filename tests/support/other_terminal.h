#pragma once
// Another terminal storing a change in the meet while a screen of this process is open: the
// other_terminal program (tests/support) run to its end.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

// Runs the statements in one transaction of the other terminal; its last line, "done" when
// it committed, else "error N" (or nothing when it did not run).
inline QString otherTerminalStores(const QString& meetPath, const QStringList& statements)
{
    QProcess terminal;
    terminal.start(QStringLiteral(ZU_OTHER_TERMINAL), QStringList{meetPath} + statements);
    if (!terminal.waitForFinished(20000))
        terminal.kill();
    return QString::fromLocal8Bit(terminal.readAllStandardOutput()).trimmed();
}

} // namespace testsupport
