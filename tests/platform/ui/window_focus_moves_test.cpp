// The focus a window's coming to or leaving the front moves reaches the box alone: a filter
// watching the box (a check on leaving, a select on arriving) and the box's own signals hear
// nothing of it, and the box keeps its caret. Tab, a click and the program's own moves, and the
// first focus of a window as it shows, are told as before.
#include "gui_app.h"

#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What a screen's filter on a box hears, in order: "in" and "out", and "finished" for the
// box's editingFinished.
class Heard : public QObject {
public:
    explicit Heard(QLineEdit& box)
    {
        box.installEventFilter(this);
        connect(&box, &QLineEdit::editingFinished, this, [this] { moves << QStringLiteral("finished"); });
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            moves << QStringLiteral("in");
        else if (event->type() == QEvent::FocusOut)
            moves << QStringLiteral("out");
        return false;
    }
    QStringList moves;
};

bool activate(QWidget& window)
{
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

class WindowFocusMoves : public testing::Test {
public:
    static void SetUpTestSuite() { guiApp(); }
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(next);
        box->setText(QStringLiteral("ｶﾝｻｲ"));
        window.show();
        other.show();
        ASSERT_TRUE(activate(window));
        box->setFocus();
        box->setCursorPosition(1);
        heard.moves.clear();
    }
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);
    QLineEdit* next = new QLineEdit(&window);
    Heard heard{*box};
    QWidget other;
};

TEST_F(WindowFocusMoves, AWindowOrPopupComingToTheFrontAndGoingReachesNoFilterNorSignal)
{
    struct Case {
        const char* what;
        std::function<void(WindowFocusMoves&)> toAndFro;
    };
    const Case cases[] = {
        {"another window activated and this one again", [](WindowFocusMoves& f) {
             ASSERT_TRUE(activate(f.other));
             ASSERT_TRUE(activate(f.window));
         }},
        {"a popup menu opened over the box and closed", [](WindowFocusMoves& f) {
             QMenu menu(&f.window);
             menu.addAction(QStringLiteral("ｺﾋﾟｰ"));
             QTimer::singleShot(0, &menu, [&menu] {
                 QTest::keyClick(&menu, Qt::Key_Escape);
             });
             menu.exec(f.box->mapToGlobal(QPoint(4, 4)));
             // The headless platform hands the activation back to no window: the operator clicks
             // another window and this one again.
             ASSERT_TRUE(activate(f.other));
             ASSERT_TRUE(activate(f.window));

         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("k")); // half typed: its editing not yet finished
        box->setCursorPosition(1);
        heard.moves.clear();
        c.toAndFro(*this);
        ASSERT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(heard.moves.join(QLatin1Char(' ')).toStdString(), "");
        EXPECT_EQ(box->cursorPosition(), 1);
        EXPECT_FALSE(box->hasSelectedText());
    }
}

TEST_F(WindowFocusMoves, TheOperatorsAndTheProgramsMovesAreToldAsBefore)
{
    struct Case {
        const char* what;
        std::function<void(WindowFocusMoves&)> leaveAndComeBack;
    };
    const Case cases[] = {
        {"Tab and Shift+Tab", [](WindowFocusMoves& f) {
             QTest::keyClick(f.box, Qt::Key_Tab);
             QTest::keyClick(f.next, Qt::Key_Backtab, Qt::ShiftModifier);
         }},
        {"a click beside and back", [](WindowFocusMoves& f) {
             QTest::mouseClick(f.next, Qt::LeftButton);
             QTest::mouseClick(f.box, Qt::LeftButton);
         }},
        {"the program's setFocus", [](WindowFocusMoves& f) {
             f.next->setFocus();
             f.box->setFocus();
         }},
        {"a window switch between typing and Tab", [](WindowFocusMoves& f) {
             ASSERT_TRUE(activate(f.other));
             ASSERT_TRUE(activate(f.window));
             QTest::keyClick(f.box, Qt::Key_Tab);
             QTest::keyClick(f.next, Qt::Key_Backtab, Qt::ShiftModifier);
         }},
        {"a window switch between Tab and the click back", [](WindowFocusMoves& f) {
             QTest::keyClick(f.box, Qt::Key_Tab);
             ASSERT_TRUE(activate(f.other));
             ASSERT_TRUE(activate(f.window));
             QTest::mouseClick(f.box, Qt::LeftButton);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("k"));
        heard.moves.clear();
        c.leaveAndComeBack(*this);
        EXPECT_EQ(heard.moves.join(QLatin1Char(' ')).toStdString(), "out finished in");
    }
}

// The box the program put the focus in while its window was at the back, or before the window
// first showed, gets the focus as the window comes to the front: that is a move into the box.
TEST_F(WindowFocusMoves, AFocusPlacedWhileTheWindowWasAtTheBackIsToldAsTheWindowComesBack)
{
    Heard nextHeard(*next);
    ASSERT_TRUE(activate(other));
    next->setFocus();
    heard.moves.clear();
    ASSERT_TRUE(activate(window));
    ASSERT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(nextHeard.moves, QStringList{QStringLiteral("in")});
    EXPECT_EQ(heard.moves, QStringList());

    QWidget fresh;
    auto* first = new QLineEdit(&fresh);
    Heard freshHeard(*first);
    first->setFocus();
    fresh.show();
    ASSERT_TRUE(activate(fresh));
    EXPECT_EQ(freshHeard.moves, QStringList{QStringLiteral("in")});
}

} // namespace
