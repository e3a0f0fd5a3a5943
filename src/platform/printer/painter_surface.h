#pragma once
// Surfaces that draw with QPainter on a QPrinter: the system's printer, a PDF file, or
// numbered PDF files in a folder (one per document), and the preview window.

#include "platform/printer/recording_surface.h"

#include <memory>

class QPainter;
class QPrinter;
class QWidget;

namespace printer {

class PrinterSurface : public Surface {
public:
    enum class Output { SystemPrinter, PdfFile, PdfFolder };
    PrinterSurface(Output output, QString path = {});
    // Draws on a printer that someone else owns (the preview window's).
    explicit PrinterSurface(QPrinter& printer);
    ~PrinterSurface() override;

    // The PDF file of the last document begun (PDF outputs).
    QString lastFile() const { return lastFile_; }

    QSizeF pageSize() const override;
    double dotsPerInch() const override;
    void setPaper(const Paper& paper) override { paper_ = paper; }
    // PDF files take any paper; a printer the sizes it lists (all, when it lists none).
    bool takesPaper(int code) const override;
    void beginDoc() override;
    void newPage() override;
    void endDoc() override;
    void abortDoc() override;
    void drawText(QPointF at, const QString& text, const Font& font, const QColor& color) override;
    void drawLine(QPointF from, QPointF to, int widthDots, const QColor& color) override;
    void drawBox(const QRectF& box, int widthDots, const QColor& color, bool filled) override;

private:
    void applyPaper();
    // What keeps a document from beginning, for the operator; empty when it cannot be told.
    QString whyNotBegun() const;
    QString nextFolderFile() const;
    double dotsToTwips(int dots) const;

    Output output_;
    QString path_;
    QString lastFile_;
    Paper paper_;
    std::unique_ptr<QPrinter> owned_;
    QPrinter* printer_;
    std::unique_ptr<QPainter> painter_;
};

// Records a document and shows it in Qt's print preview window when it ends.
class PreviewSurface : public RecordingSurface {
public:
    explicit PreviewSurface(QWidget* parent = nullptr) : parent_(parent) {}
    void endDoc() override;

private:
    QWidget* parent_;
};

// The surface behind the program's printer: the system printer, or numbered PDF files when
// the environment names a print-to-PDF folder (ZU_PRINT_TO_PDF_DIR) for headless runs.
std::unique_ptr<Surface> makePrinterSurface();

} // namespace printer
