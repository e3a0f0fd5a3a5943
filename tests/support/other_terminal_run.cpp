/*
 * Runs the other-terminal program on a meet with the given statements, killing it after 20
 * seconds, and returns its trimmed output.
 */
#include "other_terminal.h"

#include <QProcess>

namespace testsupport {

QString otherTerminalStores(const QString& meetPath, const QStringList& statements)
{
    QProcess terminal;
    terminal.start(QStringLiteral(ZU_OTHER_TERMINAL), QStringList{meetPath} + statements);
    if (!terminal.waitForFinished(20000))
        terminal.kill();
    return QString::fromLocal8Bit(terminal.readAllStandardOutput()).trimmed();
}

} // namespace testsupport
