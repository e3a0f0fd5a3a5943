/*
 * Puts a finished log text on paper or on disk. Neither function lets a failure of its own steps
 * pass silently: printing turns a caught exception into the returned text, saving returns the
 * file's error string.
 */
#include "exchange/kdw_log_output.h"

#include "exchange/kdw_log.h"
#include "platform/printer/painter_surface.h"
#include "platform/printer/printer.h"

#include <QSaveFile>

#include <exception>

namespace exchange {

QString printRejectionLog(const QString& logText, int titleLength)
{
    try {
        printer::Printer p(printer::makePrinterSurface());
        p.setFont({QStringLiteral("ＭＳ Ｐゴシック"), 16, true});
        p.print(logText.left(titleLength).trimmed());
        p.setFont({QStringLiteral("ＭＳ Ｐ明朝"), 9, false});
        const QStringList lines = logText.mid(titleLength).split(QStringLiteral("\r\n"));
        for (const QString& line : lines) {
            // Tested before each line is printed, so a line that would cross the bottom edge
            // starts a new page.
            if (p.currentY() + p.textHeight() > p.scaleHeight())
                p.newPage();
            p.print(line);
        }
        p.endDoc();
        return {};
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
}

QString saveRejectionLog(const QString& path, const QString& logText)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The result is not looked at here: QSaveFile remembers a failed write, and commit() then
    // fails and leaves an existing file untouched.
    file.write(logFileBytes(logText));
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace exchange
