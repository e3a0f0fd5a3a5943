#pragma once
// What an operator cannot see or reach on a laid-out window: a visible control that reaches
// outside its parent, and a label, button or check box narrower than its caption. Only the
// controls a screen places are looked at (on the window or in its plain frames), not the
// inner parts of lists, grids and combo boxes.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStringList>
#include <QWidget>

namespace geometry_check {

inline bool isPlainContainer(const QWidget& w)
{
    const char* name = w.metaObject()->className();
    return qobject_cast<const QGroupBox*>(&w) != nullptr || qstrcmp(name, "QFrame") == 0 || qstrcmp(name, "QWidget") == 0;
}

// The caption as drawn: "&&" is an ampersand, a single "&" marks the access key.
inline QString drawnCaption(const QString& text)
{
    QString drawn;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        drawn += text[i];
    }
    return drawn;
}

inline int captionWidth(const QWidget& w, const QString& text)
{
    int widest = 0;
    for (const QString& line : drawnCaption(text).split(u'\n'))
        widest = std::max(widest, QFontMetrics(w.font()).horizontalAdvance(line));
    return widest;
}

// The width the control needs to show its caption whole; 0 for controls without one.
inline int neededWidth(const QWidget& w)
{
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        if (label->wordWrap() || label->text().isEmpty())
            return 0;
        return captionWidth(w, label->text()) + (w.width() - w.contentsRect().width());
    }
    if (qobject_cast<const QCheckBox*>(&w) != nullptr || qobject_cast<const QRadioButton*>(&w) != nullptr)
        return w.sizeHint().width();
    if (const auto* button = qobject_cast<const QPushButton*>(&w))
        return button->text().isEmpty() ? 0 : captionWidth(w, button->text()) + 8;
    return 0;
}

// A combo box whose shown text is wider than its text field; such a box cuts what it shows.
inline bool comboCutsItsText(const QComboBox& combo)
{
    if (combo.currentText().isEmpty())
        return false;
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    return QFontMetrics(combo.font()).horizontalAdvance(combo.currentText()) + 4 > field.width();
}

inline void collect(const QWidget& container, const QString& path, QStringList& faults)
{
    for (QWidget* w : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow() || !w->isVisibleTo(container.window()))
            continue;
        const QString name = path + u'/' + (w->objectName().isEmpty() ? QString::fromUtf8(w->metaObject()->className()) : w->objectName());
        QString caption;
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            caption = b->text();
        else if (const auto* l = qobject_cast<const QLabel*>(w))
            caption = l->text();
        const QString what = name + u' ' + u'"' + caption + u'"';
        if (!container.rect().contains(w->geometry()))
            faults << what + QStringLiteral(" reaches outside its parent");
        if (neededWidth(*w) > w->width())
            faults << what + QStringLiteral(" cuts its caption");
        if (const auto* combo = qobject_cast<const QComboBox*>(w); combo != nullptr && comboCutsItsText(*combo))
            faults << what + QStringLiteral(" cuts its text \"") + combo->currentText() + u'"';
        if (isPlainContainer(*w))
            collect(*w, name, faults);
    }
}

inline QStringList faults(const QWidget& window)
{
    QStringList found;
    collect(window, QString(), found);
    return found;
}

} // namespace geometry_check
