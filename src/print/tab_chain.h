#pragma once
// The order in which the Tab key visits a dialog's controls.

#include <QWidget>

#include <initializer_list>

namespace print {

inline void tabChain(std::initializer_list<QWidget*> chain)
{
    QWidget* previous = nullptr;
    for (QWidget* w : chain) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace print
