/*
 * Reads a UTF-8 template line by line and builds the report description from it. Each line becomes
 * a Statement whose keyword picks a reader: report and formula lines fill the template, band lines
 * open a band, and item lines go into the band opened last. Line order therefore matters, since
 * items copy the report font and fields look up formulas already declared. Checks that need the
 * whole template, such as band heights and duplicates, run once at the end.
 */
#include "platform/report/template_parser.h"

#include "platform/report/report_error.h"
#include "platform/report/row_table.h"
#include "platform/report/template_statement.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace report {
namespace {

// Names match without regard to case, so "a4" works too; an unknown name is an error and does not
// fall back to a default size.
QPageSize::PageSizeId paperOf(const Statement& s, const QString& name)
{
    // Japanese printers mean the JIS B series by B4 and B5.
    static const std::pair<const char*, QPageSize::PageSizeId> papers[] = {
        {"A3", QPageSize::A3},       {"A4", QPageSize::A4},         {"A5", QPageSize::A5},
        {"B4", QPageSize::JisB4},    {"B5", QPageSize::JisB5},      {"LETTER", QPageSize::Letter},
        {"LEGAL", QPageSize::Legal},
    };
    for (const auto& [text, id] : papers) {
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return id;
    }
    s.fail(QStringLiteral("用紙 %1 は使えません（A3, A4, A5, B4, B5, Letter, Legal）").arg(name));
}

void readReport(Statement& s, ReportTemplate& t)
{
    t.reportLine = s.line();
    t.table = s.required(QStringLiteral("table"));
    // The name must be non-empty and free of whitespace, square brackets, quotes and semicolons;
    // other characters, Japanese ones included, pass.
    static const QRegularExpression plainName(QStringLiteral("^[^\\s\\[\\]'\";]+$"));
    if (!plainName.match(t.table).hasMatch())
        s.fail(QStringLiteral("table は空白や記号を含まないテーブル名です"));
    // Empty parts are dropped, so "a,,b" sorts by a, then b. Spaces around a name do no harm,
    // because the column lookup trims them.
    if (auto order = s.take(QStringLiteral("order")))
        t.orderBy = order->split(u',', Qt::SkipEmptyParts);
    if (auto paper = s.take(QStringLiteral("paper")))
        t.paper = paperOf(s, *paper);
    // Without this attribute the template keeps portrait; a value other than the two accepted ones
    // is an error.
    if (auto orientation = s.take(QStringLiteral("orientation"))) {
        if (*orientation == QLatin1String("portrait"))
            t.orientation = QPageLayout::Portrait;
        else if (*orientation == QLatin1String("landscape"))
            t.orientation = QPageLayout::Landscape;
        else
            s.fail(QStringLiteral("orientation は portrait か landscape です"));
    }
    if (auto margins = s.take(QStringLiteral("margins"))) {
        const QStringList parts = margins->split(u',');
        std::vector<double> mm;
        for (const QString& part : parts)
            mm.push_back(s.number(QStringLiteral("margins"), part));
        // One value serves all four sides: "15" becomes 15,15,15,15. Two or three values fail the
        // next check.
        if (mm.size() == 1)
            mm = {mm[0], mm[0], mm[0], mm[0]};
        if (mm.size() != 4)
            s.fail(QStringLiteral("margins は 1 つか 4 つ（上,右,下,左）の値です"));
        t.marginTop = mm[0], t.marginRight = mm[1], t.marginBottom = mm[2], t.marginLeft = mm[3];
    }
    // Sets the font that later items start from.
    s.readFont(t.font);
    if (auto title = s.take(QStringLiteral("title")))
        t.title = *title;
}

void readFormula(Statement& s, ReportTemplate& t)
{
    FormulaDefault formula;
    formula.name = s.required(QStringLiteral("name"));
    // A formula may be declared without a value; its default is then empty.
    formula.value = s.take(QStringLiteral("value")).value_or(QString());
    t.formulas.push_back(formula);
}

Band readBand(Statement& s, Band::Kind kind)
{
    Band band;
    band.kind = kind;
    band.line = s.line();
    band.height = s.requiredNumber(QStringLiteral("height"));
    if (kind == Band::Kind::GroupHeader || kind == Band::Kind::GroupFooter)
        band.groupColumn = s.required(QStringLiteral("column"));
    // These flags are read for group headers only, so on other bands they stay false.
    if (kind == Band::Kind::GroupHeader) {
        band.newPage = s.flag(QStringLiteral("newpage"));
        band.keepTogether = s.flag(QStringLiteral("keeptogether"));
        band.repeat = s.flag(QStringLiteral("repeat"));
    }
    if (kind == Band::Kind::Detail) {
        // A detail band needs a real height because its rows are stacked down the page; other
        // bands are not held to this.
        if (band.height <= 0)
            s.fail(QStringLiteral("明細の height は 0 より大きくします"));
        // The cast cuts off any fraction, so 2.5 means 2 rows.
        band.rowsPerPage = static_cast<int>(s.optionalNumber(QStringLiteral("perpage"), 0));
    }
    return band;
}

Item readItem(Statement& s, Item::Kind kind, const ReportTemplate& t)
{
    Item item;
    item.kind = kind;
    item.line = s.line();
    // Copied at this moment, so only a report line placed above the item affects its font.
    item.font = t.font;
    if (kind == Item::Kind::Line) {
        item.x = s.requiredNumber(QStringLiteral("x1"));
        item.y = s.requiredNumber(QStringLiteral("y1"));
        // Line ends are given as absolute points but stored as offsets: x1=10 and x2=200 give x 10
        // and w 190. The offset is negative when the line runs left or up.
        item.w = s.requiredNumber(QStringLiteral("x2")) - item.x;
        item.h = s.requiredNumber(QStringLiteral("y2")) - item.y;
    } else {
        item.x = s.requiredNumber(QStringLiteral("x"));
        item.y = s.requiredNumber(QStringLiteral("y"));
        item.w = s.requiredNumber(QStringLiteral("w"));
        // Height may be left out here; only a box insists on it, in the check below.
        item.h = s.optionalNumber(QStringLiteral("h"), 0);
    }
    if (kind == Item::Kind::Line || kind == Item::Kind::Box) {
        // Without a width attribute the default from Item stays.
        item.lineWidth = s.optionalNumber(QStringLiteral("width"), item.lineWidth);
        if (kind == Item::Kind::Box && item.h <= 0)
            s.fail(QStringLiteral("box には h が要ります"));
    } else {
        s.readFont(item.font);
        item.align = s.align();
    }
    if (kind == Item::Kind::Text)
        item.text = s.text();
    if (kind == Item::Kind::Column || kind == Item::Kind::Formula) {
        // A separate flag records that the attribute was given, so that an empty hide value
        // differs from none.
        if (auto hide = s.take(QStringLiteral("hide"))) {
            item.hideValue = *hide;
            item.hasHideValue = true;
        }
    }
    item.condition = s.condition();
    return item;
}

Item readField(Statement& s, const ReportTemplate& t)
{
    auto column = s.take(QStringLiteral("column"));
    auto formula = s.take(QStringLiteral("formula"));
    // Equal answers mean both attributes or neither were given, so one test catches both mistakes.
    if (column.has_value() == formula.has_value())
        s.fail(QStringLiteral("field には column か formula のどちらか一つを書きます"));
    Item item = readItem(s, column ? Item::Kind::Column : Item::Kind::Formula, t);
    // The name goes into text: for a column, prepareReport later resolves it to an index; for a
    // formula it is the key to the value.
    item.text = column ? *column : *formula;
    if (formula) {
        // The declaration must stand above the field, because only formulas read so far are
        // searched. Names must match exactly, including case.
        const bool declared = std::any_of(t.formulas.begin(), t.formulas.end(),
                                          [&](const FormulaDefault& f) { return f.name == *formula; });
        if (!declared)
            s.fail(QStringLiteral("数式 %1 が formula 行で宣言されていません").arg(*formula));
    }
    return item;
}

// Runs after all lines are read, because a page footer further down still changes the room left
// for the other bands.
void checkBands(const ReportTemplate& t, const QString& source)
{
    const auto fail = [&](int line, const QString& what) {
        throw ReportError(ReportErrorNumber::TemplateSyntax,
                          QStringLiteral("テンプレート「%1」の %2 行目: %3").arg(source).arg(line).arg(what));
    };
    if (t.table.isEmpty())
        fail(1, QStringLiteral("report 行（table=ワークテーブル名）がありません"));
    const Band* detail = t.band(Band::Kind::Detail);
    if (!detail)
        fail(1, QStringLiteral("detail バンドがありません"));
    const Band* header = t.band(Band::Kind::PageHeader);
    const Band* footer = t.band(Band::Kind::PageFooter);
    // Body height is what remains for group and detail bands. A4 portrait with 10 mm margins, a 20
    // mm header and a 15 mm footer leaves 297 - 10 - 10 - 20 - 15 = 242 mm.
    const double body = t.paperSizeMm().height() - t.marginTop - t.marginBottom -
                        (header ? header->height : 0) - (footer ? footer->height : 0);
    for (const Band& b : t.bands) {
        const bool pageBand = b.kind == Band::Kind::PageHeader || b.kind == Band::Kind::PageFooter;
        // A band taller than the body would fit on no page, not even an empty one; a band of
        // exactly the body height is accepted.
        if (!pageBand && b.height > body)
            fail(b.line, QStringLiteral("バンドの高さ %1mm がページの本文 %2mm を超えています").arg(b.height).arg(body));
        const bool unique = b.kind == Band::Kind::PageHeader || b.kind == Band::Kind::PageFooter ||
                            b.kind == Band::Kind::Detail;
        // Each band is compared only with those before it, so the error names the line of the
        // second one.
        for (const Band& other : t.bands) {
            if (&other == &b)
                break;
            // Group bands may repeat a kind as long as their columns differ, and a header and
            // footer of the same column do not clash, as their kinds differ.
            const bool sameGroup = columnKeyEquals(other.groupColumn, b.groupColumn);
            if (other.kind == b.kind && (unique || sameGroup))
                fail(b.line, QStringLiteral("同じバンドが二つあります"));
        }
    }
}

} // namespace

// Works on text alone, with source used only in messages, so a template can be parsed without a
// file.
ReportTemplate parseTemplate(const QString& text, const QString& source)
{
    ReportTemplate t;
    // Points into t.bands, whose elements may move when it grows; it is therefore set again right
    // after each band is added.
    Band* current = nullptr;
    const QStringList lines = text.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        // Trimming also removes the carriage return left by Windows line ends. Skipped blank and #
        // lines still count, so line numbers in messages match the file.
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        Statement s(line, source, n + 1);
        const QString word = s.keyword();
        if (word == QLatin1String("report")) {
            readReport(s, t);
        } else if (word == QLatin1String("formula")) {
            readFormula(s, t);
        } else if (auto kind = bandKind(word)) {
            t.bands.push_back(readBand(s, *kind));
            current = &t.bands.back();
        } else if (auto itemKind = itemKindOf(word)) {
            // An item needs a band to belong to, as its position is relative to that band.
            if (!current)
                s.fail(QStringLiteral("項目の前にバンドの行がありません"));
            // Fields take their own path because their kind, column or formula, is known only from
            // their attributes.
            current->items.push_back(*itemKind == Item::Kind::Column ? readField(s, t)
                                                                      : readItem(s, *itemKind, t));
        } else {
            s.fail(QStringLiteral("「%1」は行の種類ではありません").arg(word));
        }
        // Comes after the reader has taken the attributes it knows.
        s.finish();
    }
    checkBands(t, source);
    return t;
}

ReportTemplate loadTemplate(const QString& path)
{
    QFile file(path);
    // The isFile test turns away folders and missing paths before opening is tried.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        throw ReportError(ReportErrorNumber::TemplateUnreadable,
                          QStringLiteral("レポートファイルを開けません: %1").arg(path));
    }
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString text = decode(file.readAll());
    // The decoder replaces bad bytes instead of stopping, so the error state must be asked for
    // after decoding; otherwise a file in another encoding would be parsed with damaged names.
    if (decode.hasError()) {
        throw ReportError(ReportErrorNumber::TemplateSyntax,
                          QStringLiteral("レポートファイルが UTF-8 ではありません: %1").arg(path));
    }
    // Messages carry only the file name, without its folder.
    return parseTemplate(text, QFileInfo(path).fileName());
}

} // namespace report
