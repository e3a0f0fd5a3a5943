#include "platform/dao/dao_error.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/opener_wait.h"
#include "platform/ui/screen.h"
#include "platform/ui/screen_opening.h"

#include "gui_app.h"
#include "window_manager.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

// A screen with two boxes and a key table, counting what it sees.
class KeyScreen : public ui::Screen {
public:
    KeyScreen()
    {
        auto* layout = new QVBoxLayout(this);
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        layout->addWidget(first);
        layout->addWidget(second);
    }
    QLineEdit* first;
    QLineEdit* second;
    int f5 = 0;
    int letterA = 0;
    int keypadEight = 0;
    int previewed = 0;
    std::function<void()> f7;
    bool acceptField = true;

protected:
    void bindKeys(ui::KeyCommands& keys) override
    {
        keys.bind(Qt::Key_F5, [this] { ++f5; });
        keys.bind(Qt::Key_A, [this] { ++letterA; });
        keys.bind(Qt::Key_F7, [this] {
            if (f7)
                f7();
        });
        keys.bind(
            Qt::Key_8, [this] { ++keypadEight; }, ui::KeySource::Keypad);
    }
    bool previewKey(QKeyEvent& event, QWidget* target) override
    {
        ++previewed;
        return ui::Screen::previewKey(event, target);
    }
    bool fieldEntered(QWidget*) override { return acceptField; }
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { guiApp(); }
};

TEST_F(ScreenTest, BoundKeysReachTheWindowBeforeTheFocusedControl)
{
    KeyScreen screen;
    screen.show();
    screen.first->setFocus();

    QTest::keyClick(screen.first, Qt::Key_F5);
    QTest::keyClick(screen.first, Qt::Key_A);
    EXPECT_EQ(screen.f5, 1);
    EXPECT_EQ(screen.letterA, 1);
    EXPECT_EQ(screen.first->text(), QString()) << "a bound key is taken by the window";

    QTest::keyClick(screen.first, Qt::Key_B);
    EXPECT_EQ(screen.first->text(), QStringLiteral("b")) << "an unbound key reaches the control";
    // F6 is bound nowhere: the box ignores it and it travels up to the window, which
    // must still have seen it only once.
    screen.previewed = 0;
    QTest::keyClick(screen.first, Qt::Key_F6);
    EXPECT_EQ(screen.previewed, 1);
}

TEST_F(ScreenTest, DigitKeysTellTheKeypadFromTheMainKeyboard)
{
    KeyScreen screen;
    screen.show();
    QTest::keyClick(screen.first, Qt::Key_8);
    EXPECT_EQ(screen.keypadEight, 0);
    EXPECT_EQ(screen.first->text(), QStringLiteral("8"));
    QTest::keyClick(screen.first, Qt::Key_8, Qt::KeypadModifier);
    EXPECT_EQ(screen.keypadEight, 1);
}

TEST_F(ScreenTest, EnterMovesToTheNextFieldUnlessTheFieldRefuses)
{
    KeyScreen screen;
    screen.show();
    screen.first->setFocus();
    QTest::keyClick(screen.first, Qt::Key_Return);
    EXPECT_EQ(screen.focusWidget(), screen.second);

    screen.acceptField = false;
    QTest::keyClick(screen.second, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(screen.focusWidget(), screen.second);
}

// A screen whose own filter on its first box sends Enter to a third box (when it takes it),
// and notes every Enter it sees there.
class FilteringScreen : public KeyScreen {
public:
    FilteringScreen()
    {
        third = new QLineEdit(this);
        layout()->addWidget(third);
        first->installEventFilter(this);
    }
    QLineEdit* third;
    bool takesEnter = true;
    int entersSeen = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == first && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
            ++entersSeen;
            if (takesEnter) {
                third->setFocus();
                return true;
            }
        }
        return KeyScreen::eventFilter(watched, event);
    }
};

TEST_F(ScreenTest, AScreensOwnFilterOnAFieldSeesEnterBeforeTheMoveToTheNextField)
{
    FilteringScreen screen;
    int reachedTheBox = 0;
    QObject::connect(screen.first, &QLineEdit::returnPressed, [&] { ++reachedTheBox; });
    screen.show();
    screen.first->setFocus();
    QTest::keyClick(screen.first, Qt::Key_Return);
    EXPECT_EQ(screen.entersSeen, 1);
    EXPECT_EQ(screen.focusWidget(), screen.third) << "the screen-wide move went first";

    // Let through, the key moves on as in any field; it never reaches the box itself.
    screen.takesEnter = false;
    screen.first->setFocus();
    QTest::keyClick(screen.first, Qt::Key_Return);
    EXPECT_EQ(screen.entersSeen, 2);
    EXPECT_EQ(screen.focusWidget(), screen.second);
    EXPECT_EQ(reachedTheBox, 0);
    // A box the screen does not filter moves on without it.
    QTest::keyClick(screen.second, Qt::Key_Return);
    EXPECT_EQ(screen.entersSeen, 2);
    EXPECT_EQ(screen.focusWidget(), screen.third);
}

TEST_F(ScreenTest, ADisabledWindowActsOnNoKeyItIsSent)
{
    // The window system still sends keys to a disabled window that has the input focus.
    KeyScreen screen;
    screen.show();
    screen.first->setFocus();
    screen.setEnabled(false);
    for (const Qt::Key key : {Qt::Key_F5, Qt::Key_A, Qt::Key_Return})
        QTest::keyClick(screen.first, key);
    EXPECT_EQ(screen.previewed, 0);
    EXPECT_EQ(screen.f5, 0);
    EXPECT_EQ(screen.letterA, 0);
    EXPECT_EQ(screen.first->text(), QString());

    screen.setEnabled(true);
    QTest::keyClick(screen.first, Qt::Key_F5);
    EXPECT_EQ(screen.f5, 1) << "enabled again, it takes its keys";
}

TEST_F(ScreenTest, ADisabledWindowTakesNoCloseBox)
{
    // The window manager still offers the close box (and Alt+F4) of a disabled window: the
    // menu while a screen opened from it keeps it disabled.
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        KeyScreen screen;
        int wayOuts = 0;
        screen.setWayOut([&] { ++wayOuts; });
        screen.show();
        screen.setEnabled(enabled);
        EXPECT_FALSE(testsupport::closeFromWindowManager(screen));
        EXPECT_EQ(wayOuts, enabled ? 1 : 0);
        EXPECT_TRUE(screen.isVisible());

        screen.setEnabled(true);
        testsupport::closeFromWindowManager(screen);
        EXPECT_EQ(wayOuts, enabled ? 2 : 1) << "enabled, it takes its close box";
    }
}

// A close request that comes while the screen's way out waits in a window of its own that is no
// question (a modal dialog it opened) is dropped: the way out runs once. Once it has ended, the
// next request is taken as usual.
TEST_F(ScreenTest, ACloseRequestWhileTheWayOutWaitsInAWindowOfItsOwnIsDropped)
{
    KeyScreen screen;
    int wayOuts = 0;
    bool askedAgain = false;
    screen.setWayOut([&] {
        ++wayOuts;
        QDialog own(&screen);
        QTimer::singleShot(0, &own, [&] {
            if (!askedAgain) {
                askedAgain = true;
                testsupport::requestClose(screen);
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
            own.accept();
        });
        own.exec();
    });
    screen.show();
    testsupport::requestClose(screen);
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_TRUE(askedAgain);
    EXPECT_EQ(wayOuts, 1);
    testsupport::requestClose(screen);
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(wayOuts, 2) << "the next request is taken";
}

// A close request, then in the same pass of the event loop the screen leaves by another road (the
// main menu's way out unloads every screen): the request comes to run on a screen that has gone
// and is dropped, its way out (which would read a meet the menu has closed) not run again.
TEST_F(ScreenTest, ACloseRequestForAScreenThatHasLeftSinceIsDropped)
{
    KeyScreen screen;
    int wayOuts = 0;
    screen.setWayOut([&] { ++wayOuts; });
    screen.show();
    testsupport::requestClose(screen);
    EXPECT_TRUE(screen.unload());
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(wayOuts, 0);
    screen.show();
    testsupport::requestClose(screen);
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(wayOuts, 1) << "on view again, it takes its close box";
}

// A click or keys the desktop queued for a window while the program was busy, handed on after
// another queued request closed the window: Qt would deliver them to its hidden controls.
TEST_F(ScreenTest, AWindowClosedMeanwhileTakesNoQueuedClickNorKey)
{
    KeyScreen screen;
    auto* button = new QPushButton(QStringLiteral("実行"), &screen);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    screen.show();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(clicks, 1);
    screen.first->setFocus();
    EXPECT_TRUE(screen.unload());
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClicks(screen.first, QStringLiteral("12"));
    QTest::keyClick(screen.first, Qt::Key_F5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(screen.first->text(), QString());
    EXPECT_EQ(screen.f5, 0);
    screen.show();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2) << "on view again, it takes the operator's input";
}

// A screen's handler waits in a loop of its own (its question, a window it opened): a click or key
// queued behind the question's answer reaches the screen before that loop has returned, and would
// run another of its routines inside the first. It takes them once the handler has returned.
TEST_F(ScreenTest, AScreenWhoseHandlerWaitsBeneathTakesNoInputUntilItHasReturned)
{
    KeyScreen screen;
    auto* run = new QPushButton(QStringLiteral("実行"), &screen);
    int runs = 0;
    QObject::connect(run, &QPushButton::clicked, [&] {
        if (++runs > 1)
            return;
        QEventLoop question;
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(run, Qt::LeftButton);
            QTest::keyClick(screen.first, Qt::Key_F5);
            question.quit();
        });
        question.exec();
    });
    screen.show();
    QTest::mouseClick(run, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(screen.f5, 0);
    QTest::keyClick(screen.first, Qt::Key_F5);
    EXPECT_EQ(screen.f5, 1) << "the handler has returned: the screen takes its keys again";
}

// A handler reads, outside its procedures, a recordset whose meet another screen's run closed and
// opened again. Wherever Qt called it from (a key of the screen's table, a button's click, a timer,
// the way out a close request runs), the engine's error is said once in a box over the screen and
// ends that handler only; nothing crosses Qt's frames (their cleanups would be skipped: the
// sanitizer build reports the leak), the state the screen set for the handler's run is given back,
// and the screen takes its next key and leaves by its way out.
struct FailingHandler {
    const char* what;
    // Arms the handler on the shown screen, and runs it as Qt would.
    std::function<void(KeyScreen& screen, const std::function<void()>& fail)> run;
};

void PrintTo(const FailingHandler& c, std::ostream* out) { *out << c.what; }

class EngineErrorInAHandler : public ScreenTest, public ::testing::WithParamInterface<FailingHandler> {};

TEST_P(EngineErrorInAHandler, IsSaidOnceAndEndsOnlyThatHandler)
{
    ui::ScriptedMessageBoxes boxes;
    KeyScreen screen;
    screen.setWindowTitle(QStringLiteral("大会名登録"));
    int fails = 0;
    const auto fail = [&] {
        ++fails;
        throw dao::DaoError(dao::err::ObjectInvalid);
    };
    screen.show();
    GetParam().run(screen, fail);
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(fails, 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown().front().text, dao::errorText(dao::err::ObjectInvalid));
    EXPECT_EQ(boxes.shown().front().title, QStringLiteral("大会名登録"));

    QTest::keyClick(screen.first, Qt::Key_F5);
    EXPECT_EQ(screen.f5, 1) << "the screen takes its next key";
    const QPointer<KeyScreen> guarded(&screen);
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    screen.setWayOut([&] { screen.unload(); });
    testsupport::requestClose(screen);
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    EXPECT_FALSE(screen.isVisible()) << "the screen leaves by its way out";
    EXPECT_EQ(boxes.shown().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, EngineErrorInAHandler,
    ::testing::Values(FailingHandler{"KeyCommand",
                                     [](KeyScreen& screen, const std::function<void()>& fail) {
                                         screen.f7 = fail;
                                         QTest::keyClick(screen.first, Qt::Key_F7);
                                     }},
                      FailingHandler{"ButtonClick",
                                     [](KeyScreen& screen, const std::function<void()>& fail) {
                                         auto* close = new QPushButton(QStringLiteral("終了"), &screen);
                                         ui::connect(close, &QPushButton::clicked, &screen, fail);
                                         close->show();
                                         QTest::mouseClick(close, Qt::LeftButton);
                                     }},
                      FailingHandler{"Timer",
                                     [](KeyScreen& screen, const std::function<void()>& fail) {
                                         ui::singleShot(0, &screen, fail);
                                     }},
                      FailingHandler{"WayOut",
                                     [](KeyScreen& screen, const std::function<void()>& fail) {
                                         screen.setWayOut(fail);
                                         testsupport::requestClose(screen);
                                     }}),
    [](const ::testing::TestParamInfo<FailingHandler>& info) { return std::string(info.param.what); });

// The desktop's activation, given as the window was still on view, reaches it after it has been
// closed: the window comes to the front of nothing and reads nothing (its meet may be closed).
TEST_F(ScreenTest, AScreenClosedBeforeItsActivationArrivesDoesNotComeToTheFront)
{
    class FrontScreen : public KeyScreen {
    public:
        int cameForward = 0;

    protected:
        void changeEvent(QEvent* event) override
        {
            KeyScreen::changeEvent(event);
            if (cameToFront(*event))
                ++cameForward;
        }
    };
    QWidget other;
    other.show();
    FrontScreen screen;
    screen.show();
    other.windowHandle()->requestActivate();
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    const int before = screen.cameForward;
    screen.windowHandle()->requestActivate();
    EXPECT_TRUE(screen.unload());
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(screen.cameForward, before);
}

// A close request that comes while another window's modal dialog runs its loop above the one the
// screen stands in (a file dialog still ending after its own close, its opener's handler beneath)
// is dropped: the screen's way out would delete what that handler may stand on.
TEST_F(ScreenTest, ACloseRequestInsideADeeperLoopIsDropped)
{
    KeyScreen screen;
    int wayOuts = 0;
    screen.setWayOut([&] { ++wayOuts; });
    QEventLoop programsLoop; // the program's main loop, the screen shown in it
    QTimer::singleShot(0, &programsLoop, [&] {
        screen.show();
        QDialog other;
        QTimer::singleShot(0, &other, [&] {
            testsupport::requestClose(screen);
            for (int turn = 0; turn < 5; ++turn)
                QCoreApplication::processEvents();
            other.accept();
        });
        other.exec();
        programsLoop.quit();
    });
    programsLoop.exec();
    EXPECT_EQ(wayOuts, 0);
    testsupport::requestClose(screen);
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(wayOuts, 1) << "with the dialog gone, it takes its close box";
}

// An opener that shows a window without blocking and then waits in a loop of its own until that
// window is done (the partner import window's) lets every window work beside it: a close request
// that comes in that wait runs the way out of a screen shown before it. One that comes in the
// loop beneath and would run inside a wait started after it is dropped: the operator asks again.
TEST_F(ScreenTest, ACloseRequestInAnOpenersWaitRunsTheWayOutOfAScreenShownBeforeIt)
{
    const struct {
        const char* name;
        bool askedBeforeTheWait; // the request comes in the loop beneath, the wait starting before its turn
        int wayOutsInTheWait;
    } cases[] = {
        {"asked in the wait", false, 1},
        {"asked beneath, its turn in the wait", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeyScreen screen;
        int wayOuts = 0;
        screen.setWayOut([&] { ++wayOuts; });
        int wayOutsInTheWait = -1;
        QEventLoop programsLoop; // the program's main loop, the screen shown in it
        QTimer::singleShot(0, &programsLoop, [&] {
            screen.show();
            if (c.askedBeforeTheWait)
                testsupport::requestClose(screen);
            QEventLoop wait;
            QTimer::singleShot(0, &wait, [&] {
                if (!c.askedBeforeTheWait)
                    testsupport::requestClose(screen);
                for (int turn = 0; turn < 5; ++turn)
                    QCoreApplication::processEvents();
                wayOutsInTheWait = wayOuts;
                wait.quit();
            });
            ui::runOpenerWait(wait);
            programsLoop.quit();
        });
        programsLoop.exec();
        EXPECT_EQ(wayOutsInTheWait, c.wayOutsInTheWait);
        EXPECT_EQ(wayOuts, c.wayOutsInTheWait) << "dropped, not kept";
    }
}

// A screen that lets only digits be typed into its boxes, noting every character it sees.
class DigitScreen : public KeyScreen {
public:
    QStringList seen;

protected:
    bool previewKey(QKeyEvent& event, QWidget* target) override
    {
        seen << event.text();
        const bool digit =
            event.text().size() == 1 && event.text().at(0) >= u'0' && event.text().at(0) <= u'9';
        return !digit || KeyScreen::previewKey(event, target);
    }
};

TEST_F(ScreenTest, TextCommittedByTheInputMethodIsTypedThroughTheScreensKeys)
{
    struct Case {
        const char* name;
        QString before;
        QString commit;
        int replaceFrom; // relative to the cursor, at the end of the text
        int replaceLength;
        QString after;
        QStringList seen;
    };
    const Case cases[] = {
        {"digits kept, letters and full-width digits not",
         {},
         QStringLiteral("1x２3"),
         0,
         0,
         QStringLiteral("13"),
         {QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("２"), QStringLiteral("3")}},
        {"a character beyond the BMP seen whole",
         QStringLiteral("5"),
         QStringLiteral("\U00020BB7"),
         0,
         0,
         QStringLiteral("5"),
         {QStringLiteral("\U00020BB7")}},
        {"what the commit replaces goes first",
         QStringLiteral("123"),
         QStringLiteral("9"),
         -1,
         1,
         QStringLiteral("129"),
         {QStringLiteral("9")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DigitScreen screen;
        screen.show();
        screen.first->setText(c.before);
        QInputMethodEvent commit;
        commit.setCommitString(c.commit, c.replaceFrom, c.replaceLength);
        QApplication::sendEvent(screen.first, &commit);
        EXPECT_EQ(screen.first->text(), c.after);
        EXPECT_EQ(screen.seen, c.seen);
    }
}

TEST_F(ScreenTest, EscapeDoesNotCloseAScreen)
{
    KeyScreen screen;
    screen.show();
    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_TRUE(screen.isVisible());
}

TEST_F(ScreenTest, FixedSizeIsGivenInTwips)
{
    KeyScreen screen;
    screen.setFixedSizeTwips(9075, 2235);
    EXPECT_EQ(screen.size(), QSize(605, 149));
}

TEST_F(ScreenTest, CentringLeavesAMaximisedWindowAlone)
{
    KeyScreen screen;
    screen.setFixedSizeTwips(3000, 1500);
    screen.move(3, 4);
    ui::centerOnScreen(screen);
    const QRect area = screen.screen()->geometry();
    EXPECT_NEAR(screen.frameGeometry().center().x(), area.center().x(), 1);
    EXPECT_NEAR(screen.frameGeometry().center().y(), area.center().y(), 1);

    screen.setWindowState(Qt::WindowMaximized);
    const QPoint before = screen.pos();
    ui::centerOnScreen(screen);
    EXPECT_EQ(screen.pos(), before);
}

// Leaving by the screen's own way: gone when its way out unloads or hides it (or it has none),
// staying when its way out kept it (a question answered Cancel).
TEST_F(ScreenTest, LeavingByTheOwnWayTellsWhetherTheScreenHasGone)
{
    const struct {
        const char* name;
        std::function<void(ui::Screen&)> wayOut; // empty: no way out of its own
        bool gone;
    } cases[] = {
        {"no way out", {}, true},
        {"unloads", [](ui::Screen& s) { s.unload(); }, true},
        {"hides", [](ui::Screen& s) { s.hide(); }, true},
        {"stays", [](ui::Screen&) {}, false},
    };
    for (const auto& c : cases) {
        KeyScreen screen;
        int ran = 0;
        if (c.wayOut)
            screen.setWayOut([&] {
                ++ran;
                c.wayOut(screen);
            });
        screen.show();
        EXPECT_EQ(screen.leaveByOwnWay(), c.gone) << c.name;
        EXPECT_EQ(ran, c.wayOut ? 1 : 0) << c.name;
        EXPECT_EQ(screen.isVisible(), !c.gone) << c.name;
    }
}

// An opening ends as a screen it loaded is shown. Another screen shown meanwhile, one loaded
// before the opening began, ends nothing: a read given up after it still calls the opening off,
// and the screen the opening loaded goes with it.
TEST_F(ScreenTest, AnOpeningEndsOnlyWhenAScreenItLoadedIsShown)
{
    const struct {
        const char* shown;
        bool ownShown; // the screen the opening loaded, else the one loaded before it
        bool calledOff;
    } cases[] = {
        {"another screen", false, true},
        {"its own screen", true, false},
    };
    const auto isLoaded = [](const ui::Screen* screen) {
        const std::vector<ui::Screen*> loaded = ui::forms::loaded();
        return screen != nullptr && std::find(loaded.begin(), loaded.end(), screen) != loaded.end();
    };
    for (const auto& c : cases) {
        const QPointer<ui::Screen> before = new KeyScreen;
        QPointer<ui::Screen> own;
        {
            ui::ScreenOpening opening;
            own = new KeyScreen;
            (c.ownShown ? own : before)->show();
            ui::ScreenOpening::callOffCurrent(); // a read of the opening given up
            EXPECT_EQ(opening.calledOff(), c.calledOff) << c.shown;
        }
        EXPECT_EQ(isLoaded(own.data()), !c.calledOff) << c.shown;
        EXPECT_TRUE(isLoaded(before.data())) << c.shown;
        ui::forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ScreenTest, HourglassIsSetOnceAndRestored)
{
    {
        ui::WaitCursor wait;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ui::setHourglass(true);
    ui::setHourglass(true);
    EXPECT_TRUE(ui::hourglassShown());
    ui::setHourglass(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace

TEST(QtTexts, QtsOwnDialogsSpeakJapanese)
{
    guiApp();
    ASSERT_TRUE(ui::loadJapaneseQtTexts());
    EXPECT_NE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Print"));
    EXPECT_NE(QCoreApplication::translate("QPrintPreviewDialog", "Print Preview"),
              QStringLiteral("Print Preview"));
}

// Under any system locale (the tests run under the C locale) the file dialogs' headings and
// file kinds are Japanese.
TEST(QtTexts, FileDialogsSpeakJapaneseUnderAnySystemLocale)
{
    guiApp();
    ASSERT_TRUE(ui::loadJapaneseQtTexts());
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    EXPECT_EQ(QCoreApplication::translate("QFileSystemModel", "Name"), QStringLiteral("名前"));
    const QString kind = QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment();
    EXPECT_FALSE(kind.isEmpty());
    EXPECT_TRUE(std::any_of(kind.begin(), kind.end(), [](QChar c) { return c.unicode() >= 0x3000; }))
        << kind.toStdString();
}
