#pragma once
// Keys as an operator types them into a chooser's boxes, and the texts of the messages the
// scripted responder answered.
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QWidget>

namespace choosertest {

inline void press(QWidget* box, int key, QChar text = {})
{
    QKeyEvent down(QEvent::KeyPress, key == Qt::Key_unknown ? text.unicode() : key, Qt::NoModifier,
                   text.isNull() ? QString() : QString(text));
    QApplication::sendEvent(box, &down);
}

inline void type(QWidget* box, const QString& keys)
{
    box->setFocus();
    for (QChar c : keys)
        press(box, Qt::Key_unknown, c);
}

inline QStringList shownTexts(const ui::ScriptedMessageBoxes& boxes)
{
    QStringList texts;
    for (const auto& shown : boxes.shown())
        texts << shown.text;
    return texts;
}

} // namespace choosertest
