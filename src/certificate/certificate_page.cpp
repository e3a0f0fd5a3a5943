/*
 * Lays out award certificates and prints them as one document. Each item has a base position in
 * millimetres, from which the layout's shift is subtracted before conversion to twips. The drawing
 * helpers all go through prepare, which checks the print flag and sets position and font, so no
 * item inherits the font of the one before. printCertificates controls the document and calls
 * drawCertificate once a page.
 */
#include "certificate/certificate_page.h"

#include "certificate/certificate_rules.h"
#include "common/byte_text.h"
#include "platform/platform_error.h"
#include "platform/printer/printer.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace crs {

namespace {

constexpr double kTwipsPerMm = 56.7;
constexpr int kBodyLineBytes = 32;
constexpr int kNameItem = 4;
constexpr int kAffiliationItem = 5;
constexpr int kBodyItem = 14;
constexpr int kBodyBaseX = 48;
constexpr int kRightMarginMm = 10; // a shrunk name ends this far inside the paper's edge

struct Item {
    int item;
    int baseX;
    int baseY;
    int fontItem;
};

void placeAt(printer::Printer& prn, int x, int y)
{
    prn.setCurrentX(mmToTwips(short(x)));
    prn.setCurrentY(mmToTwips(short(y)));
}

// Positions and font of an item; false when its print flag leaves it off.
bool prepare(printer::Printer& prn, const CurrentLayout& layout, const Item& it)
{
    // Flag and font go by fontItem, the shift by item. The honorific uses this to keep its own
    // position while sharing the name's font and print flag.
    const auto font = size_t(it.fontItem);
    // Any value other than 0 switches the item off.
    if (layout.showOrNot[font] != 0)
        return false;
    // A positive shift moves the item left and up: base 110 with a shift of 5 lands at 105 mm.
    placeAt(prn, it.baseX - layout.x[size_t(it.item)], it.baseY - layout.y[size_t(it.item)]);
    prn.setFontName(layout.fontName[font]);
    prn.setFontSize(layout.fontSize[font]);
    prn.setFontBold(layout.bold[font]);
    prn.setFontItalic(layout.italic[font]);
    return true;
}

void drawText(printer::Printer& prn, const CurrentLayout& layout, const Item& it, const QString& text)
{
    if (prepare(prn, layout, it) && !text.isEmpty())
        prn.printOn(text);
}

// As drawText, for a name: when the layout's size would carry it past `right` (twips), the
// font shrinks to the largest whole point size that ends before it, so the name prints whole
// (the register takes 15 full-width characters; the new-layout size holds about 5).
void drawWithin(printer::Printer& prn, const CurrentLayout& layout, const Item& it, const QString& text,
                double right)
{
    if (!prepare(prn, layout, it) || text.isEmpty())
        return;
    // Measured from the position prepare has just set, so the layout's shift is already included.
    const double room = right - prn.currentX();
    // The width is measured anew at each size. The loop stops at 1 point, and the text is printed
    // even if it is still too wide; without any room to the right the layout's size stays.
    while (room > 0 && prn.fontSize() > 1 && prn.textWidth(text) > room)
        prn.setFontSize(std::ceil(prn.fontSize()) - 1);
    prn.printOn(text);
}

void drawBody(printer::Printer& prn, const CurrentLayout& layout, const QString& body)
{
    const Item it{kBodyItem, kBodyBaseX, 218, kBodyItem};
    if (!prepare(prn, layout, it))
        return;
    for (const QString& line : bodyLines(body)) {
        // Gives wrapped lines the body's shifted left edge. The newline goes before each line, the
        // first included, so the text starts one line below the base position.
        prn.setLineLeft(mmToTwips(short(kBodyBaseX - layout.x[kBodyItem])));
        prn.printOn(u'\n' + line);
    }
}

} // namespace

short mmToTwips(double mm)
{
    // nearbyint follows the current rounding mode, so the mode is set for this one call and then
    // put back for the rest of the program.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double twips = std::nearbyint(mm * kTwipsPerMm);
    std::fesetround(previous);
    // Checked before the cast, which could not hold the value: 577 mm gives 32716, while 578 mm
    // would give 32773 and throws.
    if (twips < std::numeric_limits<short>::min() || twips > std::numeric_limits<short>::max())
        throw platform::Error(6, QStringLiteral("オーバーフローしました。"));
    return short(twips);
}

QStringList bodyLines(const QString& body)
{
    // Starting with one empty line keeps lines.last() valid and gives an empty body its single
    // line.
    QStringList lines{QString()};
    int bytes = 0;
    for (const QChar c : body) {
        const int width = FNC_ByteLen(QString(c));
        // The check comes before the character is added: at 31 bytes a two-byte character moves to
        // the next line, and the line stays at 31.
        if (bytes + width > kBodyLineBytes) {
            lines << QString();
            bytes = 0;
        }
        lines.last() += c;
        bytes += width;
    }
    return lines;
}

void drawCertificate(printer::Printer& prn, const Certificate& cert, const CertificateTexts& texts,
                     const CurrentLayout& layout)
{
    // Must come first, as the positions and the paper width below are in twips.
    prn.setScaleMode(printer::ScaleMode::Twips);
    // The first number in braces is the item, which differs from the text's index: item 1 draws
    // texts[11] and item 3 texts[1].
    drawText(prn, layout, {0, 98, 70, 0}, texts[6]);
    drawText(prn, layout, {1, 110, 100, 1}, texts[11]);
    drawText(prn, layout, {2, 66, 113, 2}, texts[12]);
    drawText(prn, layout, {3, 84, 125, 3}, texts[1]);
    const bool relay = isRelay(cert.shumoku);
    // The name ends before the honorific when that stands on its line, else on the paper.
    const double paperRight = prn.scaleWidth() - mmToTwips(kRightMarginMm);
    const int honorificX = 155 - layout.x[size_t(kHonorificItem)];
    const bool honorificBeside = !relay && layout.y[size_t(kHonorificItem)] == layout.y[size_t(kNameItem)];
    drawWithin(prn, layout, {kNameItem, 83, 142, kNameItem}, cert.shimei.trimmed(),
               honorificBeside ? mmToTwips(honorificX) : paperRight);
    // prepare sets the layout's size again, so the honorific keeps it even after the name has
    // shrunk.
    drawText(prn, layout, {kHonorificItem, 155, 142, kNameItem}, relay ? QString() : QStringLiteral("殿"));
    const QString affiliation = cert.shozoku.trimmed();
    // A relay starts further left, at 45 mm, to make room for four names.
    const Item affiliationItem{kAffiliationItem, relay ? 45 : 88, 157, kAffiliationItem};
    // Without an affiliation the text stays empty, so no bare brackets are printed.
    const QString affiliationText = affiliation.isEmpty() ? QString() : u'(' + affiliation + u')';
    if (relay) // the four legs' names
        drawWithin(prn, layout, affiliationItem, affiliationText, paperRight);
    else
        drawText(prn, layout, affiliationItem, affiliationText);
    drawText(prn, layout, {6, 110, 170, 6}, cert.klass);
    drawText(prn, layout, {7, 110, 182, 7}, cert.shumoku);
    drawText(prn, layout, {8, 110, 194, 8}, QStringLiteral("第 ") + cert.juni + QStringLiteral(" 位"));
    drawText(prn, layout, {9, 110, 206, 9}, cert.kiroku);
    drawText(prn, layout, {10, 55, 170, 10}, QStringLiteral("クラス"));
    drawText(prn, layout, {11, 55, 182, 11}, QStringLiteral("種目"));
    drawText(prn, layout, {12, 55, 194, 12}, QStringLiteral("順  位"));
    drawText(prn, layout, {13, 55, 206, 13}, QStringLiteral("記録"));
    drawBody(prn, layout, texts[8]);
    drawText(prn, layout, {15, 67, 251, 15}, texts[7]);
    drawText(prn, layout, {16, 73, 267, 16}, texts[9]);
    drawText(prn, layout, {17, 95, 282, 17}, texts[10]);
}

void printCertificates(printer::Printer& prn, const std::vector<Certificate>& certs, const CertificateTexts& texts,
                       const CurrentLayout& layout, short paperSize)
{
    prn.setPaperSize(paperSize);
    try {
        for (size_t i = 0; i < certs.size(); ++i) {
            // A new page comes only between certificates, which leaves no blank page at the end.
            if (i > 0)
                prn.newPage();
            drawCertificate(prn, certs[i], texts, layout);
        }
        // Inside the try block, so a failure while finishing also abandons the document.
        prn.endDoc();
    } catch (...) {
        prn.killDoc();
        throw;
    }
}

void FNC_ShojoPrint(printer::Printer& prn, const Certificate& cert, const CertificateTexts& texts,
                    const CurrentLayout& layout, short paperSize)
{
    printCertificates(prn, {cert}, texts, layout, paperSize);
}

} // namespace crs
