#include "platform/ui/row_look.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace ui {

void showRowInUse(QWidget& control, bool inUse)
{
    // The roles a label, a box and a list's face are painted with, in every state: a disabled
    // box would otherwise take the style's own grey.
    const QColor colour = QApplication::palette().color(QPalette::Active, inUse ? QPalette::Base : QPalette::Button);
    QPalette palette = control.palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
            palette.setColor(group, role, colour);
    control.setPalette(palette);
    control.setAutoFillBackground(true);
}

} // namespace ui
