/*
 * Lets the base class build the cell's editor, then passes a line edit to keepFieldText with the
 * limit; other editors stay unchanged.
 */
#include "platform/ui/field_text_delegate.h"

#include "platform/ui/text_box.h"

namespace ui {

QWidget* FieldTextDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* box = qobject_cast<QLineEdit*>(editor))
        keepFieldText(box, limit_);
    return editor;
}

} // namespace ui
