#pragma once
// Where a prepared report goes: a PDF file, a printer, or a preview window.

#include "platform/report/prepared_report.h"

#include <QString>

#include <memory>

class QPrintPreviewDialog;
class QPrinter;
class QWidget;

namespace report {

// Folder named by ZU_PRINT_TO_PDF_DIR, or empty when prints go to the printer or the preview.
QString printToPdfFolder();

// A new file name in `folder`: the next free number after the highest one there, then the
// template's name ("0007_チーム一覧印刷.pdf").
QString nextPdfPath(const QString& folder, const QString& templateName);

// Throws ReportError (OutputFailed) when the file cannot be written.
void writePdf(const PreparedReport& report, const QString& path, const QString& title);

// Sends the report to the default printer. Throws ReportError (PrinterUnavailable, OutputFailed).
void printReportOnPrinter(const PreparedReport& report, const QString& title, int copies);

// Opens a preview window on the report, from which the operator may print it, and returns at
// once; the window keeps the report and deletes itself when closed.
QPrintPreviewDialog* previewReport(std::shared_ptr<const PreparedReport> report, const QString& title, int copies,
                                   QWidget* parent);

// Sets paper, orientation and a full-page coordinate system on a printer.
void setUpPrinter(const PreparedReport& report, QPrinter& printer);

// Paints the report on a printer that setUpPrinter prepared.
void paintOnPrinter(const PreparedReport& report, QPrinter& printer);

} // namespace report
