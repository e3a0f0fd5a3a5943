#pragma once
// The registers' screens driven as an operator would: keys, clicks on list lines, and
// message boxes answered by script.

#include "gui_app.h"
#include "meet_fixture.h"
#include "test_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

inline void press(QWidget* target, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The operator leaves the box (the screen's handler of leaving it runs).
inline void leave(QWidget* box)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &event);
}

// A click on a list line as the list reports it.
template <class Form> void clickLine(Form& form, int row)
{
    form.List1->setCurrentRow(row);
    form.List1_Click();
}

class ScreenTest : public testing::Test {
protected:
    explicit ScreenTest(const QString& sql = {}) : meet_(sql), opened_(meet_.path()) { guiApp(); }
    QString value(const QString& sql) const { return meet_.value(sql).toString(); }
    testsupport::MeetDatabase meet_;
    testsupport::OpenedMeet opened_;
};
