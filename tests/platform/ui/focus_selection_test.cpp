// A box that selects its whole text as it gets the focus keeps that selection however the
// focus arrives, so that what is typed replaces the text, but a drag selects what it covers; a
// click in a box that already has the focus places the caret as usual, and a box that selects
// nothing takes clicks as usual.
#include "platform/ui/focus_selection.h"

#include "gui_app.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What a screen's focus handler does with the boxes it selects.
class SelectOnFocus : public QObject {
public:
    using QObject::QObject;
    // Qt runs an installed filter before the box handles the event itself, so the selection is
    // asked for first and the box's own focus handling comes after it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                ui::selectWholeText(*box);
            else if (auto* notes = qobject_cast<QPlainTextEdit*>(watched))
                ui::selectWholeText(*notes);
        }
        // Returning false lets the event go on to the box; true would swallow FocusIn and the box
        // would never act on getting the focus.
        return false;
    }
};

// Takes a QLineEdit or a QPlainTextEdit only: whatever fails the first cast is cast to the second
// without a check.
QString textOf(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    return static_cast<const QPlainTextEdit*>(box)->toPlainText();
}

QString selectedOf(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->selectedText();
    return static_cast<const QPlainTextEdit*>(box)->textCursor().selectedText();
}

// Four pixels in from the left and halfway down, so a plain click there puts the caret at position
// 0, before the first character.
QPoint nearTheLeftOf(const QWidget* box)
{
    return {4, box->height() / 2};
}

class FocusSelection : public testing::Test {
public:
    // The fixture's members are widgets, built before SetUp runs, so the application has to exist
    // before the first fixture is constructed.
    static void SetUpTestSuite() { guiApp(); }
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* control : {static_cast<QWidget*>(first), static_cast<QWidget*>(box), static_cast<QWidget*>(notes),
                                 static_cast<QWidget*>(unselected)})
            layout->addWidget(control);
        // Only these two boxes get the filter; unselected goes without it, to show how a plain box
        // behaves.
        box->installEventFilter(&selecting);
        notes->installEventFilter(&selecting);
        box->setText(QStringLiteral("114"));
        notes->setPlainText(QStringLiteral("remarks"));
        unselected->setText(QStringLiteral("114"));
        window.show();
        window.activateWindow();
        // Qt reports a focus widget only in an active window, so a failure here stops the test
        // before its focus checks could mislead.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus();
    }
    // Declared ahead of the controls because each takes it as parent in its initializer; it also
    // deletes them. Their creation order sets the Tab order, which is why Tab in first leads to
    // box.
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* box = new QLineEdit(&window);
    QPlainTextEdit* notes = new QPlainTextEdit(&window);
    QLineEdit* unselected = new QLineEdit(&window);
    SelectOnFocus selecting;
};

TEST_F(FocusSelection, HoweverTheFocusArrivesTheWholeTextIsSelectedAndTypedOver)
{
    struct Case {
        const char* way;
        // Brings the focus in and returns the box that should then hold it.
        std::function<QWidget*(FocusSelection&)> arrive;
    };
    const Case cases[] = {
        {"Tab", [](FocusSelection& f) { QTest::keyClick(f.first, Qt::Key_Tab); return f.box; }},
        {"the program's setFocus", [](FocusSelection& f) { f.box->setFocus(); return f.box; }},
        {"a click", [](FocusSelection& f) { QTest::mouseClick(f.box, Qt::LeftButton, {}, nearTheLeftOf(f.box)); return f.box; }},
        {"a press held down, the hand trembling", [](FocusSelection& f) {
             // One pixel short of the distance Qt counts as a drag: with a distance of 10 the
             // pointer goes from x 4 to x 13, and the whole text must stay selected.
             const QPoint trembled = nearTheLeftOf(f.box) + QPoint(QApplication::startDragDistance() - 1, 0);
             QTest::mousePress(f.box, Qt::LeftButton, {}, nearTheLeftOf(f.box));
             QTest::mouseMove(f.box, trembled);
             QTest::mouseRelease(f.box, Qt::LeftButton, {}, trembled);
             return f.box;
         }},
        {"a click into a multi-line box", [](FocusSelection& f) {
             // The viewport receives the mouse in a multi-line box, while the focus goes to the
             // box itself.
             QTest::mouseClick(f.notes->viewport(), Qt::LeftButton, {}, nearTheLeftOf(f.notes->viewport()));
             return f.notes;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // Takes the focus away again, so that each case is a real arrival, and the texts typed
        // over by the case before are put back.
        first->setFocus();
        box->setText(QStringLiteral("114"));
        notes->setPlainText(QStringLiteral("remarks"));
        QWidget* arrived = c.arrive(*this);
        ASSERT_EQ(QApplication::focusWidget(), arrived);
        EXPECT_EQ(selectedOf(arrived), textOf(arrived));
        // Over a whole selection "114" becomes "12"; with a bare caret at the start it would
        // become "12114".
        QTest::keyClicks(arrived, QStringLiteral("12"));
        EXPECT_EQ(textOf(arrived), QStringLiteral("12"));
    }
}

// The x of the left edge of the character at the position in a single-line box.
int xOfCharacter(const QLineEdit& box, int position)
{
    // A throwaway copy with the same text, size and font is asked for its caret, so the real box's
    // caret and selection stay untouched.
    QLineEdit probe(box.text());
    probe.resize(box.size());
    probe.setFont(box.font());
    probe.setCursorPosition(position);
    return probe.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

// A drag that starts in a box without the focus selects what it covers, and what is typed then
// replaces that part alone.
TEST_F(FocusSelection, ADragIntoABoxWithoutTheFocusSelectsWhatItCovers)
{
    struct Case {
        const char* what;
        QWidget* box;
        QWidget* pressed; // where a press lands
        std::function<QPoint(int)> at;
    };
    const Case cases[] = {
        {"a single-line box", box, box, [this](int position) { return QPoint(xOfCharacter(*box, position), box->height() / 2); }},
        {"a multi-line box", notes, notes->viewport(), [this](int position) {
             // textCursor() returns a copy, so moving it leaves the box's caret alone; cursorRect
             // answers in viewport coordinates, where the press lands.
             QTextCursor cursor = notes->textCursor();
             cursor.setPosition(position);
             return notes->cursorRect(cursor).center();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        first->setFocus();
        box->setText(QStringLiteral("ｶﾝｻｲ"));
        notes->setPlainText(QStringLiteral("ｶﾝｻｲ"));
        // Positions lie between characters: from 1 to 3 the drag covers the second and third of
        // the four, and typing X leaves the first and last around it.
        QTest::mousePress(c.pressed, Qt::LeftButton, {}, c.at(1));
        QTest::mouseMove(c.pressed, c.at(2));
        QTest::mouseMove(c.pressed, c.at(3));
        QTest::mouseRelease(c.pressed, Qt::LeftButton, {}, c.at(3));
        ASSERT_EQ(QApplication::focusWidget(), c.box);
        EXPECT_EQ(selectedOf(c.box), QStringLiteral("ﾝｻ"));
        QTest::keyClicks(c.box, QStringLiteral("X"));
        EXPECT_EQ(textOf(c.box), QStringLiteral("ｶXｲ"));
    }
}

TEST_F(FocusSelection, AClickInABoxThatHasTheFocusPlacesTheCaret)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, nearTheLeftOf(box));
    // Makes sure the first click did select, so that the missing selection below can only come
    // from the second click.
    ASSERT_EQ(box->selectedText(), QStringLiteral("114"));
    QTest::mouseClick(box, Qt::LeftButton, {}, nearTheLeftOf(box));
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_EQ(box->cursorPosition(), 0);
}

TEST_F(FocusSelection, ABoxThatSelectsNothingOnTheFocusTakesTheClickAsUsual)
{
    QTest::mouseClick(unselected, Qt::LeftButton, {}, nearTheLeftOf(unselected));
    ASSERT_EQ(QApplication::focusWidget(), unselected);
    EXPECT_FALSE(unselected->hasSelectedText());
    EXPECT_EQ(unselected->cursorPosition(), 0);
    // Typed at position 0 with nothing selected, the 9 goes in front of "114"; a selected text
    // would have left "9" alone.
    QTest::keyClicks(unselected, QStringLiteral("9"));
    EXPECT_EQ(unselected->text(), QStringLiteral("9114"));
}

} // namespace
