/*
 * Lays the lines out from top to bottom in twips, with the line height measured once after the
 * font is set.
 */
#include "shell/text_print.h"

#include "platform/printer/printer.h"

namespace shell {
namespace {
constexpr double kMargin = 720; // twips: half an inch
}

void printTextLines(printer::Printer& printer, const QStringList& lines)
{
    printer.setScaleMode(printer::ScaleMode::Twips);
    printer.setFont(printer::Font{QStringLiteral("ＭＳ ゴシック"), 10.0});
    const double lineHeight = printer.textHeight();
    printer.setCurrentY(kMargin);
    for (const QString& line : lines) {
        // The bottom margin is kept here, the top one by setting Y again on each new page.
        if (printer.currentY() + lineHeight > printer.scaleHeight() - kMargin) {
            printer.newPage();
            printer.setCurrentY(kMargin);
        }
        printer.setCurrentX(kMargin);
        printer.print(line);
    }
    printer.endDoc();
}

} // namespace shell
