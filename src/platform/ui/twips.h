#pragma once
// Screen layouts are given in twips (1440 to the inch); on screen a pixel is 15 twips.

#include <QWidget>

namespace ui {

inline constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(double twips)
{
    const double pixels = twips / kTwipsPerPixel;
    return static_cast<int>(pixels < 0 ? pixels - 0.5 : pixels + 0.5);
}

constexpr int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

inline void setGeometryTwips(QWidget& widget, int left, int top, int width, int height)
{
    widget.setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                       twipsToPixels(height));
}

} // namespace ui
