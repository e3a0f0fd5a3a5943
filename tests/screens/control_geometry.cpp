/*
 * Measures a window's controls against the space they have and turns each misfit into a line of
 * text. geometryFaults walks the window's descendants, drops those that checkedControl refuses,
 * and tests the rest for place, cover and caption. The caption test goes through captionFaultOf to
 * a function for the kind of control, which works out the room and leaves the comparison to
 * captionFault; an empty string means no fault all the way up. geometryFaultsOnEveryPage repeats
 * the walk page by page and merges the lines by their text, so what describe writes also decides
 * which faults count as the same.
 */
#include "control_geometry.h"

#include "platform/ui/message_box.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>

namespace screentest {
namespace {

// Turns a caption into the text that is drawn: with mnemonics on, a single & marks the shortcut
// letter and takes no width, and && stands for one &. "A&&B &C" becomes "A&B C".
QString shownText(const QString& caption, bool mnemonic)
{
    if (!mnemonic)
        return caption;
    QString text = caption;
    // The doubled && is parked as \x01 first; otherwise the removal of single ampersands would
    // take both its halves and the measured text would come out too short.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

QString captionOf(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget))
        return box->title();
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
        return combo->currentText();
    return {};
}

QString describe(const QWidget& widget)
{
    const QRect g = widget.geometry();
    QString name = QString::fromLatin1(widget.metaObject()->className());
    if (!widget.objectName().isEmpty())
        name += QLatin1Char(' ') + widget.objectName();
    const QString caption = captionOf(widget);
    if (!caption.isEmpty())
        name += QStringLiteral(" \"") + caption + QLatin1Char('"');
    // The arg calls bind to the literal alone, not to the joined string, so a caption that itself
    // holds %1 stays as it is.
    return name + QStringLiteral(" at %1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
}

// Widgets whose children are laid out by Qt itself, or scroll inside them.
bool arrangesItsOwnChildren(const QWidget& widget)
{
    return qobject_cast<const QAbstractScrollArea*>(&widget) != nullptr
        || qobject_cast<const QComboBox*>(&widget) != nullptr
        || qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr
        || qobject_cast<const QLineEdit*>(&widget) != nullptr
        || qobject_cast<const QTabBar*>(&widget) != nullptr;
}

// Decides whether a control is examined at all. isVisibleTo asks whether it would show if the
// window did, so controls on a tab page that is not current drop out, and a child that is a window
// of its own is not placed inside this one.
bool checkedControl(const QWidget& widget, const QWidget& window)
{
    if (!widget.isVisibleTo(&window) || widget.isWindow())
        return false;
    // The walk starts at the parent, so a list or combo box is itself checked while the widgets
    // inside it are not. It stops before the window, whose own class therefore makes no
    // difference.
    for (const QWidget* up = widget.parentWidget(); up != nullptr && up != &window; up = up->parentWidget())
        if (arrangesItsOwnChildren(*up))
            return false;
    return true;
}

// The widest of the text's lines and the height they take, in the font's metrics.
QSize textSize(const QFontMetrics& metrics, const QString& text)
{
    int width = 0;
    // Splitting keeps empty parts, so an empty text still counts as one line: width 0, one line
    // high.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return {width, int(lines.size()) * metrics.height()};
}

QString captionFault(const QSize& need, const QRect& room)
{
    // An exact fit passes; one pixel more in either direction is a fault.
    if (need.width() <= room.width() && need.height() <= room.height())
        return {};
    return QStringLiteral("caption needs %1x%2 in %3x%4").arg(need.width()).arg(need.height())
        .arg(room.width()).arg(room.height());
}

QString labelFault(const QLabel& label)
{
    // Rich text is passed over because the plain font metrics would measure its markup as if it
    // were drawn. AutoText is put to the same guess that Qt uses to choose the format.
    if (label.text().isEmpty() || label.textFormat() == Qt::RichText
        || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text())))
        return {};
    const QFontMetrics metrics(label.font());
    QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    // A negative indent means QLabel picks its own: half the width of an "x" when there is a
    // frame, none otherwise. It is taken off the width once, and not at all for centred text. A
    // contents width of 60 with margin 2 and indent 4 leaves 60 - 4 - 4 = 52.
    const int indent = label.indent() >= 0 ? label.indent()
                       : label.frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    if (!(label.alignment() & Qt::AlignHCenter))
        room.setWidth(room.width() - indent);
    const QString text = shownText(label.text(), label.buddy() != nullptr);
    if (label.wordWrap()) {
        // The width is the real one and the height practically unlimited, so the result tells how
        // tall the wrapped text grows. A single word wider than the room cannot wrap and still
        // shows up as too wide.
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text);
        return captionFault(wrapped.size(), room);
    }
    return captionFault(textSize(metrics, text), room);
}

QString buttonFault(const QAbstractButton& button)
{
    if (button.text().isEmpty())
        return {};
    QStyleOptionButton option;
    // initFrom copies what widgets have in common, such as rectangle, state and font metrics; the
    // caption belongs to the button option and has to be set separately.
    option.initFrom(&button);
    option.text = button.text();
    // The style keeps a different contents rectangle for each kind: beside the indicator for check
    // boxes and option buttons, inside the bevel for push buttons. Any further button class is
    // left unmeasured by the last branch.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button) != nullptr)
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&button) != nullptr)
        contents = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<const QPushButton*>(&button) == nullptr)
        return {};
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    return captionFault(textSize(button.fontMetrics(), shownText(button.text(), true)), room);
}

QString dropDownFault(const QComboBox& combo)
{
    if (combo.isEditable())
        return {};
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = false;
    const QRect room = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    // Every item is measured, not just the current one, since any of them can be chosen later. The
    // first that does not fit is reported and ends the search, so a box gives at most one caption
    // fault. Item texts are measured with their ampersands as they stand.
    for (int i = 0; i < combo.count(); ++i)
        if (const QString fault = captionFault(textSize(combo.fontMetrics(), combo.itemText(i)), room); !fault.isEmpty())
            return QStringLiteral("item \"") + combo.itemText(i) + QStringLiteral("\" ") + fault;
    return {};
}

QString groupFault(const QGroupBox& box)
{
    if (box.title().isEmpty())
        return {};
    const QSize need = textSize(box.fontMetrics(), shownText(box.title(), true));
    // Width alone decides here, against the whole box; the height appears in the message but
    // cannot cause a fault by itself.
    return need.width() <= box.width() ? QString() : captionFault(need, box.rect());
}

QString captionFaultOf(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return labelFault(*label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return buttonFault(*button);
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
        return dropDownFault(*combo);
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget))
        return groupFault(*box);
    return {};
}

// The ink of a caption drawn aligned in `room` (the widget's own coordinates), each line
// where the style draws the lines as one aligned block.
QRect captionInk(const QWidget& widget, const QString& text, const QRect& room, Qt::Alignment alignment)
{
    if (text.isEmpty())
        return {};
    const QFontMetrics metrics = widget.fontMetrics();
    const QRect block = QStyle::alignedRect(widget.layoutDirection(), alignment, textSize(metrics, text), room);
    QRect ink;
    // Text is positioned by its baseline, and tightBoundingRect is relative to it, so each line's
    // ink is shifted there. With the block's top at 10, an ascent of 12 and a line height of 15,
    // the baselines lie at 22 and 37.
    int baseline = block.top() + metrics.ascent();
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QRect lineBlock = QStyle::alignedRect(widget.layoutDirection(), alignment & Qt::AlignHorizontal_Mask,
                                                    QSize(metrics.horizontalAdvance(line), block.height()), block);
        ink |= metrics.tightBoundingRect(line).translated(lineBlock.left(), baseline);
        baseline += metrics.height();
    }
    return ink;
}

// What the control paints, in its parent's coordinates: a label without a frame or a
// background paints only its caption, a check box or option button its box and caption;
// every other control its whole area.
QRect paintedArea(const QWidget& widget)
{
    // A filled background covers everything below it, so this test comes before the narrower ones
    // for labels and buttons.
    if (widget.autoFillBackground())
        return widget.geometry();
    if (const auto* label = qobject_cast<const QLabel*>(&widget); label != nullptr && label->frameShape() == QFrame::NoFrame) {
        if (!label->pixmap().isNull())
            return widget.geometry();
        return captionInk(widget, shownText(label->text(), label->buddy() != nullptr), label->contentsRect(),
                          label->alignment()).translated(widget.pos());
    }
    const auto* box = qobject_cast<const QAbstractButton*>(&widget);
    // Widgets that are no buttons end here too, among them framed labels, lists and edit boxes,
    // and count with their full rectangle.
    if (box == nullptr || qobject_cast<const QPushButton*>(box) != nullptr)
        return widget.geometry();
    const bool check = qobject_cast<const QCheckBox*>(box) != nullptr;
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect indicator = box->style()->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator,
                                                         &option, box);
    const QRect contents = box->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                                        &option, box);
    const QRect ink = captionInk(widget, shownText(box->text(), true), contents, Qt::AlignLeft | Qt::AlignVCenter);
    // Indicator and ink are in the widget's own coordinates; moving them by its position makes
    // them comparable with its siblings. Without a caption the indicator alone remains.
    return (indicator | ink).translated(widget.pos());
}

// Labels, buttons and boxes with a caption; boxes that take text and lists may overlap each
// other's frames as the layouts place them.
bool captioned(const QWidget& widget)
{
    return qobject_cast<const QLabel*>(&widget) != nullptr || qobject_cast<const QAbstractButton*>(&widget) != nullptr
        || qobject_cast<const QGroupBox*>(&widget) != nullptr;
}

// A sibling stacked above the control (later among its parent's children) that paints over
// part of what the control paints, where one of them shows a caption.
const QWidget* coveringSibling(const QWidget& widget, const QWidget& window)
{
    const QRect painted = paintedArea(widget);
    // A frameless label with neither text nor pixmap paints nothing, so nothing can hide it.
    if (painted.isEmpty())
        return nullptr;
    const QObjectList& siblings = widget.parentWidget()->children();
    // Qt keeps a parent's children in stacking order, so starting just after the control looks
    // only at what lies above it. Each overlapping pair is thus reported from the lower control's
    // side, and the first cover found is enough.
    for (qsizetype i = siblings.indexOf(&widget) + 1; i < siblings.size(); ++i) {
        const auto* other = qobject_cast<const QWidget*>(siblings[i]);
        if (other != nullptr && checkedControl(*other, window) && (captioned(widget) || captioned(*other))
            && paintedArea(*other).intersects(painted))
            return other;
    }
    return nullptr;
}

} // namespace

// One control can add up to three lines, one for each test, and the title of a top-level window
// one more ahead of them.
QStringList geometryFaults(QWidget& window)
{
    QStringList faults;
    if (window.isWindow() && ui::titleBarWidth(window) > window.width())
        faults << QStringLiteral("title needs %1 in %2").arg(ui::titleBarWidth(window)).arg(window.width());
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!checkedControl(*control, window))
            continue;
        const QWidget& parent = *control->parentWidget();
        // geometry() is in the parent's coordinates, as is parent.rect(), so they compare
        // directly. The parent is the immediate one: a button may lie well within the window and
        // still be cut off by its frame.
        if (!parent.rect().contains(control->geometry()))
            faults << describe(*control) + QStringLiteral(": outside its parent ") + describe(parent);
        if (const QWidget* over = coveringSibling(*control, window))
            faults << describe(*control) + QStringLiteral(": covered by ") + describe(*over);
        if (const QString fault = captionFaultOf(*control); !fault.isEmpty())
            faults << describe(*control) + QStringLiteral(": ") + fault;
    }
    return faults;
}

QStringList geometryFaultsOnEveryPage(QWidget& window)
{
    QStringList faults = geometryFaults(window);
    // The first pass above already covers the pages now showing, so the loop turns only to the
    // other enabled ones.
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(&window))
            continue;
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == shown || !tabs->isTabEnabled(page))
                continue;
            tabs->setCurrentIndex(page);
            // Lets events queued by the page change, such as layout requests, run before anything
            // is measured.
            QCoreApplication::processEvents();
            for (const QString& fault : geometryFaults(window))
                if (!faults.contains(fault))
                    faults << fault;
        }
        // Put back before the next tab control is walked, so each one is examined with the others
        // on their original pages.
        tabs->setCurrentIndex(shown);
    }
    return faults;
}

} // namespace screentest
