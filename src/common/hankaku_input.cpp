/*
 * Lets a form refuse text that is not all half-width: the control is narrowed to a plain text box,
 * and a box that fails is reported, refocused and answered with false.
 */
#include "common/hankaku_input.h"

#include "common/byte_text.h"
#include "common/form_helpers.h"
#include "platform/ui/message_box.h"

#include <QLineEdit>

bool FNC_HankakuInputCheck(QWidget* control)
{
    QLineEdit* box = plainTextBox(control);
    if (!box || FNC_HankakuCheck(box->text()))
        return true;
    ui::msgBox(QStringLiteral("半角文字以外の入力があります。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
               QStringLiteral("入力エラー"));
    box->setFocus();
    return false;
}
