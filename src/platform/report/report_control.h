#pragma once
// The report control a printing screen owns: the screen fills a work table in the data file,
// points the control at a template in the report folder, sets formulas and runs the print
// (Action = 1) to the destination it chose: the printer or a preview window. When the
// environment names a print-to-PDF folder (ZU_PRINT_TO_PDF_DIR), every print writes a new
// numbered PDF file there instead.
//
// The work table is read whole when the print runs, so the screen may empty it as soon as
// the print returns. A preview window stays open after the print returns and keeps its rows.

#include "platform/report/row_table.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QWidget;

namespace report {

enum class Destination { Window = 0, Printer = 1 }; // the screens' values: 0 preview, 1 printer

// Opens the data file a print reads. The default reads the database file through the
// database layer; tests and callers with rows in memory install their own.
using RowSourceFactory = std::function<std::unique_ptr<RowSource>(const QString& dataFile)>;

class ReportControl {
public:
    ReportControl();

    void setDataFiles(int index, const QString& path);
    QString dataFiles(int index) const;

    void setReportFileName(const QString& path) { reportFileName_ = path; }
    const QString& reportFileName() const { return reportFileName_; }

    // A formula slot: "name=value" ('…' or "…" around the value are taken off). Slots keep
    // their text until set again; an empty text clears the slot.
    void setFormulas(int slot, const QString& text);
    QString formulas(int slot) const;

    void setDestination(Destination destination) { destination_ = destination; }
    Destination destination() const { return destination_; }

    void setCopiesToPrinter(int copies) { copies_ = copies; }
    int copiesToPrinter() const { return copies_; }

    // Title of the preview window and name of the print job; the template's title when empty.
    void setWindowTitle(const QString& title) { windowTitle_ = title; }
    const QString& windowTitle() const { return windowTitle_; }

    void setParentWidget(QWidget* parent) { parent_ = parent; }
    void setRowSourceFactory(RowSourceFactory factory) { rowSources_ = std::move(factory); }

    // Action 1 runs the report; other values do nothing. Throws ReportError when the template
    // cannot be read or is wrong, the data cannot be read or the output fails.
    void setAction(int action);

    // Runs the report and returns 0, or the number of the error (its text in lastErrorText()).
    int printReport();
    const QString& lastErrorText() const { return lastErrorText_; }

    // What the last successful run produced: its page count, and its file in PDF mode.
    int lastPageCount() const { return lastPageCount_; }
    const QString& lastOutputFile() const { return lastOutputFile_; }

private:
    void run();

    std::vector<QString> dataFiles_;
    QString reportFileName_;
    std::map<int, QString> formulas_;
    Destination destination_ = Destination::Printer;
    int copies_ = 1;
    QString windowTitle_;
    QWidget* parent_ = nullptr;
    RowSourceFactory rowSources_;
    QString lastErrorText_;
    QString lastOutputFile_;
    int lastPageCount_ = 0;
};

// The factory used when none is installed.
RowSourceFactory defaultRowSourceFactory();

} // namespace report
