#pragma once
// What the keepers of free-text boxes share: an input-method commit reaches a box a character
// at a time, each through the screen's key rules (see key_preview), but is one edit. Each
// character is taken as it comes, as if typed, but judged with the commit so far against the
// text the box held before the commit: the limit, a half-width kana with its sound mark, a
// combining mark with its character and an edit that changes nothing hold for the whole
// commit. Once the limit cuts the commit or a character CP932 lacks refuses it whole, the rest
// of it is dropped (a sound mark with its kana).

#include "platform/sjis/text_input.h"

#include <QObject>

namespace ui {

class EditKeeper : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void beginCommit();
    void endCommit();

protected:
    virtual QString boxText() const = 0;
    // sjis::takeInput of the change from `held`, the box's text before it, to `proposed`.
    sjis::TakenInput take(const QString& held, const QString& proposed, int cursor, sjis::TextLimit limit,
                          bool oneLine);

private:
    bool committing_ = false;
    bool restDropped_ = false;
    QString beforeCommit_;
};

// The keeper of the box or of the line edit inside it (an editable combo box); null when none.
EditKeeper* editKeeperOf(QObject* box);

} // namespace ui
