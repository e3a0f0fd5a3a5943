/*
 * Passes the focus loss to QLineEdit first, then emits left().
 */
#include "heats/sheet_box.h"

namespace heats {

void SheetBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit left();
}

} // namespace heats
