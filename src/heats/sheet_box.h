#pragma once
// A number box of the heat sheets that reports its leaving after the text box has handled
// the focus change itself, so a check that puts the focus back into the box keeps its
// text selected.

#include "platform/ui/text_box.h"

#include <QLineEdit>

namespace heats {

class SheetBox : public QLineEdit {
    Q_OBJECT
public:
    explicit SheetBox(QWidget* parent) : QLineEdit(parent) { ui::keepFieldText(this, sjis::TextLimit::characters(5)); }

signals:
    void left();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace heats
