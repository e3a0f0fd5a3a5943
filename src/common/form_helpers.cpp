#include "common/form_helpers.h"

#include "common/byte_text.h"
#include "common/text_trim.h"
#include "platform/ui/desktop.h"
#include "platform/ui/focus_selection.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

#include <typeinfo>

QLineEdit* plainTextBox(QWidget* control)
{
    // By the C++ type: a box built on QLineEdit without a meta-object of its own is still
    // a box of another kind; the free-text box is a plain one.
    auto* box = qobject_cast<QLineEdit*>(control);
    return box != nullptr && (typeid(*box) == typeid(QLineEdit) || typeid(*box) == typeid(ui::TextBox)) ? box : nullptr;
}

void SUB_FormCenter(QWidget* window)
{
    if (window != nullptr)
        ui::centerOnScreen(*window);
}

void SUB_FormShow(QWidget* window)
{
    if (window == nullptr)
        return;
    ui::WaitCursor hourglass;
    window->show();
    window->raise();
    window->activateWindow();
}

bool numKeyValueInRange(const NumKeyInput& box, QChar digit, int lower, int upper)
{
    const int start = box.selectionStart < 0 ? 0 : box.selectionStart;
    const QString value = trimHalfWidthBlanks(box.text.left(start)) + digit
        + trimHalfWidthBlanks(box.text.mid(start + std::max(0, box.selectionLength)));
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok && lower <= number && number <= upper;
}

void SUB_NumKeyCheck(QWidget* box, int& keyAscii, int lower, int upper)
{
    const QChar typed(static_cast<char16_t>(keyAscii));
    if (keyAscii < '0' || keyAscii > '9') {
        if (keyAscii != 8)
            keyAscii = 0;
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(box);
    if (edit == nullptr)
        return;
    const NumKeyInput input{edit->text(), edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition(),
                            static_cast<int>(edit->selectedText().size())};
    if (numKeyValueInRange(input, typed, lower, upper))
        return;
    keyAscii = 0;
    ui::msgBox(QStringLiteral("入力値が範囲を超えています。(%1～%2)").arg(lower).arg(upper), ui::MsgButtons::Ok,
               ui::MsgIcon::Exclamation, QStringLiteral("入力エラー"));
    SUB_TextSelectAll(box);
}

bool numKeySwallowed(QWidget* box, const QKeyEvent& event, int lower, int upper)
{
    if (event.text().isEmpty())
        return false;
    int key = event.text().at(0).unicode();
    // Tab, Enter and Escape type nothing into the box: they move the focus or reach the
    // screen's own keys, so the filter leaves them alone.
    if (key == '\t' || key == '\r' || key == '\n' || key == 0x1b)
        return false;
    SUB_NumKeyCheck(box, key, lower, upper);
    return key == 0;
}

void SUB_TextRightAlign(QWidget* control)
{
    QLineEdit* box = plainTextBox(control);
    // A box without a limit has no width to align in.
    const int width = box == nullptr ? 0 : ui::lengthLimit(box);
    if (width == 0)
        return;
    // A text wider than the box is left unaligned.
    box->setText(FNC_BytePadLeft(trimHalfWidthBlanks(box->text()), width));
}

void selectTrimmedText(QLineEdit& box)
{
    box.setText(trimHalfWidthBlanks(box.text()));
    ui::selectWholeText(box);
}

bool isClick(const QEvent* event)
{
    return event->type() == QEvent::MouseButtonRelease && static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}

void SUB_TextSelectAll(QWidget* control)
{
    if (QLineEdit* box = plainTextBox(control))
        selectTrimmedText(*box);
}

void SUB_TextRTrimSelect(QWidget* control)
{
    if (QLineEdit* box = plainTextBox(control)) {
        box->setText(trimTrailingHalfWidthBlanks(box->text()));
        ui::selectWholeText(*box);
    }
}
