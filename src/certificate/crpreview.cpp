/*
 * Shows the collected certificates one page at a time, prints the page shown, and lets another
 * stored layout be tried or decided. The text of the page box is the current page: the page
 * buttons only change that text, and the change is checked before anything is drawn. redraw
 * records one certificate, placed by the shared gLayout, on a surface in memory; the preview
 * widget paints that record and printing replays it. Choosing a layout sets the shared gSaveNo
 * first and then reloads gLayout, the editing frame and the page.
 */
#include "certificate/crpreview.h"

#include "certificate/crs00.h"
#include "certificate/crs_globals.h"
#include "certificate/current_layout.h"
#include "certificate/layout_format.h"
#include "certificate/layout_store.h"
#include "certificate/preview_boxes.h"
#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "platform/printer/printer.h"
#include "platform/printer/recording_surface.h"
#include "platform/printer/system_printer.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/print_job.h"
#include "platform/ui/text_box.h"
#include "platform/ui/twips.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>

namespace crs {

namespace {

// Whether the family has a face of its own for bold type; the mapped Japanese faces have none.
bool hasBoldFace(const QString& family)
{
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(),
                       [&](const QString& style) { return QFontDatabase::weight(family, style) >= QFont::Bold; });
}

// Text as the printer puts it on paper: a bold face the family lacks is drawn emboldened,
// its outline widened by a stroke of a 24th of the size, as the print path synthesises it.
void drawPrintedText(QPainter& painter, const printer::DrawOp& op)
{
    const QFont font = printer::qtFont(op.font);
    // The operation gives the top of the text while Qt draws from the baseline, so the ascent is
    // added: top 100 with ascent 20 gives baseline 120.
    const QPointF baseline(op.from.x(), op.from.y() + QFontMetricsF(font).ascent());
    // QFontInfo names the family Qt really uses, which differs from the requested one when a font
    // is substituted, so the bold test is made on that.
    if (!op.font.bold || hasBoldFace(QFontInfo(font).family())) {
        painter.setFont(font);
        painter.setPen(op.color);
        painter.drawText(baseline, op.text);
        return;
    }
    QPainterPath outline;
    outline.addText(baseline, font, op.text);
    painter.fillPath(outline, op.color);
    // pixelSize is -1 for a font sized in points, so this relies on qtFont setting a pixel size.
    // At 48 the pen is 2 wide and, centred on the outline, adds 1 on each side.
    painter.strokePath(outline, QPen(op.color, font.pixelSize() / 24.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

} // namespace

// The recorded page, scaled into the preview area.
class PageView : public QWidget {
public:
    // Keeps a reference, so the surface must stay the same object: redraw clears and refills it
    // and never replaces it.
    PageView(const printer::RecordingSurface& record, QWidget* parent) : QWidget(parent), record_(record) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const QSizeF page = record_.pageSize();
        // The smaller ratio keeps the whole page visible and undistorted: a 2100 x 2970 page in a
        // 420 x 600 area gives min(0.2, 0.202) = 0.2.
        const double scale = std::min(width() / page.width(), height() / page.height());
        painter.scale(scale, scale);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const printer::DrawOp& op : record_.ops()) {
            if (op.kind == printer::DrawOp::Kind::Text)
                drawPrintedText(painter, op);
        }
    }

private:
    const printer::RecordingSurface& record_;
};

namespace {

QPushButton* button(QWidget* parent, const QString& caption, int left, int top, int width = 1500)
{
    auto* b = new QPushButton(caption, parent);
    ui::setGeometryTwips(*b, left, top, width, 450);
    b->setAutoDefault(false);
    return b;
}

void say(const QString& text, ui::MsgIcon icon = ui::MsgIcon::None)
{
    ui::msgBox(text, ui::MsgButtons::Ok, icon, appTitle());
}

} // namespace

CRPreview::CRPreview(QWidget* parent)
    : ui::Screen(parent), record_(std::make_shared<printer::RecordingSurface>())
{
    buildControls();
    buildFrame();
    setWayOut([this] { closeScreen(); });
}

CRPreview::~CRPreview() = default;

QWidget* CRPreview::page() const { return VSPRN; }

void CRPreview::buildControls()
{
    setFixedSizeTwips(14460, 9345);
    VSPRN = new PageView(*record_, this);
    ui::setGeometryTwips(*VSPRN, 0, 0, 6360, 9015);
    Text15 = new QLineEdit(VSPRN);
    Text15->setReadOnly(true);
    Text15->setAlignment(Qt::AlignCenter);
    Text15->setStyleSheet(QStringLiteral("color: red;"));
    ui::setGeometryTwips(*Text15, 600, 4000, 5000, 450);
    Text15->hide();
    auto* pageLabel = new QLabel(QStringLiteral("ページ"), this);
    ui::setGeometryTwips(*pageLabel, 6480, 7000, 700, 360);
    Text12 = new QLineEdit(QStringLiteral("1"), this);
    ui::keepFieldText(Text12, {});
    ui::setGeometryTwips(*Text12, 7200, 7000, 700, 360);
    const char* captions[] = {"|<", "<", ">", ">|"};
    // The order first, previous, next, last is relied on by SUB_PageCheck and setData, which
    // address the buttons by index.
    for (int i = 0; i < 4; ++i)
        pageButtons_[size_t(i)] = button(this, QString::fromUtf8(captions[i]), 6480 + i * 500, 7450, 480);
    auto* copiesLabel = new QLabel(QStringLiteral("枚数指定"), this);
    ui::setGeometryTwips(*copiesLabel, 6480, 8050, 1000, 360);
    Text11 = new QLineEdit(QStringLiteral("1"), this);
    ui::keepFieldText(Text11, sjis::TextLimit::characters(3));
    ui::setGeometryTwips(*Text11, 7500, 8050, 600, 360);
    (new QLabel(QStringLiteral("枚"), this))->move(ui::twipsToPixels(8150), ui::twipsToPixels(8100));
    List1 = new QListWidget(this);
    ui::setGeometryTwips(*List1, 8700, 7000, 3000, 2200);
    SSCommand7 = button(this, QStringLiteral("変更"), 11850, 7000, 1300);
    SSCommand13 = button(this, QStringLiteral("元に戻す"), 11850, 7500, 1300);
    SSCommand1 = button(this, QStringLiteral("印刷(&F5)"), 11850, 8000, 1300);
    SSCommand2 = button(this, QStringLiteral("閉じる(&F10)"), 11850, 8500, 1300);
    ui::connect(pageButtons_[0], &QPushButton::clicked, this, &CRPreview::firstPage);
    ui::connect(pageButtons_[1], &QPushButton::clicked, this, &CRPreview::previousPage);
    ui::connect(pageButtons_[2], &QPushButton::clicked, this, &CRPreview::nextPage);
    ui::connect(pageButtons_[3], &QPushButton::clicked, this, &CRPreview::lastPage);
    ui::connect(Text12, &QLineEdit::textChanged, this, [this] {
        if (!settingPage_)
            pageChanged();
    });
    // A click only tries the layout on screen; the decided layout in the database changes in
    // decideListed. The number is read back from the line's text, so listLine and FNC_ListNo must
    // agree on its format.
    ui::connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        gSaveNo = FNC_ListNo(item->text());
        loadLayout();
    });
    ui::connect(SSCommand7, &QPushButton::clicked, this, &CRPreview::decideListed);
    ui::connect(SSCommand13, &QPushButton::clicked, this, &CRPreview::backToStored);
    ui::connect(SSCommand1, &QPushButton::clicked, this, &CRPreview::printShown);
    ui::connect(SSCommand2, &QPushButton::clicked, this, &CRPreview::closeScreen);
}

void CRPreview::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F1, [this] { saveLayout(); });
    keys.bind(Qt::Key_F5, [this] { printShown(); });
    keys.bind(Qt::Key_F9, [this] { decideListed(); });
    keys.bind(Qt::Key_F10, [this] { closeScreen(); });
    keys.bind(Qt::Key_Escape, [this] { closeScreen(); });
}

// Runs once per window, since the list and the font boxes are appended to without being cleared.
// The boxes need their entries before loadLayout selects among them, and gSaveNo must be set
// before loadLayout reads by it. No certificates are there yet, so the redraw inside loadLayout
// returns at once.
void CRPreview::load()
{
    setWindowTitle(gSaveName + QStringLiteral("  プレビュー画面"));
    SUB_FontComboSet();
    DbProcedure proc(QStringLiteral("プレビュー"));
    proc.run([this] {
        gSaveNo = decidedLayout(*swgene::gPrintDB);
        for (const auto& [number, name] : layoutsOf(*swgene::gPrintDB, std::nullopt))
            List1->addItem(listLine(number, name));
    });
    loadLayout();
    pageButtons_[0]->setEnabled(false);
    pageButtons_[1]->setEnabled(false);
}

// The page box keeps its number across a new run, so it is checked against the new count: page 5
// with only 2 new certificates is out of range. The button states set here hold until pageChanged
// finds a valid page and sets them by its position.
void CRPreview::setData(PreviewData data)
{
    data_ = std::move(data);
    const bool one = count() == 1;
    for (QPushButton* b : pageButtons_)
        b->setEnabled(!one && b != pageButtons_[0] && b != pageButtons_[1]);
    pageChanged();
}

void CRPreview::changeEvent(QEvent* event)
{
    ui::Screen::changeEvent(event);
    if (cameToFront(*event) && !Text12->text().isEmpty())
        redraw();
}

// Draws the certificate of the page box, page 3 being certs[2]. A number outside 1 to count()
// leaves the last record untouched.
void CRPreview::redraw()
{
    const int page = FNC_StrToInt(Text12->text());
    if (page < 1 || page > count())
        return;
    // Without this the new page would be recorded on top of the operations of the previous one.
    record_->clear();
    printer::Printer prn(record_);
    DbProcedure proc(QStringLiteral("プレビュー"));
    proc.run([&] { FNC_ShojoPrint(prn, data_.certs[size_t(page - 1)], data_.texts, gLayout, data_.paper); });
    VSPRN->update();
}

// Setting the text emits textChanged, which leads to pageChanged and the drawing. Setting the
// number already in the box emits nothing, so the page is not drawn again.
void CRPreview::setPage(int page)
{
    Text12->setText(QString::number(page));
}

void CRPreview::pageChanged()
{
    const PageVerdict verdict = checkPage(Text12->text(), count());
    switch (verdict.kind) {
    case PageVerdict::Kind::Empty:
        Text15->setText(QStringLiteral("ページ数を入力してください。"));
        Text15->show();
        SUB_PageBtnFalse();
        return;
    case PageVerdict::Kind::Clear:
        // Clearing emits textChanged, so this method runs again, nested, with an empty text.
        Text12->clear();
        return;
    case PageVerdict::Kind::OutOfRange:
        say(QStringLiteral("レコードがありません"));
        // The corrected number comes back through textChanged, and that nested call does the
        // drawing.
        setPage(verdict.page);
        return;
    case PageVerdict::Kind::Page:
        SUB_PageCheck(verdict.page);
        redraw();
        return;
    }
}

// Page 1 of 3 allows only next and last, page 2 of 3 all four buttons, page 1 of 1 none.
void CRPreview::SUB_PageCheck(int page)
{
    const bool notFirst = page > 1;
    const bool notLast = page < count();
    pageButtons_[0]->setEnabled(notFirst);
    pageButtons_[1]->setEnabled(notFirst);
    pageButtons_[2]->setEnabled(notLast);
    pageButtons_[3]->setEnabled(notLast);
    SSCommand1->setEnabled(true);
    for (QPushButton* b : moveButtons_)
        b->setEnabled(true);
    Text15->hide();
    Text15->clear();
}

void CRPreview::SUB_PageBtnFalse()
{
    for (QPushButton* b : pageButtons_)
        b->setEnabled(false);
    for (QPushButton* b : moveButtons_)
        b->setEnabled(false);
    SSCommand1->setEnabled(false);
    SSCommand7->setEnabled(false);
}

void CRPreview::firstPage() { setPage(1); }
void CRPreview::previousPage() { setPage(FNC_StrToInt(Text12->text()) - 1); }
void CRPreview::nextPage() { setPage(FNC_StrToInt(Text12->text()) + 1); }
void CRPreview::lastPage() { setPage(count()); }

// Prints what the last redraw recorded, not a fresh rendering, so the paper gets the operations
// seen in the preview. The copies are replayed inside one print job, with the paper set again
// before each.
void CRPreview::printShown()
{
    const std::optional<int> copies = copiesOf(Text11->text());
    if (!copies) {
        say(QStringLiteral("枚数を指定してください"), ui::MsgIcon::Information);
        Text11->setFocus();
        return;
    }
    printer::Surface& target = printer::systemPrinter().surface();
    ui::runPrintJob([&] {
        for (int i = 0; i < *copies; ++i) {
            target.setPaper(record_->paper());
            printer::replay(record_->ops(), target);
        }
    }, ui::MsgIcon::Critical, {}, ui::PrintFailureText::WithReason);
}

// Expects gSaveNo to be set. The frame is refilled from gLayout before the page is drawn, so the
// boxes and the preview show the same values; edits not yet stored are replaced.
void CRPreview::loadLayout()
{
    DbProcedure proc(QStringLiteral("プレビュー"));
    proc.run([] {
        SUB_LayoutLoad(*swgene::gPrintDB, gSaveNo, gLayout);
        SUB_ShowOrNotLoad(*swgene::gPrintDB, gSaveNo, gLayout);
    });
    SUB_LayoutDisp();
    redraw();
}

void CRPreview::decideListed()
{
    QListWidgetItem* item = List1->currentItem();
    if (item == nullptr) {
        say(QStringLiteral("リストを選択してください。"), ui::MsgIcon::Information);
        return;
    }
    const QString question = FNC_ListName(item->text()) + QStringLiteral("に変更しますか？\r\n")
                             + QStringLiteral("変更する場合、もう一度データを読み直す必要があります。");
    // The question is answered before the database procedure starts. Yes stores the listed layout
    // as the decided one and closes the window, because the data must then be read again; if
    // storing fails the window stays open. No only sets gSaveNo back to the decided number.
    const bool yes = ui::msgBox(question, ui::MsgButtons::YesNo, ui::MsgIcon::Question, appTitle()) == ui::MsgAnswer::Yes;
    DbProcedure proc(QStringLiteral("プレビュー"), DbProcedure::Kind::Editor);
    const bool done = proc.run([&] {
        if (yes)
            decideLayout(*swgene::gPrintDB, FNC_ListNo(item->text()));
        else
            gSaveNo = decidedLayout(*swgene::gPrintDB);
    });
    if (yes && done)
        closeScreen();
    else
        redraw();
}

void CRPreview::backToStored()
{
    DbProcedure proc(QStringLiteral("プレビュー"));
    // The layout is reloaded only when the decided number could be read.
    if (proc.run([] { gSaveNo = decidedLayout(*swgene::gPrintDB); }))
        loadLayout();
}

void CRPreview::closeScreen() { unload(); }

// A window already open keeps its layout and only takes the new certificates. A new one is loaded
// before setData, since setData draws with the gLayout that load fills.
void openCRPreview(PreviewData data)
{
    CRPreview* open = ui::forms::findLoaded<CRPreview>();
    if (open == nullptr) {
        open = &ui::forms::instance<CRPreview>();
        CRS00& main = mainWindow();
        // setParent without flags would turn the window into an embedded child, so its own flags
        // are passed again. It also hides the widget, which is why showing comes later.
        open->setParent(&main, open->windowFlags());
        open->load();
    }
    open->setData(std::move(data));
    open->showModeless();
    open->raise();
}

} // namespace crs
