// A routine that lets events run inside its open transaction: meanwhile only its own windows
// (its screen and what that screen's work brought on view) take the operator's keys, clicks and
// close box; every other window is as the operator left it once the routine has ended, and
// takes input again. Without an open transaction the events reach every window. Keys and clicks
// go through the window system, as the operator's do.
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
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

protected:
    void bindKeys(ui::KeyCommands& keys) override { keys.bind(Qt::Key_F5, [this] { ++f5; }); }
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
    }
    ui::Screen progress;
    QPushButton* stop;
    bool stopped = false;
    int turns = 0;

protected:
    void bindKeys(ui::KeyCommands& keys) override { keys.bind(Qt::Key_F5, [this] { run(); }); }

private:
    void run()
    {
        progress.show();
        std::optional<dao::Transaction> writing;
        if (inTransaction_) {
            writing.emplace(db_);
            db_.execute(QStringLiteral("INSERT INTO t VALUES (1)"));
        }
        for (; !stopped && turns < kMostTurns; ++turns)
            ui::processPendingEvents();
        if (writing)
            writing->commit();
        progress.hide();
    }
    dao::Database& db_;
    bool inTransaction_;
};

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
        QTimer beside;
        QObject::connect(&beside, &QTimer::timeout, [&] {
            if (routine.turns == 0 || !typedMeanwhile.isNull())
                return;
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
            continue;
        }
        EXPECT_EQ(typedMeanwhile, QStringLiteral("typed"));
        EXPECT_EQ(f5Meanwhile, 0);
        EXPECT_EQ(clicksMeanwhile, 0);
        EXPECT_EQ(closesMeanwhile, 0) << "the close box refused";

        // Once the routine has ended the window takes input again, where its focus was.
        EXPECT_EQ(other.focusWidget(), other.box);
        QTest::keyClick(other.windowHandle(), Qt::Key_X);
        EXPECT_EQ(other.box->text(), QStringLiteral("typedx"));
    }
}
