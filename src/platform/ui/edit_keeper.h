#pragma once
// What the keepers of free-text boxes share: an input-method commit reaches a box a character
// at a time, each through the screen's key rules (see key_preview), but is one edit. While it
// is typed the keeper lets each character in; at its end the keeper takes the whole commit
// against the text the box held before it, so that the limit, a half-width kana with its sound
// mark and an edit that changes nothing are judged as for a paste.

#include <QObject>

namespace ui {

class EditKeeper : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void beginCommit();
    void endCommit();

protected:
    bool committing() const { return committing_; }
    // The box's text as it stands, and the edit that turned `before` into it taken whole.
    virtual QString boxText() const = 0;
    virtual void takeCommit(const QString& before) = 0;

private:
    bool committing_ = false;
    QString beforeCommit_;
};

// The keeper of the box or of the line edit inside it (an editable combo box); null when none.
EditKeeper* editKeeperOf(QObject* box);

} // namespace ui
