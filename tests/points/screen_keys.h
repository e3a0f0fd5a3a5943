#pragma once
// A key pressed by the operator on a point screen's control.

#include <QApplication>
#include <QKeyEvent>

inline void press(QWidget* target, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}
