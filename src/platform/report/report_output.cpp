/*
 * Sends a prepared report to a PDF file, the default printer or a preview window. All three take
 * paper and orientation from the same helper and draw through paintReport, so they differ only in
 * how the device is set up and who owns it. The direct print and the preview also share
 * setUpPrinter, which has to run before paintOnPrinter.
 */
#include "platform/report/report_output.h"

#include "platform/report/page_painter.h"
#include "platform/report/report_error.h"
#include "platform/ui/guarded_handler.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace report {
namespace {

// Device margins are zero because the painter measures from the paper's corner; the template's own
// margins are not passed to the device.
QPageLayout pageLayoutOf(const PreparedReport& report)
{
    return QPageLayout(QPageSize(report.layout.paper), report.layout.orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

} // namespace

QString printToPdfFolder()
{
    return qEnvironmentVariable("ZU_PRINT_TO_PDF_DIR");
}

QString nextPdfPath(const QString& folder, const QString& templateName)
{
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)_"));
    // Starting at 0 makes the first file 0001, also when the folder is empty or does not exist
    // yet.
    int highest = 0;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    for (const QString& name : files) {
        const auto match = numbered.match(name);
        // Files without leading digits and an underscore are passed over. Gaps are not refilled:
        // with 0003_a.pdf and 0007_b.pdf present the highest is 7 and the new name starts with
        // 0008_.
        if (match.hasMatch())
            highest = std::max(highest, match.captured(1).toInt());
    }
    // Drops only the last suffix, so a template named "a.b.txt" gives the stem "a.b".
    const QString stem = QFileInfo(templateName).completeBaseName();
    return QDir(folder).filePath(QStringLiteral("%1_%2.pdf").arg(highest + 1, 4, 10, QChar(u'0')).arg(stem));
}

void writePdf(const PreparedReport& report, const QString& path, const QString& title)
{
    // The folder may not exist yet, and the writer does not create it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("zu"));
    writer.setResolution(600);
    // Resolution and page layout are set before the painter begins, since the first page takes its
    // size from them.
    writer.setPageLayout(pageLayoutOf(report));
    QPainter painter;
    if (!painter.begin(&writer)) {
        throw ReportError(ReportErrorNumber::OutputFailed,
                          QStringLiteral("PDF ファイルを書けません: %1").arg(path));
    }
    paintReport(report, painter, writer);
    // Ending the painter completes the document, so success can be judged only now; the file must
    // also exist on disk.
    if (!painter.end() || !QFileInfo(path).isFile()) {
        throw ReportError(ReportErrorNumber::OutputFailed,
                          QStringLiteral("PDF ファイルを書けません: %1").arg(path));
    }
}

void setUpPrinter(const PreparedReport& report, QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(report));
}

void paintOnPrinter(const PreparedReport& report, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(ReportErrorNumber::OutputFailed, QStringLiteral("プリンタに印刷できません。"));
    paintReport(report, painter, printer);
    painter.end();
}

void printReportOnPrinter(const PreparedReport& report, const QString& title, int copies)
{
    // Checked before a QPrinter is built, so that a missing default printer gets its own error
    // number instead of a general output failure.
    if (QPrinterInfo::defaultPrinter().isNull())
        throw ReportError(ReportErrorNumber::PrinterUnavailable, QStringLiteral("プリンタが設定されていません。"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    // Zero or negative copy counts print one copy.
    printer.setCopyCount(std::max(1, copies));
    setUpPrinter(report, printer);
    paintOnPrinter(report, printer);
}

QPrintPreviewDialog* previewReport(std::shared_ptr<const PreparedReport> report, const QString& title, int copies,
                                   QWidget* parent)
{
    // The window outlives the print call: it keeps the rows and its printer until it closes.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(title);
    printer->setCopyCount(std::max(1, copies));
    setUpPrinter(*report, *printer);
    // The dialog gets a plain pointer and does not own the printer; the share captured by the
    // handler below keeps it alive.
    auto* dialog = new QPrintPreviewDialog(printer.get(), parent, Qt::Window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    // The handler runs whenever the dialog needs the pages, long after this function returned, so
    // it captures shares of the report and the printer, not references.
    ui::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [report, printer](QPrinter* target) {
                         try {
                             paintOnPrinter(*report, *target);
                         } catch (const ReportError& error) { // no exception may cross Qt's event loop
                             qWarning("%s", qUtf8Printable(error.text()));
                         }
                     });
    dialog->show();
    return dialog;
}

} // namespace report
