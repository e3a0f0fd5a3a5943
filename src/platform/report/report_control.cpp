/*
 * Keeps the settings of a print and runs it from template to output. Each run loads the template,
 * works out the formula values, reads the rows, prepares the report and sends it to one of three
 * outputs. The two entry points differ in failure: setAction lets the error through, while
 * printReport turns a ReportError into a number and a stored text.
 */
#include "platform/report/report_control.h"

#include "platform/report/formulas.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_error.h"
#include "platform/report/report_output.h"
#include "platform/report/template_parser.h"

#include <QFileInfo>

namespace report {

ReportControl::ReportControl() : rowSources_(defaultRowSourceFactory()) {}

void ReportControl::setDataFiles(int index, const QString& path)
{
    if (index < 0)
        return;
    // The list grows to reach the index: setting index 2 on an empty list gives three entries, the
    // first two empty.
    if (static_cast<size_t>(index) >= dataFiles_.size())
        dataFiles_.resize(index + 1);
    dataFiles_[index] = path;
}

QString ReportControl::dataFiles(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < dataFiles_.size() ? dataFiles_[index] : QString();
}

void ReportControl::setFormulas(int slot, const QString& text)
{
    if (text.isEmpty())
        formulas_.erase(slot);
    else
        formulas_[slot] = text;
}

QString ReportControl::formulas(int slot) const
{
    const auto it = formulas_.find(slot);
    return it == formulas_.end() ? QString() : it->second;
}

void ReportControl::setAction(int action)
{
    if (action == 1)
        run();
}

// Only ReportError becomes a return value; other exceptions still reach the caller.
int ReportControl::printReport()
{
    try {
        run();
    } catch (const ReportError& error) {
        lastErrorText_ = error.text();
        return error.number();
    }
    lastErrorText_.clear();
    return 0;
}

void ReportControl::run()
{
    ReportTemplate layout = loadTemplate(reportFileName_);
    auto formulaMap = formulaValues(layout, formulas_);
    // Only data file 0 is read; an empty path goes to the factory when none was set.
    std::unique_ptr<RowSource> source = rowSources_(dataFiles(0));
    RowTable rows = source->read(layout.table);
    const QString templateName = QFileInfo(reportFileName_).fileName();
    // Shared ownership lets a preview window hold the report after this function has returned.
    auto prepared = std::make_shared<const PreparedReport>(
        prepareReport(std::move(layout), std::move(rows), std::move(formulaMap), templateName));
    const QString title = windowTitle_.isEmpty() ? prepared->layout.title : windowTitle_;

    // The PDF folder is tested first, so it overrides the destination, and the copy count plays no
    // part.
    const QString pdfFolder = printToPdfFolder();
    if (!pdfFolder.isEmpty()) {
        const QString path = nextPdfPath(pdfFolder, templateName);
        writePdf(*prepared, path, title);
        lastOutputFile_ = path;
    } else if (destination_ == Destination::Window) {
        previewReport(prepared, title, copies_, parent_);
        lastOutputFile_.clear();
    } else {
        printReportOnPrinter(*prepared, title, copies_);
        lastOutputFile_.clear();
    }
    // Reached only after the output succeeded, so a failed run leaves the earlier page count and
    // file name in place.
    lastPageCount_ = static_cast<int>(prepared->pages.size());
}

} // namespace report
