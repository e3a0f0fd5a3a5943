/*
 * Builds the coded heading and footing strings of the printed result grids and starts the print.
 * The heading comes from the caller within the settings, made with resultPageHeading, whereas
 * printResultGrid adds the footing itself.
 */
#include "points/point_result_print.h"

#include "platform/printer/system_printer.h"
#include "platform/ui/grid_page_print.h"
#include "platform/ui/print_job.h"

namespace points {

QString titlePiece(const QString& title) { return QStringLiteral("/l/n/l/f2") + title; }

// `piece` is inserted unchanged, so it must come from titlePiece; a plain title would lack the
// codes in front of it.
QString resultPageHeading(const QString& meetName, const QString& piece, const QString& className)
{
    return QStringLiteral("/fn\"ＭＳ 明朝\"/fz\"12\"/fb1/fi0/fu1/fk0/fs1") +
           QStringLiteral("/fn\"ＭＳ ゴシック\"/fz\"12\"/fb1/fi1/fu0") + QStringLiteral("/l/n/l/f2") + meetName +
           QStringLiteral("/n") + QStringLiteral("/fn\"ＭＳ ゴシック\"/fz\"16\"/fb1/fi1/fu1/fs2") + piece +
           QStringLiteral("     ") + className + QStringLiteral("/n");
}

QString resultPageFooting()
{
    return QStringLiteral("/fn\"ＭＳ ゴシック\"/fz\"12\"/fb0/fi0/fu0/fk0/fs1") +
           QStringLiteral("/fn\"ＭＳ 明朝\"/fz\"10\"/fb1/fi0/fu1/fk0/fs2") +
           QStringLiteral("/l/f1TAVEL Swiming Result System/r/f2/pページ/n");
}

// In "01  一般" the first two characters are the class number and the blanks after it are trimmed
// away. An item of two characters or fewer gives an empty name.
QString classNameOfItem(const QString& itemText) { return itemText.mid(2, 20).trimmed(); }

// The settings are a copy, so the caller's own stay as they were. Job name, cancel text and
// footing are overwritten; everything else prints as the caller set it.
void printResultGrid(const ui::SpreadGrid& grid, ui::GridPrintSettings settings)
{
    settings.jobName = QStringLiteral("印刷");
    settings.cancelText = QStringLiteral("印刷の中止");
    settings.footing = resultPageFooting();
    ui::runPrintJob([&] { ui::printGridPages(grid, settings, printer::systemPrinter()); });
}

} // namespace points
