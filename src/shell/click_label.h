#pragma once
// A label that reports clicks and double clicks: the item rows of the menus.

#include <QLabel>
#include <QMouseEvent>

namespace shell {

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            emit clicked();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            emit doubleClicked();
    }
};

} // namespace shell
