#include "text_box_checks.h"

#include "platform/sjis/text_input.h"
#include "platform/ui/message_box.h"
#include "platform/ui/plain_text_keeper.h"
#include "platform/ui/text_box.h"
#include "platform/ui/wrapped_line_box.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>

namespace screentest {

namespace {

// A box as the checks use it, whatever its class.
struct Box {
    QWidget* widget;
    std::function<QString()> text;
    std::function<void(const QString&)> show; // as the program shows a text, not as typed
    std::function<void()> toEnd;
    std::function<void()> paste;          // as the box's context menu pastes, past any key filter
    std::function<void(int)> selectLast;  // selects the last characters, as Shift+Left from the end
    std::optional<sjis::TextLimit> limit; // none: a box of its own checks (digits, times)
    bool ownValidation;
};

QString nameOf(const QWidget& box)
{
    const QPoint at = box.mapTo(box.window(), QPoint(0, 0));
    return QStringLiteral("%1 at %2,%3")
        .arg(QString::fromUtf8(box.metaObject()->className()))
        .arg(at.x())
        .arg(at.y());
}

// The messages shown, after a colon, for a fault line; nothing when none was.
QString shownMessages(const ui::ScriptedMessageBoxes& boxes)
{
    QStringList texts;
    for (const ui::MsgRequest& request : boxes.shown())
        texts << request.text;
    return texts.isEmpty() ? QString() : QStringLiteral(", showing: ") + texts.join(QStringLiteral(" / "));
}

// Keys and the input method reach the widget that has the focus, which for a combo box's
// line is the combo box. Null when the box cannot take the focus (on a page not shown).
QWidget* focusOn(Box& box)
{
    QWidget* window = box.widget->window();
    window->activateWindow();
    std::ignore = QTest::qWaitForWindowActive(window, 1000);
    box.widget->setFocus(Qt::MouseFocusReason);
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == box.widget || focus == box.widget->parentWidget()) ? focus : nullptr;
}

// Each character its own key press.
void typeCharacters(QWidget* target, const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length;
        // A letter or digit comes with its key, as the keyboard sends it; other characters without.
        const QChar first = character.at(0);
        const int key = character.size() == 1 && first.unicode() < 0x80 && first.isLetterOrNumber()
                            ? first.toUpper().unicode()
                            : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, character);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, character);
        QApplication::sendEvent(target, &release);
    }
}

// The whole text in one commit, as the input method commits a converted word.
void commit(QWidget* target, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(target, &event);
}

struct Door {
    const char* how;
    void (*enter)(QWidget*, const QString&);
};
const Door kDoors[] = {{"typed", typeCharacters}, {"committed by the input method", commit}};

void paste(Box& box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    box.toEnd();
    box.paste();
}

// A paste that changes nothing changes nothing: the same text pasted over the whole, after
// the program showed another record's text and then a stored one the box would not take (a
// character without a CP932 code, more than the limit).
QStringList sameTextPasteFaults(Box& box, const QString& filler)
{
    const QString stored = QStringLiteral("\U00020BB7") + filler + QStringLiteral("花");
    ui::ScriptedMessageBoxes refusals;
    box.show(QStringLiteral("川口　花子"));
    box.show(stored);
    QApplication::clipboard()->setText(stored);
    if (auto* edit = qobject_cast<QLineEdit*>(box.widget))
        edit->selectAll();
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(box.widget))
        lines->selectAll();
    box.paste();
    if (box.text() != stored || !refusals.shown().empty())
        return {nameOf(*box.widget) +
                QStringLiteral(": the same text pasted over the whole makes \"%1\" of \"%2\"")
                    .arg(box.text(), stored)};
    // The same last letter typed, then committed through the input method, over itself.
    QWidget* target = focusOn(box);
    if (target == nullptr)
        return {};
    QStringList faults;
    for (const auto& [how, enter] : kDoors) {
        box.show(QStringLiteral("川口　花子"));
        box.show(stored);
        box.selectLast(1);
        ui::ScriptedMessageBoxes shown;
        enter(target, QStringLiteral("花"));
        if (box.text() != stored || !shown.shown().empty())
            faults << nameOf(*box.widget) +
                          QStringLiteral(": 花 %1 over the last 花 makes \"%2\" of \"%3\"%4")
                              .arg(QString::fromUtf8(how), box.text(), stored, shownMessages(shown));
    }
    // A word committed over itself is one edit that changes nothing, however far the text
    // stands beyond the limit.
    const QString word = QStringLiteral("\U00020BB7") + filler + QStringLiteral("花子");
    box.show(word);
    box.selectLast(2);
    ui::ScriptedMessageBoxes shown;
    commit(target, QStringLiteral("花子"));
    if (box.text() != word || !shown.shown().empty())
        faults << nameOf(*box.widget) +
                      QStringLiteral(": 花子 committed over the last 花子 makes \"%1\" of \"%2\"%3")
                          .arg(box.text(), word, shownMessages(shown));
    return faults;
}

// A half-width kana and its sound mark committed where only one of them fits are dropped
// together, as a paste drops them.
QStringList splitSoundMarkFaults(Box& box, const QString& filler)
{
    QWidget* target = focusOn(box);
    if (target == nullptr)
        return {};
    box.show(filler);
    box.toEnd();
    ui::ScriptedMessageBoxes shown;
    commit(target, QStringLiteral("ｶﾞ"));
    if (box.text().endsWith(QStringLiteral("ｶ")))
        return {nameOf(*box.widget) + QStringLiteral(": ｶﾞ committed with room for one character makes \"%1\"%2")
                                          .arg(box.text(), shownMessages(shown))};
    return {};
}

// The keyboard and the input method are two doors into one box: a character or a word
// committed by the input method leaves the box, and the messages shown, as the same characters
// typed do, whatever rule the box or its screen has for typed characters.
QStringList inputMethodFaults(Box& box, const QString& start)
{
    QWidget* target = focusOn(box);
    if (target == nullptr)
        return {};
    QStringList faults;
    for (const QString& character : {QStringLiteral("7"), QStringLiteral("x"), QStringLiteral("花"),
                                     QStringLiteral("７"), QStringLiteral("\U00020BB7"), QStringLiteral("山田花子")}) {
        QStringList outcomes;
        for (const auto& door : kDoors) {
            box.show(start);
            box.toEnd();
            ui::ScriptedMessageBoxes shown;
            door.enter(target, character);
            outcomes << QStringLiteral("\"%1\"%2").arg(box.text(), shownMessages(shown));
        }
        if (outcomes.at(0) != outcomes.at(1))
            faults << nameOf(*box.widget) +
                          QStringLiteral(": %1 typed makes %2, committed by the input method %3")
                              .arg(character, outcomes.at(0), outcomes.at(1));
    }
    return faults;
}

QStringList faultsOf(Box box)
{
    QStringList faults;
    const QString before = box.text();
    const auto fault = [&](const QString& what) {
        faults << nameOf(*box.widget) + QStringLiteral(": ") + what;
    };

    box.show(QString());
    paste(box, QString::fromUtf16(u"1\r\n2\t3\u000b4\u0000\u007f", 10));
    if (sjis::withoutControlCharacters(box.text()) != box.text())
        fault(QStringLiteral("takes a control character"));
    faults << inputMethodFaults(box, before);

    const sjis::TextLimit limit = box.limit.value_or(sjis::TextLimit());
    // One unit short of the limit: no character outside the BMP fits whole.
    const QString filler(limit.count > 0 ? limit.count - 1 : 3, u'A');
    box.show(QString());
    paste(box, filler);
    // A box that does not take letters is a number or time box of its own checks.
    if (box.limit && !box.ownValidation && box.text() == filler) {
        const int room = limit.count > 0 ? 1 : 2;
        ui::ScriptedMessageBoxes refusals;
        for (const QString& refused : {QString::fromUtf8("\xf0\xa0\xae\xb7"), QStringLiteral("é")}) {
            box.show(filler);
            paste(box, refused);
            if (box.text() != filler)
                fault(QStringLiteral("takes %1, which code page 932 does not hold: \"%2\"")
                          .arg(refused, box.text()));
        }
        if (refusals.shown().size() != 2)
            fault(QStringLiteral("refuses a character without naming it"));
        box.show(filler);
        paste(box, QStringLiteral("あ\r\n"));
        const QString kept =
            sjis::measure(QStringLiteral("あ"), limit) <= room ? filler + QStringLiteral("あ") : filler;
        if (box.text() != kept)
            fault(QStringLiteral("pasted あ CR LF at its limit of %1 shows \"%2\"")
                      .arg(limit.count)
                      .arg(box.text()));
        faults << sameTextPasteFaults(box, filler);
        faults << splitSoundMarkFaults(box, filler);
    }
    box.show(before);
    return faults;
}

Box lineEditBox(QLineEdit* edit)
{
    const ui::FieldTextKeeper* keeper = ui::fieldTextKeeper(edit);
    return {edit,
            [edit] { return edit->text(); },
            [edit](const QString& text) { edit->setText(text); },
            [edit] { edit->end(false); },
            [edit] { edit->paste(); },
            [edit](int characters) {
                edit->end(false);
                edit->cursorBackward(true, characters);
            },
            keeper != nullptr ? std::optional(keeper->limit()) : std::nullopt,
            edit->validator() != nullptr};
}

} // namespace

QStringList textBoxFaults(QWidget& window)
{
    // A file dialog's box names a file of this computer, which the program opens, not a field.
    if (qobject_cast<QFileDialog*>(&window) != nullptr)
        return {};
    QStringList faults;
    // A window opened from this one is looked at as a window of its own.
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        if (edit->window() != &window || edit->isReadOnly() || !edit->isEnabled())
            continue;
        const bool spinBox = qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) != nullptr;
        if (!spinBox && ui::fieldTextKeeper(edit) == nullptr)
            faults << nameOf(*edit) + QStringLiteral(": takes text outside the one box's rule");
        faults << faultsOf(lineEditBox(edit));
    }
    // A grid edited in place: the editor its delegate gives the first editable cell of each
    // column, made apart from the grid so that nothing is stored.
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (view->window() != &window || view->editTriggers() == QAbstractItemView::NoEditTriggers ||
            model == nullptr || qobject_cast<QHeaderView*>(view) != nullptr)
            continue;
        for (int column = 0; column < model->columnCount(); ++column) {
            for (int row = 0; row < model->rowCount(); ++row) {
                const QModelIndex index = model->index(row, column);
                QAbstractItemDelegate* delegate = view->itemDelegateForIndex(index);
                if (!model->flags(index).testFlag(Qt::ItemIsEditable) || delegate == nullptr)
                    continue;
                std::unique_ptr<QWidget> editor(
                    delegate->createEditor(view->viewport(), QStyleOptionViewItem(), index));
                if (auto* edit = qobject_cast<QLineEdit*>(editor.get())) {
                    const QString cell = QStringLiteral("cell %1,%2 of ").arg(row).arg(column);
                    if (ui::fieldTextKeeper(edit) == nullptr)
                        faults << cell + nameOf(*view) +
                                      QStringLiteral(": takes text outside the one box's rule");
                    for (const QString& fault : faultsOf(lineEditBox(edit)))
                        faults << cell + fault;
                }
                break;
            }
        }
    }
    for (QPlainTextEdit* lines : window.findChildren<QPlainTextEdit*>()) {
        if (lines->window() == &window && !lines->isReadOnly() && lines->isEnabled() &&
            lines->findChild<ui::PlainTextKeeper*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
            faults << nameOf(*lines) + QStringLiteral(": takes text outside the one box's rule");
    }
    for (ui::WrappedLineBox* wrapped : window.findChildren<ui::WrappedLineBox*>()) {
        if (wrapped->window() != &window || wrapped->isReadOnly() || !wrapped->isEnabled())
            continue;
        faults << faultsOf({wrapped, [wrapped] { return wrapped->text(); },
                            [wrapped](const QString& text) { wrapped->setText(text); },
                            [wrapped] { wrapped->moveCursor(QTextCursor::End); },
                            [wrapped] { wrapped->paste(); },
                            [wrapped](int characters) {
                                wrapped->moveCursor(QTextCursor::End);
                                for (int i = 0; i < characters; ++i)
                                    wrapped->moveCursor(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
                            },
                            wrapped->limit(), false});
    }
    return faults;
}

} // namespace screentest
