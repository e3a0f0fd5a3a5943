/*
 * Keeps two lists from having a selection at the same time and matches the move buttons to the
 * list last pressed. An event filter on both lists does the work; until the first press,
 * selections and buttons stay as the screen set them.
 */
#include "common/list_pair.h"

#include <QEvent>
#include <QListWidget>
#include <QPushButton>

namespace {

class ListPairWatcher : public QObject {
public:
    ListPairWatcher(QListWidget* upper, QListWidget* lower, const ListPairButtons& buttons)
        : QObject(upper), upper_(upper), lower_(lower), buttons_(buttons)
    {
        // Mouse presses in a QListWidget arrive at its viewport, so a filter on the list itself
        // would miss them.
        upper->viewport()->installEventFilter(this);
        lower->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            if (watched == upper_->viewport())
                pressed(true);
            else if (watched == lower_->viewport())
                pressed(false);
        }
        // The event is passed on, so the pressed list still makes its own selection afterwards.
        return QObject::eventFilter(watched, event);
    }

private:
    void pressed(bool upper)
    {
        (upper ? lower_ : upper_)->clearSelection();
        buttons_.down->setEnabled(upper);
        buttons_.allDown->setEnabled(upper);
        buttons_.up->setEnabled(!upper);
        buttons_.allUp->setEnabled(!upper);
    }

    QListWidget* upper_;
    QListWidget* lower_;
    ListPairButtons buttons_;
};

} // namespace

void SUB_ListPairWatch(QListWidget* upper, QListWidget* lower, const ListPairButtons& buttons)
{
    // The upper list owns the watcher as its QObject parent and deletes it. The lower list and all
    // four buttons are held as plain pointers and must exist whenever a press is handled.
    new ListPairWatcher(upper, lower, buttons);
}
