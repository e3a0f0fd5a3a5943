#pragma once
// What the record screens' tests do as the operator: keys sent to a control, and the texts
// of the message boxes answered by script.

#include "platform/ui/message_box.h"

#include <QApplication>
#include <QKeyEvent>

#include <vector>

inline void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &event);
}

inline std::vector<QString> shownTexts(const ui::ScriptedMessageBoxes& boxes)
{
    std::vector<QString> result;
    for (const ui::MsgRequest& r : boxes.shown())
        result.push_back(r.text);
    return result;
}
