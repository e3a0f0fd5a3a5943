#include "platform/printer/surface.h"

#include "platform/printer/font_mapping.h"

#include <QFontMetricsF>
#include <QPageSize>

#include <cmath>

namespace printer {

QFont qtFont(const Font& font)
{
    QFont f(installedFace(font.name));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 20))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting); // metrics scale with the size
    return f;
}

double textWidthTwips(const QString& text, const Font& font)
{
    return QFontMetricsF(qtFont(font)).horizontalAdvance(text);
}

double textHeightTwips(const Font& font) { return QFontMetricsF(qtFont(font)).height(); }

QSizeF paperSizeTwips(const Paper& paper)
{
    QPageSize::PageSizeId id = QPageSize::A4;
    switch (paper.code) {
    case 8: id = QPageSize::A3; break;
    case 11: id = QPageSize::A5; break;
    case 12: id = QPageSize::JisB4; break;
    case 13: id = QPageSize::JisB5; break;
    default: break; // 9 A4, 10 A4 small, 0 device default
    }
    const QSizeF twips = QPageSize(id).size(QPageSize::Millimeter) * (1440 / 25.4);
    return paper.orientation == Orientation::Landscape ? twips.transposed() : twips;
}

} // namespace printer
