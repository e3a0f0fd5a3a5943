/*
 * Builds the controls of the set-up screens at positions given in twips, and adjusts them once
 * they are filled. The building functions hand back a child of the given parent, which owns and
 * deletes it. placeHeadings and fitRowToContents work in pixels on finished controls: they measure
 * the font and the items as they are at that moment, so fonts must be set and boxes filled before
 * they are called.
 */
#include "setup/screen_parts.h"

#include "common/settings_getters.h"
#include "platform/ui/list_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace setup::parts {

QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* label = new QLabel(text, parent);
    // Drawn from the top as a caption over a box or list stands, not into the box below it.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::setGeometryTwips(*label, left, top, width, 300);
    return label;
}

QLineEdit* textBox(QWidget* parent, int maxLength, int left, int top, int width, bool inputMethod)
{
    // The wrapped limit selects the overload below, so both kinds of limit share one construction.
    return textBox(parent, sjis::TextLimit::characters(maxLength), left, top, width, inputMethod);
}

QLineEdit* textBox(QWidget* parent, sjis::TextLimit limit, int left, int top, int width, bool inputMethod)
{
    auto* edit = new ui::TextBox(limit, parent);
    edit->setAttribute(Qt::WA_InputMethodEnabled, inputMethod);
    ui::setGeometryTwips(*edit, left, top, width, 330);
    return edit;
}

QPushButton* button(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* b = new QPushButton(text, parent);
    // In a dialog a push button is auto-default unless told otherwise, and Enter would press it
    // while it has the focus.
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

QComboBox* dropDown(QWidget* parent, int left, int top, int width, int height)
{
    auto* box = new QComboBox(parent);
    ui::setGeometryTwips(*box, left, top, width, height);
    return box;
}

QListWidget* fixedList(QWidget* parent, int left, int top, int width, int lines)
{
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // placeHeadings measures this font and counts on its fixed pitch, so a proportional face would
    // put the headings off their columns.
    list->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    // Each line counts 240 twips, with 60 added once: 10 lines give 2460.
    ui::setGeometryTwips(*list, left, top, width, lines * 240 + 60);
    return list;
}

void placeHeadings(const QListWidget* list, const std::vector<std::pair<QLabel*, int>>& columns)
{
    // An item's text starts after the frame and the style's focus margin.
    const int textLeft = list->x() + list->frameWidth()
        + list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const double halfWidth = QFontMetricsF(list->font()).horizontalAdvance(QLatin1Char('0'));
    for (const auto& [heading, byteColumn] : columns) {
        // An indent or margin would start the heading's text to the right of the column its label
        // is moved to.
        heading->setIndent(0);
        heading->setMargin(0);
        // At 6.5 pixels a half-width character, column 11 lies 71.5 pixels in and is placed 72
        // after textLeft. Rounding comes after the multiplication, so the error stays within half
        // a pixel however far right the column is.
        heading->move(textLeft + static_cast<int>(byteColumn * halfWidth + 0.5), heading->y());
        heading->resize(std::max(heading->width(), heading->sizeHint().width()), heading->height());
    }
}

void fitRowToContents(const std::vector<std::pair<QWidget*, QLabel*>>& row)
{
    // Grows along the row, so the entries must come in left-to-right order. If the first box needs
    // 20 pixels more and the second 10, the second moves by 20 and those after it by 30.
    int shift = 0;
    for (const auto& [box, caption] : row) {
        box->move(box->x() + shift, box->y());
        if (caption != nullptr)
            caption->move(caption->x() + shift, caption->y());
        if (auto* combo = qobject_cast<QComboBox*>(box)) {
            // Under this policy the size hint follows the items held now; items added later are
            // not allowed for.
            combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            const int wanted = combo->sizeHint().width();
            // Boxes are only widened; one with room to spare keeps its width and adds nothing to
            // the shift.
            if (wanted > combo->width()) {
                shift += wanted - combo->width();
                combo->resize(wanted, combo->height());
            }
        }
    }
}

void pageList(QListWidget* list, int page, bool down)
{
    auto control = *ui::ListControl::of(list);
    const auto top = static_cast<short>(control.topIndex());
    const auto size = static_cast<short>(page);
    control.setTopIndex(down ? FNC_PageDownTop(top, size, static_cast<short>(control.count())) : FNC_PageUpTop(top, size));
}

} // namespace setup::parts
