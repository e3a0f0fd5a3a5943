/*
 * Draws documents with a QPainter on a QPrinter that is either created here or borrowed. Positions
 * arrive in twips and the painter's scale turns them into device dots; line widths arrive in dots
 * and are converted to twips to pass through that same scale. The painter lives from beginDoc to
 * endDoc or abortDoc, so drawing and page breaks belong between those calls. A failed start, page
 * or end abandons the document before PrintJobFailed is thrown. The preview replays its recorded
 * document through the same drawing code.
 */
#include "platform/printer/painter_surface.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <algorithm>

namespace printer {
namespace {

constexpr int kPdfResolution = 600; // dots per inch of a typical office laser printer

QPageSize pageSizeOf(const Paper& paper)
{
    // Asked for in portrait whatever the paper says, because applyPaper sets the orientation
    // separately. An inch is 1440 twips or 25.4 mm, so 14400 twips become 254 mm.
    const QSizeF twips = paperSizeTwips(Paper{paper.code, Orientation::Portrait});
    return QPageSize(twips * (25.4 / 1440), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

} // namespace

PrinterSurface::PrinterSurface(Output output, QString path)
    : output_(output),
      path_(std::move(path)),
      owned_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      printer_(owned_.get())
{
    if (output_ != Output::SystemPrinter) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setResolution(kPdfResolution);
        printer_->setFullPage(true); // a PDF page has no unprintable margin
        printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    }
    applyPaper();
}

// owned_ stays empty, so the borrowed printer is not deleted with this surface.
PrinterSurface::PrinterSurface(QPrinter& printer) : output_(Output::SystemPrinter), printer_(&printer) {}

PrinterSurface::~PrinterSurface()
{
    if (painter_ && painter_->isActive())
        painter_->end();
}

void PrinterSurface::applyPaper()
{
    // Code 0 leaves a system printer at its own paper size; PDF outputs are given a size in either
    // case.
    if (paper_.code != 0 || output_ != Output::SystemPrinter)
        printer_->setPageSize(pageSizeOf(paper_));
    printer_->setPageOrientation(paper_.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
}

bool PrinterSurface::takesPaper(int code) const
{
    if (output_ != Output::SystemPrinter)
        return true;
    const QPrinterInfo info(*printer_);
    // A printer the system does not know counts as one that lists no sizes, and so takes any
    // paper.
    const QList<QPageSize> sizes = info.isNull() ? QList<QPageSize>() : info.supportedPageSizes();
    const QPageSize::PageSizeId wanted = paperSizeId(code);
    return sizes.isEmpty()
           || std::any_of(sizes.begin(), sizes.end(), [&](const QPageSize& size) { return size.id() == wanted; });
}

QSizeF PrinterSurface::pageSize() const
{
    // A point is 20 twips: a paintable area of 595 by 842 points gives 11900 by 16840.
    return printer_->pageLayout().paintRect(QPageLayout::Point).size() * 20;
}

double PrinterSurface::dotsPerInch() const { return printer_->resolution(); }

double PrinterSurface::dotsToTwips(int dots) const { return dots * 1440.0 / dotsPerInch(); }

// Continues from the highest leading number, not from the file count: with 0002_a.pdf and
// 0007_b.pdf present the next is 0008_printer.pdf. Gaps are not refilled, and a folder without
// numbered files starts at 0001.
QString PrinterSurface::nextFolderFile() const
{
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)_"));
    int highest = 0;
    for (const QString& name : QDir(path_).entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
        const auto match = numbered.match(name);
        if (match.hasMatch())
            highest = std::max(highest, match.captured(1).toInt());
    }
    return QDir(path_).filePath(QStringLiteral("%1_printer.pdf").arg(highest + 1, 4, 10, QChar(u'0')));
}

void PrinterSurface::beginDoc()
{
    // Paper and output file must be set before the painter begins on the printer.
    applyPaper();
    if (output_ == Output::PdfFolder) {
        QDir().mkpath(path_);
        lastFile_ = nextFolderFile();
    } else if (output_ == Output::PdfFile) {
        lastFile_ = path_;
    }
    if (!lastFile_.isEmpty())
        printer_->setOutputFileName(lastFile_);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_)) {
        abortDoc();
        throw PrintJobFailed(whyNotBegun());
    }
    painter_->setRenderHint(QPainter::Antialiasing);
    // At 600 dots per inch the scale is about 0.417, so 1440 twips cover 600 dots.
    const double scale = dotsPerInch() / 1440.0;
    painter_->scale(scale, scale);
}

QString PrinterSurface::whyNotBegun() const
{
    if (output_ != Output::SystemPrinter)
        return QStringLiteral("出力先（%1）に書き込めません。").arg(path_);
    if (QPrinterInfo::availablePrinters().isEmpty())
        return QStringLiteral("プリンタが設定されていません。");
    return {};
}

void PrinterSurface::newPage()
{
    if (!printer_->newPage()) {
        abortDoc();
        throw PrintJobFailed();
    }
}

void PrinterSurface::endDoc()
{
    // Ending the painter is what completes the job, so its result decides whether the document
    // succeeded.
    if (painter_ && painter_->isActive() && !painter_->end()) {
        abortDoc();
        throw PrintJobFailed();
    }
    painter_.reset();
}

// Also the clean-up for the failure paths above, so it must work with or without an active
// painter. The printer is aborted first, since ending the painter alone would finish the job
// normally; a partly written PDF is then removed.
void PrinterSurface::abortDoc()
{
    printer_->abort();
    if (painter_ && painter_->isActive())
        painter_->end();
    painter_.reset();
    if (output_ != Output::SystemPrinter && !lastFile_.isEmpty())
        QFile::remove(lastFile_);
}

// The given point is the top of the text, while QPainter takes the baseline, so the ascent is
// added: a top of 1000 with an ascent of 200 draws at 1200.
void PrinterSurface::drawText(QPointF at, const QString& text, const Font& font, const QColor& color)
{
    const QFont qfont = qtFont(font);
    painter_->setFont(qfont);
    painter_->setPen(color);
    painter_->drawText(QPointF(at.x(), at.y() + QFontMetricsF(qfont).ascent()), text);
}

void PrinterSurface::drawLine(QPointF from, QPointF to, int widthDots, const QColor& color)
{
    // The pen passes through the painter's scale too: one dot at 600 dots per inch is set as 2.4
    // twips.
    painter_->setPen(QPen(color, dotsToTwips(widthDots), Qt::SolidLine, Qt::SquareCap));
    painter_->drawLine(from, to);
}

void PrinterSurface::drawBox(const QRectF& box, int widthDots, const QColor& color, bool filled)
{
    // The corners may come in any order; normalizing makes width and height positive.
    const QRectF r = box.normalized();
    if (filled)
        painter_->fillRect(r, color);
    painter_->setPen(QPen(color, dotsToTwips(widthDots), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The inside is already filled where wanted, so the rectangle adds the outline only.
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(r);
}

void PreviewSurface::endDoc()
{
    RecordingSurface::endDoc();
    // Only the last document goes to the window: from its beginning to its end.
    const auto begin = std::find_if(ops().rbegin(), ops().rend(), [](const DrawOp& op) {
        return op.kind == DrawOp::Kind::BeginDoc;
    });
    // base() of a reverse iterator points one past its element, so stepping back one includes the
    // BeginDoc itself, which the replay needs to start the painter.
    const std::vector<DrawOp> document(begin.base() - 1, ops().end());
    QPrintPreviewDialog dialog(parent_);
    // The dialog may ask for painting more than once, for instance after a layout change, so each
    // request replays the whole document on a fresh surface.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&](QPrinter* previewPrinter) {
        PrinterSurface onPreview(*previewPrinter);
        onPreview.setPaper(paper());
        replay(document, onPreview);
    });
    dialog.exec();
    clear();
}

std::unique_ptr<Surface> makePrinterSurface()
{
    // An unset variable and an empty one count alike.
    const QString folder = qEnvironmentVariable("ZU_PRINT_TO_PDF_DIR");
    if (!folder.isEmpty())
        return std::make_unique<PrinterSurface>(PrinterSurface::Output::PdfFolder, folder);
    return std::make_unique<PrinterSurface>(PrinterSurface::Output::SystemPrinter);
}

} // namespace printer
