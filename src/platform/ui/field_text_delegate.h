#pragma once
// Grid cells edited in place take text as the one box does (see FieldTextKeeper).

#include "platform/sjis/text_input.h"

#include <QStyledItemDelegate>

namespace ui {

class FieldTextDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit FieldTextDelegate(QObject* parent, sjis::TextLimit limit = {}) : QStyledItemDelegate(parent), limit_(limit) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    sjis::TextLimit limit_;
};

} // namespace ui
