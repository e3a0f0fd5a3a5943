// A routine that lets events run inside its open transaction: meanwhile only its own windows
// (its screen and what that screen's work brought on view) take the operator's keys, clicks and
// close box; every other window is as the operator left it once the routine has ended, and
// takes input again. Without an open transaction the events reach every window. Keys and clicks
// go through the window system, as the operator's do.
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/activation_watch.h"
#include "platform/ui/desktop.h"
#include "platform/ui/screen.h"

#include "gui_app.h"
#include "window_manager.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <array>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace {

constexpr int kMostTurns = 2000;

void clickThroughWindow(QWidget& control)
{
    QWidget* window = control.window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, control.mapTo(window, control.rect().center()));
}

// A window with a box, a button and F5, counting what it takes.
class OtherScreen : public ui::Screen {
public:
    OtherScreen()
    {
        auto* layout = new QVBoxLayout(this);
        box = new QLineEdit(this);
        button = new QPushButton(QStringLiteral("登録"), this);
        layout->addWidget(box);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
        setWayOut([this] { ++closes; });
    }
    QLineEdit* box;
    QPushButton* button;
    int clicks = 0;
    int f5 = 0;
    int closes = 0; // the close box's way out run
    int fronts = 0;  // told that it has come to the front

protected:
    void bindKeys(ui::KeyCommands& keys) override { keys.bind(Qt::Key_F5, [this] { ++f5; }); }
    void changeEvent(QEvent* event) override
    {
        ui::Screen::changeEvent(event);
        if (cameToFront(*event))
            ++fronts;
    }
};

// F5 brings the progress window on view and runs the routine: a write inside a transaction (or
// nothing written and no transaction), then events let run until the progress window's 中止.
class RoutineScreen : public ui::Screen {
public:
    RoutineScreen(dao::Database& db, bool inTransaction) : db_(db), inTransaction_(inTransaction)
    {
        auto* layout = new QVBoxLayout(&progress);
        stop = new QPushButton(QStringLiteral("中止"), &progress);
        layout->addWidget(stop);
        connect(stop, &QPushButton::clicked, this, [this] { stopped = true; });
        progress.setWayOut([this] { stopped = true; }); // its close box is its 中止
        setWayOut([this] { ++closes; });
    }
    ui::Screen progress;
    QWidget note; // a plain window of the routine's, shown when `notes` is set
    bool notes = false;
    QPushButton* stop;
    bool stopped = false;
    int turns = 0;
    int closes = 0; // the close box's way out run

protected:
    void bindKeys(ui::KeyCommands& keys) override { keys.bind(Qt::Key_F5, [this] { run(); }); }

private:
    void run()
    {
        progress.show();
        if (notes)
            note.show();
        std::optional<dao::Transaction> writing;
        if (inTransaction_) {
            writing.emplace(db_);
            db_.execute(QStringLiteral("INSERT INTO t VALUES (1)"));
        }
        for (; !stopped && turns < kMostTurns; ++turns)
            ui::processPendingEvents();
        if (writing)
            writing->commit();
        note.hide();
        progress.hide();
    }
    dao::Database& db_;
    bool inTransaction_;
};

// A database with one table, the other window and the routine's screen on view.
struct Scene {
    explicit Scene(bool inTransaction) : db(madeDatabase(dir)), routine(*db, inTransaction)
    {
        other.show();
        routine.show();
        QApplication::processEvents();
    }
    static std::shared_ptr<dao::Database> madeDatabase(const QTemporaryDir& in)
    {
        auto made = dao::Database::create(in.filePath(QStringLiteral("a.mdb")));
        made->executeScript(QStringLiteral("CREATE TABLE t (n INTEGER)"));
        return made;
    }
    QTemporaryDir dir;
    std::shared_ptr<dao::Database> db;
    OtherScreen other;
    RoutineScreen routine;
};

// The pointer over the held window, over its text box, and over the routine's stop button.
using Pointers = std::array<Qt::CursorShape, 3>;
const Pointers kOwnPointers{Qt::ArrowCursor, Qt::IBeamCursor, Qt::ArrowCursor};

Pointers pointersOver(const OtherScreen& other, const RoutineScreen& routine)
{
    return {other.cursor().shape(), other.box->cursor().shape(), routine.stop->cursor().shape()};
}

} // namespace

TEST(EventsLetRun, InsideARoutinesTransactionOnlyItsOwnWindowsTakeInput)
{
    guiApp();
    for (const bool inTransaction : {true, false}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside any transaction");
        QTemporaryDir dir;
        const auto db = dao::Database::create(dir.filePath(QStringLiteral("a.mdb")));
        db->executeScript(QStringLiteral("CREATE TABLE t (n INTEGER)"));
        OtherScreen other;
        other.show();
        other.box->setText(QStringLiteral("typed"));
        other.box->setFocus();
        RoutineScreen routine(*db, inTransaction);
        routine.show();
        QApplication::processEvents();

        QString typedMeanwhile;
        int f5Meanwhile = -1;
        int clicksMeanwhile = -1;
        int closesMeanwhile = -1;
        Pointers pointersMeanwhile;
        QTimer beside;
        QObject::connect(&beside, &QTimer::timeout, [&] {
            if (routine.turns == 0 || !typedMeanwhile.isNull())
                return;
            pointersMeanwhile = pointersOver(other, routine);
            QTest::keyClick(other.windowHandle(), Qt::Key_X);
            QTest::keyClick(other.windowHandle(), Qt::Key_F5);
            clickThroughWindow(*other.button);
            typedMeanwhile = other.box->text();
            f5Meanwhile = other.f5;
            clicksMeanwhile = other.clicks;
            testsupport::closeFromWindowManager(other);
            closesMeanwhile = other.closes;
            clickThroughWindow(*routine.stop); // the routine's own window
        });
        beside.start(0);
        QTest::keyClick(routine.windowHandle(), Qt::Key_F5);
        beside.stop();

        EXPECT_TRUE(routine.stopped) << "the routine's own window took the click";
        EXPECT_LT(routine.turns, kMostTurns);
        if (!inTransaction) {
            EXPECT_EQ(typedMeanwhile, QStringLiteral("typedx"));
            EXPECT_EQ(f5Meanwhile, 1);
            EXPECT_EQ(clicksMeanwhile, 1);
            EXPECT_EQ(closesMeanwhile, 1);
            EXPECT_EQ(pointersMeanwhile, kOwnPointers) << "no hourglass where input is taken";
            continue;
        }
        EXPECT_EQ(typedMeanwhile, QStringLiteral("typed"));
        EXPECT_EQ(f5Meanwhile, 0);
        EXPECT_EQ(clicksMeanwhile, 0);
        EXPECT_EQ(closesMeanwhile, 0) << "the close box refused";
        EXPECT_EQ(pointersMeanwhile, (Pointers{Qt::WaitCursor, Qt::WaitCursor, Qt::ArrowCursor}))
            << "the hourglass over the held window, box and all; the routine's stop button keeps its pointer";
        QApplication::processEvents();
        EXPECT_EQ(pointersOver(other, routine), kOwnPointers) << "each control's own pointer back";

        // Once the routine has ended the window takes input again, where its focus was.
        EXPECT_EQ(other.focusWidget(), other.box);
        QTest::keyClick(other.windowHandle(), Qt::Key_X);
        EXPECT_EQ(other.box->text(), QStringLiteral("typedx"));
    }
}

// The close box of the routine's windows while it works inside its transaction: its progress
// window's close stops it as 中止 does, the routine's screen stays until its work is done, and a
// held window's close is refused. Afterwards each takes its close box again.
TEST(EventsLetRun, InsideARoutinesTransactionTheCloseBoxEndsNoWindowWhoseWorkRuns)
{
    guiApp();
    enum class Closed { Routine, Progress, Other };
    const struct {
        const char* name;
        Closed closed;
        bool stops; // the routine stopped by that close
    } cases[] = {
        {"the progress window's close box", Closed::Progress, true},
        {"the routine screen's close box", Closed::Routine, false},
        {"a held window's close box", Closed::Other, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene(true);
        OtherScreen& other = scene.other;
        RoutineScreen& routine = scene.routine;

        int routineClosesMeanwhile = -1;
        int otherClosesMeanwhile = -1;
        bool stoppedByTheClose = false;
        QTimer beside;
        QObject::connect(&beside, &QTimer::timeout, [&] {
            if (routine.turns == 0 || routineClosesMeanwhile >= 0)
                return;
            ui::Screen& closed = c.closed == Closed::Routine ? static_cast<ui::Screen&>(routine)
                                 : c.closed == Closed::Progress ? routine.progress
                                                                : other;
            testsupport::closeFromWindowManager(closed);
            for (int turn = 0; turn < 5; ++turn)
                QApplication::processEvents();
            stoppedByTheClose = routine.stopped;
            routineClosesMeanwhile = routine.closes;
            otherClosesMeanwhile = other.closes;
            clickThroughWindow(*routine.stop);
        });
        beside.start(0);
        QTest::keyClick(routine.windowHandle(), Qt::Key_F5);
        beside.stop();

        EXPECT_EQ(stoppedByTheClose, c.stops);
        EXPECT_EQ(routineClosesMeanwhile, 0) << "the routine screen leaves no way in the middle of its work";
        EXPECT_EQ(otherClosesMeanwhile, 0);
        QApplication::processEvents();
        EXPECT_EQ(routine.closes, 0) << "nothing left over runs once the routine has ended";

        testsupport::closeFromWindowManager(routine);
        testsupport::closeFromWindowManager(other);
        EXPECT_EQ(routine.closes, 1) << "its work done, the routine screen takes its close box";
        EXPECT_EQ(other.closes, 1);
    }
}

// A held window the window manager brings to the front while the routine works (a click on it)
// gives the front back to the routine's own window on top: its progress and its 中止 stay on view.
TEST(EventsLetRun, AHeldWindowBroughtForwardGivesTheFrontBackToTheRoutinesWindow)
{
    guiApp();
    for (const bool inTransaction : {true, false}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside any transaction");
        Scene scene(inTransaction);
        OtherScreen& other = scene.other;
        RoutineScreen& routine = scene.routine;

        QWindow* frontMeanwhile = nullptr;
        int turnsWhenActivated = -1;
        QTimer beside;
        QObject::connect(&beside, &QTimer::timeout, [&] {
            if (routine.turns == 0)
                return;
            if (turnsWhenActivated < 0) {
                turnsWhenActivated = routine.turns;
                other.activateWindow();
                return;
            }
            if (routine.turns < turnsWhenActivated + 20)
                return;
            frontMeanwhile = QGuiApplication::focusWindow();
            clickThroughWindow(*routine.stop);
        });
        beside.start(0);
        routine.activateWindow();
        QApplication::processEvents();
        QTest::keyClick(routine.windowHandle(), Qt::Key_F5);
        beside.stop();

        EXPECT_TRUE(routine.stopped);
        EXPECT_EQ(frontMeanwhile, (inTransaction ? static_cast<QWidget&>(routine.progress) : other).windowHandle());
    }
}

// A window minimised while the routine works (its title bar's button, the window manager's keys)
// comes back: the routine's own windows, whatever kind of window, so that its progress and 中止
// stay on view, and a screen whichever, since no screen has a minimise.
TEST(EventsLetRun, AWindowMinimisedWhileTheRoutineWorksComesBack)
{
    guiApp();
    struct Case {
        const char* what;
        QWidget& (*window)(Scene&);
    };
    const Case cases[] = {
        {"the routine's progress screen", [](Scene& s) -> QWidget& { return s.routine.progress; }},
        {"a plain window the routine's work showed", [](Scene& s) -> QWidget& { return s.routine.note; }},
        {"a held screen", [](Scene& s) -> QWidget& { return s.other; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene(true);
        scene.routine.notes = true;
        QWidget& window = c.window(scene);
        bool minimised = false;
        bool backInView = false;
        int turnsWhenMinimised = -1;
        QTimer beside;
        QObject::connect(&beside, &QTimer::timeout, [&] {
            if (scene.routine.turns == 0 || scene.routine.stopped)
                return;
            if (turnsWhenMinimised < 0) {
                turnsWhenMinimised = scene.routine.turns;
                QObject::connect(window.windowHandle(), &QWindow::windowStateChanged, [&](Qt::WindowState state) {
                    minimised = minimised || state == Qt::WindowMinimized;
                });
                window.windowHandle()->showMinimized();
                return;
            }
            if (scene.routine.turns < turnsWhenMinimised + 20)
                return;
            backInView = window.isVisible() && !window.isMinimized();
            clickThroughWindow(*scene.routine.stop);
        });
        beside.start(0);
        QTest::keyClick(scene.routine.windowHandle(), Qt::Key_F5);
        beside.stop();

        EXPECT_TRUE(scene.routine.stopped);
        EXPECT_TRUE(minimised) << "the window manager's minimise reached the window";
        EXPECT_TRUE(backInView);
    }
}

// A held window brought forward twice while the routine works inside its transaction is told
// nothing meanwhile (what it reads then would be refused); once the routine has ended it is told
// once, the screen itself and a watch on its activations alike. Outside any transaction nothing
// holds it apart and it is told at once.
TEST(EventsLetRun, AHeldWindowIsToldOfItsComingForwardOnceTheRoutineHasEnded)
{
    guiApp();
    for (const bool inTransaction : {true, false}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside any transaction");
        Scene scene(inTransaction);
        int watched = 0;
        ui::runOnEveryActivation(scene.other, [&] { ++watched; });
        scene.routine.activateWindow();
        QApplication::processEvents();
        const int frontsBefore = scene.other.fronts;
        watched = 0;

        int frontsMeanwhile = -1;
        int watchedMeanwhile = -1;
        int nextForward = 1;
        QTimer beside;
        QObject::connect(&beside, &QTimer::timeout, [&] {
            if (scene.routine.turns < nextForward || scene.routine.stopped)
                return;
            if (nextForward < 40) {
                scene.other.activateWindow();
                nextForward += 20;
                return;
            }
            frontsMeanwhile = scene.other.fronts - frontsBefore;
            watchedMeanwhile = watched;
            clickThroughWindow(*scene.routine.stop);
        });
        beside.start(0);
        QTest::keyClick(scene.routine.windowHandle(), Qt::Key_F5);
        beside.stop();
        QTest::qWait(50);

        ASSERT_TRUE(scene.routine.stopped);
        if (inTransaction) {
            EXPECT_EQ(frontsMeanwhile, 0);
            EXPECT_EQ(watchedMeanwhile, 0);
            EXPECT_EQ(scene.other.fronts - frontsBefore, 1) << "told once the routine has ended";
            EXPECT_EQ(watched, 1);
        } else {
            EXPECT_GE(frontsMeanwhile, 1);
            EXPECT_GE(watchedMeanwhile, 1);
        }
    }
}
