#pragma once
// The result entry screen opened on a test heat, with the keys an operator presses.
#include "results/form28.h"

#include "heat_fixture.h"
#include "platform/ui/message_box.h"
#include "shell/click_label.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "gui_app.h"

#include <gtest/gtest.h>

#include <memory>

namespace resultstest {

class EntryScreen : public testing::Test {
protected:
    EntryScreen() { guiApp(); }
    ~EntryScreen() override { clearCurrentEvent(); }

    // Opens the screen on the heat of spec after `rows` (by default lanes 1 and 2 seeded with
    // swimmers 101 and 102) were added to a meet with the register.
    void open(const EventSpec& spec, const QString& rows = {})
    {
        meet_ = std::make_unique<testsupport::MeetDatabase>(
            registerSql() + (rows.isEmpty() ? heatRowSql(spec, 1, 101) + heatRowSql(spec, 2, 102) : rows));
        opened_ = std::make_unique<testsupport::OpenedMeet>(meet_->path());
        setCurrentEvent(spec);
        setRecordNames();
        form_ = std::make_unique<results::Form28>();
        ASSERT_TRUE(form_->load());
    }
    void type(QWidget* box, const QString& text)
    {
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->clear();
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
    void press(QWidget* box, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(box, &down);
    }
    // A click on the lane number at the left of a lane's row (which opens an empty lane).
    void clickLaneNumber(int lane)
    {
        const QList<shell::ClickLabel*> numbers = form_->findChildren<shell::ClickLabel*>();
        shell::ClickLabel* number = numbers.at((lane - 1) * 2); // each row's left number, then its right
        ASSERT_EQ(number->text().trimmed(), QString::number(lane));
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(number, &click);
    }
    // Types a goal into a lane's goal box and confirms it with Enter.
    void enterGoal(int lane, const QString& typed)
    {
        type(form_->goalBox(lane), typed);
        press(form_->goalBox(lane), Qt::Key_Return);
    }
    QString stored(int lane, const QString& column) const
    {
        return meet_->value(QStringLiteral("SELECT %1 FROM 記録マスター WHERE 水路 = %2").arg(column).arg(lane)).toString();
    }

    std::unique_ptr<testsupport::MeetDatabase> meet_;
    std::unique_ptr<testsupport::OpenedMeet> opened_;
    std::unique_ptr<results::Form28> form_;
    ui::ScriptedMessageBoxes boxes_;
};

} // namespace resultstest
