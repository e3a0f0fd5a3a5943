#include "setup/screen_parts.h"

#include "common/settings_getters.h"
#include "platform/ui/list_control.h"
#include "platform/ui/twips.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace setup::parts {

QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* label = new QLabel(text, parent);
    ui::setGeometryTwips(*label, left, top, width, 300);
    return label;
}

QLineEdit* textBox(QWidget* parent, int maxLength, int left, int top, int width, bool inputMethod)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    edit->setAttribute(Qt::WA_InputMethodEnabled, inputMethod);
    ui::setGeometryTwips(*edit, left, top, width, 330);
    return edit;
}

QPushButton* button(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    ui::setGeometryTwips(*b, left, top, width, 500);
    return b;
}

QLabel* hintLine(QWidget* parent, int left, int top, int width)
{
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::Box);
    label->setStyleSheet(QStringLiteral("color: blue"));
    ui::setGeometryTwips(*label, left, top, width, 330);
    return label;
}

QLabel* meetNameLabel(QWidget* parent, int left, int top, int width)
{
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background: white"));
    ui::setGeometryTwips(*label, left, top, width, 360);
    return label;
}

QListWidget* fixedList(QWidget* parent, int left, int top, int width, int lines)
{
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    ui::setGeometryTwips(*list, left, top, width, lines * 240 + 60);
    return list;
}

void pageList(QListWidget* list, int page, bool down)
{
    auto control = *ui::ListControl::of(list);
    const auto top = static_cast<short>(control.topIndex());
    const auto size = static_cast<short>(page);
    control.setTopIndex(down ? FNC_PageDownTop(top, size, static_cast<short>(control.count())) : FNC_PageUpTop(top, size));
}

} // namespace setup::parts
