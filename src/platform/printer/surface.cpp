/*
 * Converts fonts and paper codes into Qt terms with twips as the common unit: text is measured
 * with the QFont that qtFont() builds, so widths and heights come out in twips.
 */
#include "platform/printer/surface.h"

#include "platform/printer/font_mapping.h"

#include <QFontMetricsF>
#include <QPageSize>

#include <cmath>

namespace printer {

QFont qtFont(const Font& font)
{
    QFont f(installedFace(font.name));
    // A point is 20 twips, so 9.75 points become 195 pixels; the floor of 1 keeps the size valid
    // for setPixelSize().
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 20))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    if (font.stretch != 100)
        f.setStretch(font.stretch);
    f.setHintingPreference(QFont::PreferNoHinting); // metrics scale with the size
    return f;
}

double textWidthTwips(const QString& text, const Font& font)
{
    return QFontMetricsF(qtFont(font)).horizontalAdvance(text);
}

double textHeightTwips(const Font& font) { return QFontMetricsF(qtFont(font)).height(); }

QPageSize::PageSizeId paperSizeId(int code)
{
    switch (code) {
    case 8: return QPageSize::A3;
    case 11: return QPageSize::A5;
    case 12: return QPageSize::JisB4;
    case 13: return QPageSize::JisB5;
    default: return QPageSize::A4; // 9 A4, 10 A4 small, 0 device default
    }
}

QSizeF paperSizeTwips(const Paper& paper)
{
    // An inch is 1440 twips or 25.4 mm, so A4 at 210 x 297 mm gives about 11906 x 16838.
    const QSizeF twips = QPageSize(paperSizeId(paper.code)).size(QPageSize::Millimeter) * (1440 / 25.4);
    return paper.orientation == Orientation::Landscape ? twips.transposed() : twips;
}

} // namespace printer
