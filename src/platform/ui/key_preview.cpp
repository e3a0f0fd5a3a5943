#include "platform/ui/key_preview.h"

#include "platform/ui/edit_keeper.h"
#include "platform/ui/screen.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStringView>

namespace ui {
namespace {

Screen* screenOf(QObject* watched)
{
    return watched->isWidgetType() ? qobject_cast<Screen*>(static_cast<QWidget*>(watched)->window())
                                   : nullptr;
}

// The key a character is typed with: its own for printable ASCII (the key of "a" is Qt::Key_A),
// none for the rest.
int keyOfCharacter(QStringView character)
{
    const char16_t first = character.front().unicode();
    if (character.size() != 1 || first < 0x20 || first >= 0x7f)
        return 0;
    return QChar(first).toUpper().unicode();
}

// Alt with a letter that neither a mnemonic (a shortcut, taken before the key is sent), an open
// menu nor the window's own keys took types nothing, in any box (Qt's boxes would type the
// letter, a list would search for it), as on the desktops the screens were laid out for.
bool isAltLetter(const QKeyEvent& key)
{
    const auto held = key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
    return held == Qt::AltModifier && !key.text().isEmpty() && key.text().front().isPrint();
}

// Application-wide filter that hands each key press to the window before the control.
// When the window lets the key through, the filter delivers it to the control itself, so
// that the window does not see it a second time while it travels up to the control's parents.
class KeyPreviewFilter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event == delivering_)
            return false;
        // A key comes to a window system's window before the control it is meant for: it is
        // looked at once it reaches that control (an open menu's, when one is open).
        if (event->type() == QEvent::KeyPress && watched->isWidgetType())
            return keyPressed(static_cast<QWidget*>(watched), static_cast<QKeyEvent&>(*event));
        if (event->type() == QEvent::InputMethod)
            return typeCommit(watched, static_cast<QInputMethodEvent&>(*event));
        return false;
    }

private:
    // The window's own keys first, then the rule for Alt with a letter, then the control.
    bool keyPressed(QWidget* target, QKeyEvent& key)
    {
        // An open menu takes its keys as its own, Alt with its items' letters included. Alt
        // itself, pressed before the letter, stays with the menu: Qt's menu would close on it
        // and the letter would reach the window beneath instead of the item.
        if (qobject_cast<QMenu*>(target) != nullptr)
            return key.key() == Qt::Key_Alt && swallow(key);
        Screen* screen = screenOf(target);
        if (screen != nullptr)
            return previewKey(*screen, target, key);
        if (isAltLetter(key))
            return swallow(key);
        // A window that is not a screen (the desktop's own dialogs, a viewer): Enter on a
        // button presses it there as on a screen.
        auto* button = qobject_cast<QPushButton*>(target);
        if (isEnterAlone(key) && button != nullptr && button->isEnabled()) {
            button->click();
            return swallow(key);
        }
        return false;
    }

    static bool swallow(QKeyEvent& key)
    {
        key.accept();
        return true;
    }

    bool previewKey(Screen& screen, QWidget* target, QKeyEvent& key)
    {
        // A disabled window (the menu while the import window is open, a screen under the wait
        // box) still gets the keys the window system sends it; as a disabled control, it acts on none.
        if (!target->isEnabled())
            return isAltLetter(key) && swallow(key);
        QPointer<QWidget> guard(target);
        if (screen.previewKeyFor(key, target))
            return swallow(key);
        if (isAltLetter(key))
            return swallow(key);
        if (guard.isNull() || target == &screen)
            return false;
        deliver(target, &key);
        return swallow(key);
    }

    // The text an input method commits into a screen's control is typed into it a character
    // at a time, through the screen's preview, its filters and the control's own keys, as the
    // keyboard would type it; a free-text box judges what passes as one edit. What the event
    // replaces and the text still being composed are delivered around the typed characters.
    bool typeCommit(QObject* watched, QInputMethodEvent& commit)
    {
        if (commit.commitString().isEmpty() || screenOf(watched) == nullptr)
            return false;
        QPointer<QObject> target(watched);
        typeAsOneEdit(target, commit);
        if (!target.isNull() && !commit.preeditString().isEmpty()) {
            QInputMethodEvent composing(commit.preeditString(), commit.attributes());
            deliver(target, &composing);
        }
        commit.accept();
        return true;
    }

    // The replaced text and the committed characters, which the box's keeper judges together,
    // as one edit.
    void typeAsOneEdit(const QPointer<QObject>& target, const QInputMethodEvent& commit)
    {
        // Ended however the typing ends (the keeper may go with its box meanwhile).
        struct Commit {
            QPointer<EditKeeper> keeper;
            ~Commit()
            {
                if (!keeper.isNull())
                    keeper->endCommit();
            }
        } keeper{editKeeperOf(target.data())};
        if (!keeper.keeper.isNull())
            keeper.keeper->beginCommit();
        QInputMethodEvent replace(QString(), {});
        replace.setCommitString(QString(), commit.replacementStart(), commit.replacementLength());
        deliver(target, &replace);
        const QString typed = commit.commitString();
        for (qsizetype at = 0; at < typed.size() && !target.isNull();) {
            const qsizetype length = typed.at(at).isHighSurrogate() && at + 1 < typed.size() ? 2 : 1;
            const QString character = typed.mid(at, length);
            at += length;
            const int key = keyOfCharacter(character);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, character);
            QCoreApplication::sendEvent(target, &press);
            if (target.isNull())
                break;
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, character);
            QCoreApplication::sendEvent(target, &release);
        }
    }

    void deliver(QObject* target, QEvent* event)
    {
        if (target == nullptr)
            return;
        const QScopedValueRollback delivering(delivering_, event);
        QCoreApplication::sendEvent(target, event);
    }

    QEvent* delivering_ = nullptr;
};

} // namespace

bool isEnterAlone(const QKeyEvent& key)
{
    const auto held = key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && held == Qt::NoModifier;
}

void installKeyPreview()
{
    static QPointer<KeyPreviewFilter> filter;
    if (filter.isNull() && QCoreApplication::instance() != nullptr) {
        filter = new KeyPreviewFilter;
        filter->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
}

} // namespace ui
