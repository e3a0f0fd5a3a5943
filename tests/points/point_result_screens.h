#pragma once
// Helpers of the point result screen tests: a grid's rows as texts, the operator typing into
// a cell, and the program's printer writing PDF files into a folder read back as text.

#include "gui_app.h"
#include "platform/printer/painter_surface.h"
#include "platform/printer/system_printer.h"
#include "platform/ui/spread_grid.h"

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace pointstest {

// Rows 1..n of columns first..last joined by "|".
inline QStringList gridRows(const ui::SpreadGrid& grid, int first = 1, int last = 5)
{
    QStringList rows;
    for (int r = 1; r <= grid.maxRows(); ++r) {
        QStringList cells;
        for (int c = first; c <= last; ++c)
            cells << grid.text(r, c).trimmed();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Types a text into a cell the way an edit ends: the cell changes only where it takes typing.
inline bool typeInto(ui::SpreadGrid& grid, int row, int column, const QString& text)
{
    QTableWidgetItem* cell = grid.item(row - 1, column - 1);
    if (cell == nullptr || !(cell->flags() & Qt::ItemIsEditable))
        return false;
    cell->setText(text);
    return true;
}

class PdfPrints {
public:
    PdfPrints()
    {
        guiApp(); // printing needs the application object
        printer::setSystemPrinterSurface(std::make_shared<printer::PrinterSurface>(
            printer::PrinterSurface::Output::PdfFolder, dir_.path()));
    }
    ~PdfPrints() { printer::setSystemPrinterSurface(printer::makePrinterSurface()); }

    QStringList files() const { return QDir(dir_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); }

    // pdftotext -layout of a file; with `info`, pdfinfo's lines instead.
    QString text(const QString& file, bool info = false) const
    {
        QProcess tool;
        const QString path = QDir(dir_.path()).filePath(file);
        tool.start(info ? QStringLiteral("pdfinfo") : QStringLiteral("pdftotext"),
                   info ? QStringList{path} : QStringList{QStringLiteral("-layout"), path, QStringLiteral("-")});
        tool.waitForFinished(60000);
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

private:
    QTemporaryDir dir_;
};

} // namespace pointstest
