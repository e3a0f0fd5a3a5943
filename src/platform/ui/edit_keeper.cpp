#include "platform/ui/edit_keeper.h"

namespace ui {

void EditKeeper::beginCommit()
{
    committing_ = true;
    restDropped_ = false;
    beforeCommit_ = boxText();
}

void EditKeeper::endCommit()
{
    committing_ = false;
}

sjis::TakenInput EditKeeper::take(const QString& held, const QString& proposed, int cursor, sjis::TextLimit limit,
                                  bool oneLine)
{
    if (!committing_)
        return sjis::takeInput(held, proposed, cursor, limit, oneLine);
    if (restDropped_)
        return {held, int(cursor - (proposed.size() - held.size())), {}};
    const sjis::TakenInput typed = sjis::takeInput(held, proposed, cursor, {}, oneLine);
    // A character CP932 lacks refuses the whole commit, as it refuses a paste.
    const sjis::TakenInput commit = sjis::takeInput(beforeCommit_, typed.refused.isEmpty() ? typed.text : proposed,
                                                    typed.refused.isEmpty() ? typed.cursor : cursor, limit, oneLine);
    restDropped_ = !commit.refused.isEmpty() || commit.text != typed.text;
    return commit;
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
