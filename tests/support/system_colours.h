#pragma once
// System colours as a desktop theme may set them, and the colour a control shows, for tests
// of which system colour a control takes.

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QWidget>

namespace testsupport {

// An application palette in which the window, the button face and the box background each
// differ (a style's own palette may give two of them one colour); the previous palette comes
// back when it goes.
class DistinctSystemColours {
public:
    static inline const QColor kWindow{236, 233, 216};
    static inline const QColor kButtonFace{212, 208, 200};
    static inline const QColor kBoxBackground{255, 255, 255};

    DistinctSystemColours() : previous_(QApplication::palette())
    {
        QPalette palette = previous_;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, QPalette::Window, kWindow);
            palette.setColor(group, QPalette::Button, kButtonFace);
            palette.setColor(group, QPalette::Base, kBoxBackground);
        }
        palette.setColor(QPalette::Disabled, QPalette::Base, kWindow);
        QApplication::setPalette(palette);
    }
    ~DistinctSystemColours() { QApplication::setPalette(previous_); }
    DistinctSystemColours(const DistinctSystemColours&) = delete;
    DistinctSystemColours& operator=(const DistinctSystemColours&) = delete;

private:
    QPalette previous_;
};

// The colour a control's back shows where no text stands: near its right end, mid-height.
inline QColor backColourShown(QWidget& control)
{
    return control.grab().toImage().pixelColor(control.width() - 4, control.height() / 2);
}

} // namespace testsupport
