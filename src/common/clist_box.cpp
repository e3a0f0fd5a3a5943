/*
 * Keeps a client list's horizontal scroll range matched to its widest item, measured in twips.
 * setClient comes first; after that, adding, removing, clearing or changing a setting leads to
 * UpdateHScroll, which works out the extent, and applyExtent, which writes it to the scroll bar.
 * The same applyExtent runs again whenever the bar reports a new range.
 */
#include "common/clist_box.h"

#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QScrollBar>

#include <stdexcept>

ClistBox::~ClistBox()
{
    // The watch's handler captures this object but is tied to the list, which may outlive it.
    QObject::disconnect(rangeWatch_);
}

QListWidget& ClistBox::requireClient() const
{
    // The QPointer turns null when the list is destroyed elsewhere, so a lost client throws just
    // as one never set does.
    if (!hasClient_ || client_.isNull())
        throw std::logic_error("ClistBox: no client list box is set");
    return *client_;
}

int ClistBox::textWidth(const QString& text) const
{
    return ui::pixelsToTwips(QFontMetrics(requireClient().window()->font()).horizontalAdvance(text));
}

void ClistBox::UpdateHScroll()
{
    QListWidget& list = requireClient();
    if (widestItem_ > width_ && hScroll_) {
        // The cap goes to the list as it stands; the widest item is converted to pixels.
        const bool capped = hScrollWidth_ != 0 && widestItem_ >= hScrollWidth_;
        extent_ = capped ? hScrollWidth_ : ui::twipsToPixels(widestItem_);
    } else {
        extent_ = 0;
    }
    list.setHorizontalScrollBarPolicy(extent_ == 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    applyExtent();
}

void ClistBox::applyExtent() const
{
    // The range watch can call this at any time, so a missing client is passed over here instead
    // of throwing.
    if (extent_ == 0 || client_.isNull())
        return;
    QScrollBar* bar = client_->horizontalScrollBar();
    // An extent of 500 pixels in a viewport 320 wide gives a maximum of 180.
    const int maximum = std::max(0, extent_ - client_->viewport()->width());
    // setRange raises rangeChanged, which calls back here; the second pass finds the range already
    // right and ends.
    if (bar->minimum() != 0 || bar->maximum() != maximum)
        bar->setRange(0, maximum);
}

void ClistBox::setHScroll(bool newHScroll)
{
    requireClient();
    hScroll_ = newHScroll;
    UpdateHScroll();
}

void ClistBox::setHScrollWidth(short newHScrollWidth)
{
    requireClient();
    hScrollWidth_ = newHScrollWidth;
    UpdateHScroll();
}

void ClistBox::setWidth(short newListBoxWidth)
{
    requireClient();
    width_ = newListBoxWidth;
    UpdateHScroll();
}

void ClistBox::setClient(QWidget* newClient)
{
    if (auto* list = qobject_cast<QListWidget*>(newClient)) {
        QObject::disconnect(rangeWatch_);
        client_ = list;
        hasClient_ = true;
        // The list sets its scroll range from its items whenever it lays them out; the
        // extent then replaces it, as the list box's own extent would.
        rangeWatch_ = ui::connect(list->horizontalScrollBar(), &QScrollBar::rangeChanged, list,
                                       [this] { applyExtent(); });
        return;
    }
    const QString name = newClient != nullptr ? newClient->objectName() : QString();
    ui::msgBox(name + QStringLiteral(" is not a ListBox. Cannot make it a new client. Ignored."),
               ui::MsgButtons::Ok, ui::MsgIcon::None, QStringLiteral("ListBox Class Error"));
}

void ClistBox::AddItem(const QString& newItem)
{
    QListWidget& list = requireClient();
    const int width = textWidth(newItem);
    if (width > widestItem_) {
        widestItem_ = width;
        UpdateHScroll();
    }
    list.addItem(newItem);
    list.setCurrentRow(list.count() - 1);
}

void ClistBox::RemoveItem(short removeItemIndex)
{
    QListWidget& list = requireClient();
    const QListWidgetItem* item = list.item(removeItemIndex);
    if (item == nullptr)
        return;
    // Measured before the delete, since the item and its text are gone afterwards.
    const int width = textWidth(item->text());
    delete list.takeItem(removeItemIndex);
    // The row that moved up is selected, or the new last row; an emptied list gets -1, no
    // selection.
    list.setCurrentRow(removeItemIndex >= list.count() ? list.count() - 1 : removeItemIndex);
    // Only losing an item of the greatest width can shrink the extent: of 900, 1500 and 1200,
    // removing 1500 rescans and leaves 1200.
    if (width == widestItem_) {
        widestItem_ = 0;
        for (int i = 0; i < list.count(); ++i)
            widestItem_ = std::max(widestItem_, textWidth(list.item(i)->text()));
        UpdateHScroll();
    }
}

void ClistBox::ClearListBox()
{
    QListWidget& list = requireClient();
    widestItem_ = 0;
    UpdateHScroll();
    list.clear();
}
