#pragma once
// Grid cells edited in place take text as the one box does (see FieldTextKeeper).

#include <QStyledItemDelegate>

namespace ui {

class FieldTextDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace ui
