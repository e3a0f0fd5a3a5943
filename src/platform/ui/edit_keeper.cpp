#include "platform/ui/edit_keeper.h"

namespace ui {

void EditKeeper::beginCommit()
{
    committing_ = true;
    beforeCommit_ = boxText();
}

void EditKeeper::endCommit()
{
    if (!committing_)
        return;
    committing_ = false;
    takeCommit(beforeCommit_);
}

EditKeeper* editKeeperOf(QObject* box)
{
    if (auto* keeper = box->findChild<EditKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        return keeper;
    // An editable combo box hands what it is given to its line edit, the keeper's box.
    for (QObject* child : box->children())
        if (child->isWidgetType())
            if (auto* keeper = child->findChild<EditKeeper*>(QString(), Qt::FindDirectChildrenOnly))
                return keeper;
    return nullptr;
}

} // namespace ui
