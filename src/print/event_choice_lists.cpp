/*
 * Creates the list and heading widgets with the same look for each screen that chooses events.
 */
#include "print/event_choice_lists.h"

#include "setup/screen_parts.h"

#include <QLabel>
#include <QListWidget>

namespace print {

using namespace setup::parts;

QListWidget* eventChoiceList(QWidget* parent, const char* name, int top)
{
    QListWidget* list = fixedList(parent, 240, top, 9015, 7);
    list->setObjectName(QString::fromUtf8(name));
    // Sorting places items by text as they are added, so a row number does not tell the order of
    // insertion.
    list->setSortingEnabled(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

QLabel* eventListHeading(QWidget* parent, int top)
{
    QLabel* label = caption(parent, QString(), 300, top, 8895);
    // A fixed-pitch font lets headings be aligned to columns with blanks.
    label->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    return label;
}

} // namespace print
