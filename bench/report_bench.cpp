// Prints a synthetic relay-team work table of about 300 pages to PDF through the team list
// template, and draws the very same texts, lines, fonts and positions straight with QPainter
// onto a PDF writer of the same resolution and paper; the sides take turns, and the median
// of the rounds' ratios counts. The benchmark fails when the report left out or repeated a
// work row (each row's team name drawn once, compared as multisets) or when the PDF files the
// two sides wrote in their timed runs, round by round, differ in a page's text (as pdftotext
// lays it out, page by page in order), in a page's image (every pixel as pdftoppm renders it,
// so the ruled lines and boxes count as the texts do) or in the pages counted.
// Writes into ZU_PRINT_TO_PDF_DIR when it is set (to look at the result), else into a
// temporary folder. Argument: number of rows.

#include "platform/report/formulas.h"
#include "platform/report/page_painter.h"
#include "platform/report/report_control.h"
#include "platform/report/template_parser.h"

#include "rows_compared.h"
#include "turns.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextItem>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <variant>

namespace {

constexpr int kRounds = 5;
// Fine enough that a 0.3 mm rule moved or thinned by a tenth of a millimetre changes pixels.
constexpr int kImageDpi = 150;
constexpr int kPagesARender = 20;

const QString templatePath = QStringLiteral(ZU_PROGRAM_DIR "/チーム一覧印刷.rpt");

struct DrawnText {
    QFont font;
    QPointF baseline;
    QString text;
};
struct DrawnLine {
    QPen pen;
    QLineF line;
};
struct DrawnBox {
    QPen pen;
    QRectF rect;
};
using DrawOp = std::variant<DrawnText, DrawnLine, DrawnBox>;
using DrawnPage = std::vector<DrawOp>;

// Keeps what the report draws instead of drawing it.
class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) { pages.emplace_back(); }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            pen_ = state.pen();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        pages.back().push_back(DrawnText{item.font(), p, item.text()});
    }
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            pages.back().push_back(DrawnLine{pen_, lines[i]});
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            pages.back().push_back(DrawnBox{pen_, rects[i]});
    }

    std::vector<DrawnPage> pages;

private:
    QPen pen_;
};

// A PDF writer (its paper, resolution and metrics) whose painting goes to the recorder.
class RecordingWriter : public QPdfWriter {
public:
    using QPdfWriter::QPdfWriter;
    bool newPage() override
    {
        engine_.pages.emplace_back();
        return true;
    }
    QPaintEngine* paintEngine() const override { return &engine_; }
    std::vector<DrawnPage>& pages() { return engine_.pages; }

private:
    mutable RecordingEngine engine_;
};

void setUpWriter(QPdfWriter& writer, const report::PreparedReport& prepared)
{
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(prepared.layout.paper), prepared.layout.orientation,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

std::vector<DrawnPage> recordDrawing(const report::RowTable& table, const std::map<int, QString>& slotTexts,
                                     const QString& scratch)
{
    report::ReportTemplate layout = report::loadTemplate(templatePath);
    auto formulas = report::formulaValues(layout, slotTexts);
    const report::PreparedReport prepared =
        report::prepareReport(std::move(layout), table, std::move(formulas), templatePath);
    RecordingWriter writer(scratch + QStringLiteral("/recorded.pdf"));
    setUpWriter(writer, prepared);
    QPainter painter(&writer);
    report::paintReport(prepared, painter, writer);
    painter.end();
    return std::move(writer.pages());
}

// The baseline: every text, line and box drawn straight, fonts and positions known.
void drawStraight(const std::vector<DrawnPage>& pages, const report::PreparedReport& paper, const QString& path)
{
    QPdfWriter writer(path);
    setUpWriter(writer, paper);
    QPainter painter(&writer);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        for (const DrawOp& op : pages[i]) {
            if (const auto* text = std::get_if<DrawnText>(&op)) {
                painter.setFont(text->font);
                painter.setPen(Qt::black);
                painter.drawText(text->baseline, text->text);
            } else if (const auto* line = std::get_if<DrawnLine>(&op)) {
                painter.setPen(line->pen);
                painter.drawLine(line->line);
            } else if (const auto* box = std::get_if<DrawnBox>(&op)) {
                painter.setPen(box->pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(box->rect);
            }
        }
    }
    painter.end();
}

// The pages of a PDF file by their text, as pdftotext lays it out, each page a row in its place:
// a text drawn elsewhere, in another font's glyphs or on another page differs.
QStringList pageTexts(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(120000) || pdftotext.exitCode() != 0) {
        std::fprintf(stderr, "pdftotext could not read %s\n", qPrintable(path));
        std::exit(1);
    }
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.back().isEmpty())
        pages.removeLast(); // every page ends with a form feed
    QStringList rows;
    for (const QString& page : pages)
        rows << bench::typedRow(QStringLiteral("page"), {page});
    return bench::inOrder(rows);
}

// The `pages` pages of a PDF file as pdftoppm renders them in grey, each page a row in its
// place by the digest of its pixels: what is drawn besides the texts (a ruled line shrunk,
// moved or drawn with another pen, a box left out) changes them where the text alone would
// not. Rendered a few pages at a time, so that no more than those lie in the scratch folder.
QStringList pageImages(const QString& path, int pages, const QString& scratch)
{
    QStringList rows;
    for (int first = 1; first <= pages; first += kPagesARender) {
        const int last = std::min(pages, first + kPagesARender - 1);
        QTemporaryDir images(scratch + QStringLiteral("/images-XXXXXX"));
        const int rendered = QProcess::execute(
            QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(kImageDpi), QStringLiteral("-gray"), QStringLiteral("-f"),
             QString::number(first), QStringLiteral("-l"), QString::number(last), path,
             images.filePath(QStringLiteral("page"))});
        // pdftoppm numbers the pages with as many digits as each other: their names sort in
        // page order.
        const QStringList files = QDir(images.path()).entryList(QDir::Files, QDir::Name);
        if (rendered != 0 || files.size() != last - first + 1) {
            std::fprintf(stderr, "pdftoppm could not render pages %d to %d of %s\n", first, last, qPrintable(path));
            std::exit(1);
        }
        for (const QString& file : files) {
            QFile image(images.filePath(file));
            if (!image.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "could not read %s\n", qPrintable(image.fileName()));
                std::exit(1);
            }
            rows << bench::typedRow(QStringLiteral("page image"),
                                    {QCryptographicHash::hash(image.readAll(), QCryptographicHash::Sha256)});
        }
    }
    return bench::inOrder(rows);
}

// Each page of a PDF file by its text and by its rendered image.
QStringList pagesOf(const QString& path, const QString& scratch)
{
    const QStringList texts = pageTexts(path);
    return texts + pageImages(path, static_cast<int>(texts.size()), scratch);
}

// The work rows as the report must show them: each row's team name (フィールド3, one per row).
QStringList teamNames(const report::RowTable& table)
{
    QStringList names;
    for (const auto& row : table.rows)
        names << row.at(2).toString();
    return names;
}

// The team names the report drew, however the rows fell on the pages.
QStringList teamNamesDrawn(const std::vector<DrawnPage>& pages)
{
    static const QRegularExpression teamName(QStringLiteral("^チーム\\d+$"));
    QStringList names;
    for (const DrawnPage& page : pages)
        for (const DrawOp& op : page)
            if (const auto* text = std::get_if<DrawnText>(&op); text != nullptr && teamName.match(text->text).hasMatch())
                names << text->text;
    return names;
}

double msFor(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 300 * 43;

    QTemporaryDir scratch;
    if (qEnvironmentVariableIsEmpty("ZU_PRINT_TO_PDF_DIR"))
        qputenv("ZU_PRINT_TO_PDF_DIR", scratch.path().toUtf8());

    report::RowTable table;
    for (int i = 1; i <= 13; ++i)
        table.columns << QStringLiteral("フィールド%1").arg(i);
    for (int i = 0; i < rows; ++i) {
        table.rows.push_back({i, QStringLiteral("%1").arg(i % 10000, 4), QStringLiteral("チーム%1").arg(i),
                              QStringLiteral("ﾁｰﾑ%1").arg(i), QStringLiteral("男子"), QStringLiteral("東京　"),
                              QStringLiteral("ﾒﾄﾞﾚｰﾘﾚｰ      "), QStringLiteral(" 200m"), QStringLiteral(" 1:59.87 "),
                              QStringLiteral("高"), QStringLiteral("一般        "),
                              QStringLiteral("2024/05/01 09:30"), QStringLiteral("（チームNO.順）")});
    }
    const std::map<int, QString> slotTexts{{0, QStringLiteral("Dan='団体名'")}, {1, QStringLiteral("クラス='クラス'")}};

    report::ReportControl control;
    control.setRowSourceFactory([&table](const QString&) {
        auto source = std::make_unique<report::MemoryRowSource>();
        source->add(QStringLiteral("チーム印刷"), table);
        return source;
    });
    for (const auto& [slot, text] : slotTexts)
        control.setFormulas(slot, text);
    control.setReportFileName(templatePath);

    // Recording first also loads the fonts, so neither timed run pays for that.
    const std::vector<DrawnPage> drawn = recordDrawing(table, slotTexts, scratch.path());
    report::PreparedReport paper;
    paper.layout = report::loadTemplate(templatePath);
    // Each round's pages as the report counted them, and each page of each side's file by its
    // text, read after the round.
    std::vector<QStringList> oursPages, plainPages;
    bench::Turns turns;
    turns.run(
        [&](int) {
            const double ms = msFor([&control] { control.setAction(1); });
            oursPages.push_back(pagesOf(control.lastOutputFile(), scratch.path()));
            oursPages.back() << QStringLiteral("counted %1").arg(control.lastPageCount());
            return ms;
        },
        [&](int round) {
            const QString plainPdf = scratch.path() + QStringLiteral("/plain%1.pdf").arg(round);
            const double ms = msFor([&] { drawStraight(drawn, paper, plainPdf); });
            plainPages.push_back(pagesOf(plainPdf, scratch.path()));
            plainPages.back() << QStringLiteral("counted %1").arg(drawn.size());
            return ms;
        },
        kRounds);
    const int rowsDiffering = bench::differingRows(teamNames(table), teamNamesDrawn(drawn));
    const int pagesDiffering = bench::differingRows(oursPages, plainPages);
    std::printf("%d rows, %d pages (%zu drawn); %.0f pages/s; work rows drawn differently: %d; pages (by their "
                "text and image) and page counts differing over all rounds: %d\n",
                rows, control.lastPageCount(), drawn.size(), control.lastPageCount() / (turns.ours() / 1000),
                rowsDiffering, pagesDiffering);
    turns.print("report to PDF, against the same texts drawn straight with QPainter");
    std::printf("%s\n", control.lastOutputFile().toUtf8().constData());
    return rowsDiffering == 0 && pagesDiffering == 0 ? 0 : 1;
}
