/*
 * Sets a widget's enabled state and background colour together, so the two stay in step.
 */
#include "common/combo_look.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace {

void setBackground(QWidget* box, const QColor& colour)
{
    QPalette palette = box->palette();
    // Both roles are set because a box may paint its background from either one.
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    box->setPalette(palette);
}

} // namespace

void setChoiceBoxAvailable(QWidget* box)
{
    box->setEnabled(true);
    setBackground(box, QColor(255, 255, 255));
}

void setChoiceBoxUnavailable(QWidget* box)
{
    box->setEnabled(false);
    setBackground(box, QColor(192, 192, 192));
}
