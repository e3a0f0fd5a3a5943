// The partner import's window left open beside the swimmer register, on a real X display with a
// window manager, everything reached through the main menu: the register (F2, 1), then the import
// window (F2, 4), whose opener keeps the menu disabled and lets events run until it closes. In
// the register a save waits for another process holding the meet and the operator cancels the
// wait. From then on the register works as it does alone: F8, next (`>`), F9 and F4 each ask
// their question, F5 under another lock waits in the box and stores once the lock goes, and the
// search opened by F6 waits under a lock and then lists what it finds. Closing the import window
// unloads that window alone: the swimmer list and the search opened beside it stay on view.
// Enter typed into the menu, which the import window keeps disabled, opens nothing, and the
// menu's item returns once the import window has closed. Alt+F4 on the register beside the idle
// import window closes the register.
#include "desktop_operator.h"

#include "common/abort_box.h"
#include "common/swgene.h"
#include "exchange/exchange_screens.h"
#include "exchange/form200.h"
#include "exchange/form201.h"
#include "gui_app.h"
#include "holder_process.h"
#include "kdw_fixture.h"
#include "menu_over_meet.h"
#include "platform/dao/lock_wait.h"
#include "platform/dao/workspace.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "print/form54.h"
#include "print/print_screens.h"
#include "shell/menu1.h"
#include "swimmers/form50.h"
#include "swimmers/form52.h"
#include "swimmers/swimmers_screens.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QStatusBar>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace desktoptest {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

template <class Screen> Screen* onView()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* screen = qobject_cast<Screen*>(window); screen != nullptr && screen->isVisible()
                                                          && screen->windowHandle() != nullptr
                                                          && screen->windowHandle()->isExposed())
            return screen;
    return nullptr;
}

bool boxOnScreen()
{
    AbortBox* box = loadedAbortBox();
    return box != nullptr && box->isVisible() && box->windowHandle()->isExposed();
}

// Ready once `ms` have passed since it was first asked.
std::function<bool()> after(int ms)
{
    return [since = std::make_shared<QElapsedTimer>(), ms] {
        if (!since->isValid())
            since->start();
        return since->elapsed() >= ms;
    };
}

// Ready once `done` holds, or once `ms` have passed without it (what is then seen says why).
std::function<bool()> whenOrAfter(std::function<bool()> done, int ms)
{
    return [done = std::move(done), passed = after(ms)] { return done() || passed(); };
}

QString storedName(const testsupport::MeetDatabase& meet) { return testsupport::nameStoredUnder7(meet); }

bool registerActive()
{
    const swimmers::Form50* form = onView<swimmers::Form50>();
    return form != nullptr && form->isActiveWindow();
}

QString registerShows()
{
    const swimmers::Form50* form = onView<swimmers::Form50>();
    return form == nullptr ? u("no register")
                           : QStringLiteral("%1 %2").arg(form->currentNumber()).arg(form->ImText1->text().trimmed());
}

QString screensOnView()
{
    QStringList names;
    if (onView<swimmers::Form50>() != nullptr)
        names << u("Form50");
    if (onView<swimmers::Form52>() != nullptr)
        names << u("Form52");
    if (onView<print::Form54>() != nullptr)
        names << u("Form54");
    if (onView<exchange::Form200>() != nullptr)
        names << u("Form200");
    return names.join(QLatin1Char(' '));
}

// Where the windows stand on the 1280 x 1024 screen, so that a click lands where it is meant
// whichever window was brought forward last. The menu puts itself at the top left whenever it
// is activated; the register (and the search that takes its place) stands at the bottom right,
// its boxes and buttons below or right of the menu; the import window at the bottom left, below
// the menu; the swimmer list at the top right, above the register.
enum class Corner { TopRight, BottomLeft, BottomRight };

QPoint cornerOf(const QWidget& window, Corner corner)
{
    const QRect screen = window.screen()->availableGeometry();
    const QSize size = window.frameGeometry().size();
    switch (corner) {
    case Corner::TopRight:
        return {screen.right() + 1 - size.width(), screen.top()};
    case Corner::BottomLeft:
        return {screen.left(), screen.bottom() + 1 - size.height()};
    case Corner::BottomRight:
        break;
    }
    return {screen.right() + 1 - size.width(), screen.bottom() + 1 - size.height()};
}

void placeIn(QWidget& window, Corner corner) { window.move(cornerOf(window, corner)); }

// Where the window system shows the window's inside: Qt takes a move as done when it asks for it.
QPoint shownAt(const QWidget& window)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.winId())});
    xwininfo.waitForFinished(5000);
    QPoint at(-1, -1);
    for (const QString& line : QString::fromLocal8Bit(xwininfo.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString value = line.section(QLatin1Char(':'), 1).trimmed();
        if (line.contains(QStringLiteral("Absolute upper-left X")))
            at.setX(value.toInt());
        else if (line.contains(QStringLiteral("Absolute upper-left Y")))
            at.setY(value.toInt());
    }
    return at;
}

// The window manager has put the window where it was asked to.
bool standsIn(const QWidget* window, Corner corner)
{
    return window != nullptr && window->frameGeometry().topLeft() == cornerOf(*window, corner)
           && shownAt(*window) == window->geometry().topLeft();
}

// The program's windows as the window manager stacks them, lowest first.
QList<WId> stacking()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    xprop.waitForFinished(5000);
    QList<WId> windows;
    const QString line = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    for (const QString& id : line.section(QLatin1Char('#'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        windows << id.trimmed().toULongLong(nullptr, 16);
    return windows;
}

// The window stands above the other in the window manager's stacking.
bool stacksAbove(const QWidget* upper, const QWidget* lower)
{
    if (upper == nullptr || lower == nullptr)
        return false;
    const QList<WId> order = stacking();
    const qsizetype up = order.indexOf(upper->winId());
    return up >= 0 && up > order.indexOf(lower->winId());
}

// A click just inside the window's bottom right corner, which the centred log window leaves free.
void clickInsideBottomRight(const QWidget& window)
{
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window.winId()),
                       QString::number(window.width() - 20), QString::number(window.height() - 20),
                       QStringLiteral("click"), QStringLiteral("1")});
}

// A key pressed in the window, brought forward first as a click on its title bar does.
void pressIn(const QWidget& window, const QString& key)
{
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window.winId())});
    DesktopOperator::keys({key});
}

// The pointer moved to a place of the window, where the window system shows it.
void pointAt(const QWidget& window, QPoint at)
{
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window.winId()),
                       QString::number(at.x()), QString::number(at.y())});
}

// The pointer shape the window system's window shows over the window.
Qt::CursorShape pointerOver(const QWidget& window) { return window.windowHandle()->cursor().shape(); }

// The window is mapped and not minimised, as the window manager and the program both see it.
bool inView(const QWidget* window)
{
    if (window == nullptr || window->isMinimized())
        return false;
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
    xwininfo.waitForFinished(5000);
    return QString::fromLocal8Bit(xwininfo.readAllStandardOutput()).contains(QStringLiteral("IsViewable"));
}

// Closes the window as its close box does: the window manager's Alt+F4.
void closeBox(const QWidget& window) { pressIn(window, QStringLiteral("alt+F4")); }

// The partner's swimmer file of `count` swimmers numbered from 101, and an empty entry file: an
// import long enough to be worked beside.
void writePartnerFiles(const QString& folder, int count)
{
    QByteArray swimmers;
    for (int number = 101; number < 101 + count; ++number)
        swimmers += kdwfixture::swimmer(QString::number(number));
    for (const auto& [name, bytes] : {std::pair{u("Swcomp.txt"), swimmers}, std::pair{u("Swent.txt"), QByteArray()}}) {
        QFile file(folder + u("/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
}

// The first steps: the register opened from the menu (F2, 1) and put in the bottom right corner.
void openRegisterFromTheMenu(DesktopOperator& op, const shell::menu1& menu)
{
    op.when("the menu at the front", [&menu] { return menu.isActiveWindow() && menu.windowHandle()->isExposed(); },
            [] { DesktopOperator::keys({u("F2"), u("1"), u("Return")}); });
    op.when("the register on view", [] { return onView<swimmers::Form50>() != nullptr; },
            [] { placeIn(*onView<swimmers::Form50>(), Corner::BottomRight); });
}

// The import window opened from the menu brought to the front (F2, 4), put below the menu, and
// its import started on the partner's files in `folder`, with the partner's own numbers.
void startTheImportFromTheMenu(DesktopOperator& op, const shell::menu1& menu, const QString& folder)
{
    op.when("the menu active again", [&menu] { return menu.isActiveWindow(); },
            [] { DesktopOperator::keys({u("F2"), u("4"), u("Return")}); });
    op.when("the import window on view", [] { return onView<exchange::Form200>() != nullptr; },
            [] { placeIn(*onView<exchange::Form200>(), Corner::BottomLeft); });
    op.when("the import window below the menu", [] { return standsIn(onView<exchange::Form200>(), Corner::BottomLeft); },
            [folder] {
                exchange::Form200& form = *onView<exchange::Form200>();
                form.chooseFolder(folder);
                DesktopOperator::click(*form.Option1[1]); // the partner's own numbers
                DesktopOperator::keys({u("F5")});
            });
}

// Only to let the import window's opener return, so that a walk that went astray can report:
// a running import stopped by its 中止, then its window closed.
void stopTheImportAndItsWindow()
{
    if (auto* form201 = ui::forms::findLoaded<exchange::Form201>())
        form201->Command1->click();
    if (auto* form200 = ui::forms::findLoaded<exchange::Form200>())
        QTimer::singleShot(500, form200, [form200] { form200->Command2_Click(); });
}

// Swimmer 7 asked for in the register's number box.
void askForSwimmer7()
{
    DesktopOperator::click(*onView<swimmers::Form50>()->Text3);
    DesktopOperator::keys({u("ctrl+a")});
    DesktopOperator::type(u("7"));
    DesktopOperator::keys({u("Return")});
}

// The name typed over swimmer 7's, then the save with F5.
void typeYamadaAndSave()
{
    DesktopOperator::click(*onView<swimmers::Form50>()->ImText1);
    DesktopOperator::keys({u("ctrl+a")});
    DesktopOperator::type(u("YAMADA"));
    DesktopOperator::keys({u("F5")});
}

// Several terminals on one meet: the case in which another one holds the meet.
struct NetworkMode {
    const bool was = std::exchange(swgene::gNetworkFlg, true);
    ~NetworkMode() { swgene::gNetworkFlg = was; }
};

// A control on the menu's left half, which no other window covers.
const QWidget& leftOfMenu(const shell::menu1& menu)
{
    const QWidget* item = menu.childAt(100, 90);
    return item != nullptr ? *item : menu;
}

// Another program on the same display: a box in its own window, whose title repeats what was
// typed into it.
class OtherProgram {
public:
    OtherProgram()
    {
        process_.start(QStringLiteral(ZU_OTHER_PROGRAM), {});
        process_.waitForStarted(5000);
    }
    ~OtherProgram()
    {
        process_.terminate();
        if (!process_.waitForFinished(5000))
            process_.kill();
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Its window, as the window system knows it; 0 until it is on view.
    static WId window()
    {
        QProcess search;
        search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                                  QStringLiteral("^other program:")});
        search.waitForFinished(5000);
        return QString::fromLatin1(search.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0).trimmed().toULongLong();
    }
    // What its box holds, read from its title.
    static QString typed()
    {
        QProcess name;
        name.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), QString::number(window())});
        name.waitForFinished(5000);
        return QString::fromUtf8(name.readAllStandardOutput()).trimmed().section(QLatin1Char(':'), 1).trimmed();
    }

private:
    QProcess process_;
};

// The window the window manager holds active.
WId activeWindow()
{
    QProcess active;
    active.start(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
    active.waitForFinished(5000);
    return QString::fromLatin1(active.readAllStandardOutput()).trimmed().toULongLong();
}

// A click in the middle of a window the window system shows.
void clickWindow(WId window)
{
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window),
                                                  QStringLiteral("40"), QStringLiteral("15"), QStringLiteral("click"), QStringLiteral("1")});
}

} // namespace

TEST(ImportWindowBesideWalk, AfterAWaitGivenUpBesideTheOpenImportWindowTheRegisterAsksAndWaitsAsAlone)
{
    guiApp();
    swimmers::registerScreens();
    exchange::registerScreens();
    print::registerScreens();
    const NetworkMode networkMode;
    testsupport::MenuOverMeet program(u(testsupport::kSwimmers7And8));
    const testsupport::MeetDatabase& meet = program.meet;
    ui::ScriptedMessageBoxes& boxes = program.boxes;
    shell::menu1* menu = program.menu;
    ASSERT_NE(menu, nullptr);

    std::optional<Holder> lock; // another process holding the meet as a commit does
    const auto holdTheMeet = [&] {
        lock.emplace(QStringList{meet.path(), u("committing")});
        EXPECT_EQ(lock->line(), u("ready"));
    };
    // What each step asked, and what it came to.
    QStringList givenUpSaid;
    std::map<std::string, std::string> seen; // read as text, so that a failure shows it
    const auto note = [&](const char* step, const QString& cameTo) {
        QStringList asked;
        for (const ui::MsgRequest& shown : boxes.shown())
            asked << shown.text;
        seen[step] = (asked.join(u(" | ")) + u(" => ") + cameTo).toStdString();
        boxes.clear();
    };
    const auto asked = [&] { return !boxes.shown().empty(); };
    // The register's key pressed in the name box, the question it asks to be answered so.
    const auto pressAnswering = [&](const QString& key, ui::MsgAnswer answer) {
        boxes.push(answer);
        DesktopOperator::click(*onView<swimmers::Form50>()->ImText1);
        DesktopOperator::keys({key});
    };
    // How long a question or a wait may take to come on a slow machine; a step that sees none
    // by then notes what it sees instead.
    constexpr int kAnswerMs = 6000;
    bool waitedForF5 = false;
    bool waitedForSearch = false;
    bool menuDisabledMeanwhile = false;

    QEventLoop walk;
    DesktopOperator op(15000);
    openRegisterFromTheMenu(op, *menu);
    op.when("the register beside the menu", [] { return standsIn(onView<swimmers::Form50>(), Corner::BottomRight); },
            [menu] { DesktopOperator::click(*menu); }); // on the empty right-hand list: it only brings the menu forward
    op.when("the menu active again", [menu] { return menu->isActiveWindow(); },
            [] { DesktopOperator::keys({u("F2"), u("4"), u("Return")}); });
    op.when("the import window on view", [] { return onView<exchange::Form200>() != nullptr; }, [&] {
        menuDisabledMeanwhile = !menu->isEnabled();
        placeIn(*onView<exchange::Form200>(), Corner::BottomLeft);
    });
    op.when("the import window below the menu", [] { return standsIn(onView<exchange::Form200>(), Corner::BottomLeft); },
            [menu] {
                // Enter typed into the disabled menu, its import item still chosen, opens nothing.
                DesktopOperator::click(leftOfMenu(*menu));
                DesktopOperator::keys({u("Return")});
                DesktopOperator::click(*onView<swimmers::Form50>()->Text3);
            });
    op.when("the register active", registerActive, askForSwimmer7);
    op.when("swimmer 7 shown", [] { return registerShows() == u("7 山田　太郎"); }, [&] {
        holdTheMeet();
        typeYamadaAndSave();
    });
    op.when("the wait box on screen", boxOnScreen, [] { DesktopOperator::click(*loadedAbortBox()->Command1); });
    op.when("the save given up", [&] { return loadedAbortBox() == nullptr && asked() && registerActive(); }, [&] {
        for (const ui::MsgRequest& shown : boxes.shown())
            givenUpSaid << shown.text;
        boxes.clear();
        lock.reset();
        pressAnswering(u("F8"), ui::MsgAnswer::No);
    });
    op.when("F8 answered", whenOrAfter(asked, kAnswerMs), [&] {
        note("F8", storedName(meet) + u(" / ") + registerShows());
        boxes.push(ui::MsgAnswer::Cancel);
        DesktopOperator::click(*onView<swimmers::Form50>()->SSCommand[2]);
    });
    op.when("next answered", whenOrAfter(asked, kAnswerMs), [&] {
        note(">", storedName(meet) + u(" / ") + registerShows());
        pressAnswering(u("F9"), ui::MsgAnswer::No);
    });
    op.when("F9 answered", whenOrAfter(asked, kAnswerMs), [&] {
        note("F9", storedName(meet) + u(" / ") + registerShows());
        pressAnswering(u("F4"), ui::MsgAnswer::No);
    });
    op.when("F4 answered", whenOrAfter([] { return onView<print::Form54>() != nullptr; }, kAnswerMs), [&] {
        note("F4", storedName(meet) + u(" / ") + screensOnView());
        if (print::Form54* list = onView<print::Form54>())
            placeIn(*list, Corner::TopRight);
    });
    op.when("the list at the top right", [] { return onView<print::Form54>() == nullptr || standsIn(onView<print::Form54>(), Corner::TopRight); },
            [] { DesktopOperator::click(*onView<swimmers::Form50>()->ImText1); });
    // Back in the register, which shows swimmer 7 as stored again: the name is typed anew.
    op.when("the register active again", registerActive, [&] {
        holdTheMeet();
        typeYamadaAndSave();
    });
    op.when("F5 waiting in the box", whenOrAfter(boxOnScreen, kAnswerMs), [&] {
        waitedForF5 = boxOnScreen();
        lock.reset();
    });
    op.when("F5 done",
            whenOrAfter([&] { return storedName(meet) == u("YAMADA") && loadedAbortBox() == nullptr && registerActive(); }, kAnswerMs),
            [&] {
                note("F5", storedName(meet));
                DesktopOperator::click(*onView<swimmers::Form50>()->ImText1);
                DesktopOperator::keys({u("F6")});
            });
    op.when("the search on view", [] { return onView<swimmers::Form52>() != nullptr; }, [&] {
        note("F6", screensOnView());
        placeIn(*onView<swimmers::Form52>(), Corner::BottomRight);
    });
    op.when("the search in the register's place",
            [] { return standsIn(onView<swimmers::Form52>(), Corner::BottomRight) && onView<swimmers::Form52>()->isActiveWindow(); }, [&] {
                holdTheMeet();
                DesktopOperator::click(*onView<swimmers::Form52>()->Text1);
                DesktopOperator::type(u("YAMADA"));
                DesktopOperator::keys({u("Return")});
            });
    op.when("the search waiting in the box", whenOrAfter(boxOnScreen, kAnswerMs), [&] {
        waitedForSearch = boxOnScreen();
        lock.reset();
    });
    op.when("the search done", whenOrAfter([] { return onView<swimmers::Form52>()->List1->count() > 0; }, kAnswerMs), [&] {
        note("search", QString::number(onView<swimmers::Form52>()->List1->count()) + u(" found"));
        DesktopOperator::click(*onView<exchange::Form200>()->Text1);
        DesktopOperator::keys({u("F10")});
    });
    // Should the menu's import item not return once its window has closed, nothing would end
    // the walk: the whole event loop is then told to end, and the test says so.
    bool menuItemStuck = false;
    QTimer stuck;
    stuck.setSingleShot(true);
    stuck.setInterval(5000);
    QObject::connect(&stuck, &QTimer::timeout, [&] {
        menuItemStuck = true;
        QCoreApplication::exit(1);
    });
    op.when("the import window closed",
            whenOrAfter([] { return ui::forms::findLoaded<exchange::Form200>() == nullptr; }, kAnswerMs), [&] {
                note("import window closed", screensOnView() + (menu->isEnabled() ? u(", menu enabled") : u(", menu disabled")));
                walk.quit();
                stuck.start();
            });
    op.start([&] {
        lock.reset();
        // Only to let the import window's opener return, so that the test can report.
        if (auto* form200 = ui::forms::findLoaded<exchange::Form200>())
            form200->Command2_Click();
        walk.quit();
        stuck.start();
    });
    walk.exec();
    stuck.stop();

    EXPECT_EQ(op.stuckAt().toStdString(), "") << "the walk waited in vain there";
    EXPECT_FALSE(menuItemStuck) << "the menu's import item returns once its window has closed";
    EXPECT_TRUE(menuDisabledMeanwhile) << "the import window keeps the menu disabled";
    EXPECT_EQ(givenUpSaid.join(u(" | ")).toStdString(), "他の端末がデータを扱っているため処理しませんでした。")
        << "the given-up save says so once";
    EXPECT_EQ(seen["F8"], "登録Ｎｏ．    7 の選手のデータを削除します、よろしいですか？ => 山田　太郎 / 7 YAMADA");
    EXPECT_EQ(seen[">"], "登録されていません、登録しますか？ => 山田　太郎 / 7 YAMADA");
    EXPECT_EQ(seen["F9"], "変更が加えられています、元に戻しますか？ => 山田　太郎 / 7 YAMADA");
    EXPECT_EQ(seen["F4"], "登録されていません、登録しますか？ => 山田　太郎 / Form50 Form54 Form200");
    EXPECT_TRUE(waitedForF5) << "F5 under another lock waits in the box";
    EXPECT_EQ(seen["F5"], " => YAMADA");
    EXPECT_EQ(seen["F6"], " => Form52 Form54 Form200");
    EXPECT_TRUE(waitedForSearch) << "the search under another lock waits in the box";
    EXPECT_EQ(seen["search"], " => 1 found");
    EXPECT_EQ(seen["import window closed"], " => Form52 Form54, menu enabled")
        << "the import window's close unloads that window alone";
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    ui::forms::unloadAll();
}

// The partner import run from its window beside the register, on a real X display. While it runs
// the operator clicks the register, which stays behind the import's log window, and closes the
// import window by the window manager, which changes nothing; the log window minimised comes
// back, and the pointer over the disabled menu and import window is the hourglass; 中止 stops
// the import after the swimmer in hand. Afterwards the register shows swimmer 7 as another terminal stored it before
// the import, the menu (disabled while the import window is open) ignores its close box, and
// Alt+C gives up a save's wait in the wait box.
TEST(ImportWindowBesideWalk, TheImportKeepsItsWindowsInFrontAndTheWindowManagerEndsNothingOfIt)
{
    guiApp();
    swimmers::registerScreens();
    exchange::registerScreens();
    const NetworkMode networkMode;
    testsupport::MenuOverMeet program(u(testsupport::kSwimmers7And8));
    const testsupport::MeetDatabase& meet = program.meet;
    ui::ScriptedMessageBoxes& boxes = program.boxes;
    const QPointer<shell::menu1> menu = program.menu;
    ASSERT_FALSE(menu.isNull());
    QTemporaryDir partner;
    writePartnerFiles(partner.path(), 20000);
    std::optional<Holder> lock;

    bool logAboveRegister = false;
    bool importWindowStayed = false;
    bool logBackInView = false;
    Qt::CursorShape pointerOverMenu = Qt::BlankCursor;
    Qt::CursorShape pointerOverImportWindow = Qt::BlankCursor;
    QString afterImport;
    bool menuStayed = false;
    QStringList givenUpSaid;
    const auto log = [] { return onView<exchange::Form201>(); };
    const auto importing = [] { return dao::openTransactions() > 0; };

    QEventLoop walk;
    DesktopOperator op(15000);
    openRegisterFromTheMenu(op, *menu);
    op.when("the register in its corner", [] { return standsIn(onView<swimmers::Form50>(), Corner::BottomRight); },
            askForSwimmer7);
    op.when("swimmer 7 shown", [] { return registerShows() == u("7 山田　太郎"); }, [&] {
        // Another terminal renames swimmer 7 meanwhile.
        meet.exec(u("UPDATE 選手マスター SET 氏名 = '再改　太郎' WHERE 選手番号 = 7"));
        DesktopOperator::click(*menu);
    });
    startTheImportFromTheMenu(op, *menu, partner.path());
    op.when("the import's log window on view", [&] { return log() != nullptr && importing(); },
            [] { clickInsideBottomRight(*onView<swimmers::Form50>()); });
    op.when("a moment after the click on the register", after(1500), [&] {
        logAboveRegister = importing() && stacksAbove(log(), onView<swimmers::Form50>());
        closeBox(*onView<exchange::Form200>());
    });
    op.when("a moment after the import window's close box", after(1500), [&] {
        importWindowStayed = importing() && ui::forms::findLoaded<exchange::Form200>() != nullptr;
        // The log window minimised as its title bar's button does.
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(log()->winId())});
    });
    op.when("the log window back in view", whenOrAfter([&] { return inView(log()); }, 3000), [&] {
        logBackInView = importing() && inView(log());
        const QWidget& item = leftOfMenu(*menu);
        pointAt(*menu, item.mapTo(menu, item.rect().center()));
    });
    op.when("a moment with the pointer over the menu", after(500), [&] {
        pointerOverMenu = importing() ? pointerOver(*menu) : Qt::BlankCursor;
        // Just inside its bottom left corner, which the centred log window leaves free.
        const exchange::Form200& form = *onView<exchange::Form200>();
        pointAt(form, QPoint(30, form.height() - 60));
    });
    op.when("a moment with the pointer over the import window", after(500), [&] {
        pointerOverImportWindow = importing() ? pointerOver(*onView<exchange::Form200>()) : Qt::BlankCursor;
        if (log() != nullptr)
            DesktopOperator::click(*log()->Command1);
    });
    op.when("the import ended", [&] { return !importing() && log() == nullptr && onView<exchange::Form200>() != nullptr; },
            [] {});
    op.when("the register read again", whenOrAfter([] { return registerShows() == u("7 再改　太郎"); }, 3000), [&] {
        afterImport = registerShows();
        closeBox(*menu);
    });
    op.when("a moment after the menu's close box", after(1500), [&] {
        menuStayed = !menu.isNull() && menu->isVisible() && swgene::gDB != nullptr
                     && onView<exchange::Form200>() != nullptr && onView<swimmers::Form50>() != nullptr;
        lock.emplace(QStringList{meet.path(), u("committing")});
        EXPECT_EQ(lock->line(), u("ready"));
        typeYamadaAndSave();
    });
    op.when("the wait box on screen with the keyboard", [] { return boxOnScreen() && loadedAbortBox()->isActiveWindow(); },
            [] { DesktopOperator::keys({u("alt+c")}); });
    op.when("the save given up", whenOrAfter([&] { return loadedAbortBox() == nullptr && !boxes.shown().empty(); }, 6000),
            [&] {
                for (const ui::MsgRequest& shown : boxes.shown())
                    givenUpSaid << shown.text;
                boxes.clear();
                lock.reset();
                pressIn(*onView<exchange::Form200>(), u("F10"));
            });
    // The walk ends once the import window's opener has returned.
    op.when("the import window closed", [] { return ui::forms::findLoaded<exchange::Form200>() == nullptr; },
            [&] { walk.quit(); });
    op.start([&] {
        lock.reset();
        if (AbortBox* box = loadedAbortBox(); box != nullptr && box->isVisible())
            box->Command1->click();
        stopTheImportAndItsWindow();
        walk.quit();
    });
    walk.exec();

    EXPECT_EQ(op.stuckAt().toStdString(), "") << "the walk waited in vain there";
    EXPECT_TRUE(logAboveRegister) << "the log window stays in front of the register clicked during the import";
    EXPECT_TRUE(importWindowStayed) << "the import window's close box ends nothing while its import runs";
    EXPECT_TRUE(logBackInView) << "the log window minimised during the import comes back";
    EXPECT_EQ(pointerOverMenu, Qt::WaitCursor) << "the hourglass over the menu, which the import window keeps disabled";
    EXPECT_EQ(pointerOverImportWindow, Qt::WaitCursor) << "the hourglass over the import window, disabled while it imports";
    EXPECT_EQ(meet.value(u("SELECT count(*) FROM 選手マスター WHERE 選手番号 > 100")).toInt() > 0, true)
        << "中止 stopped the import after what it had stored";
    EXPECT_EQ(afterImport.toStdString(), "7 再改　太郎") << "the register read again once the import had ended";
    EXPECT_TRUE(menuStayed) << "the disabled menu's close box does nothing";
    EXPECT_EQ(givenUpSaid.join(u(" | ")).toStdString(), "他の端末がデータを扱っているため処理しませんでした。")
        << "Alt+C gives the wait up";
    EXPECT_EQ(testsupport::nameStoredUnder7(meet), u("再改　太郎"));
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    ui::forms::unloadAll();
}

// While the partner import runs, another program's window takes a click and the keys typed
// into it, as it does at any time: the import keeps its windows in front of this program's own
// held windows only. The register and the menu clicked meanwhile stay held behind, and once the
// log window has gone the import window is the active window with the keyboard: F10 closes it,
// not the register.
TEST(ImportWindowBesideWalk, AnotherProgramWorksDuringTheImportAndTheImportWindowHasTheKeyboardAfterIt)
{
    guiApp();
    swimmers::registerScreens();
    exchange::registerScreens();
    testsupport::MenuOverMeet program(u(testsupport::kSwimmers7And8));
    const QPointer<shell::menu1> menu = program.menu;
    ASSERT_FALSE(menu.isNull());
    QTemporaryDir partner;
    writePartnerFiles(partner.path(), 20000);
    std::optional<OtherProgram> other;

    bool otherActive = false;
    QString otherTyped;
    QString activeAfter;
    QString screensAfterF10;
    const auto log = [] { return onView<exchange::Form201>(); };
    const auto importing = [] { return dao::openTransactions() > 0; };
    const auto activeName = [] {
        QWidget* active = QApplication::activeWindow();
        return active == nullptr ? u("none") : QString::fromLatin1(active->metaObject()->className());
    };

    QEventLoop walk;
    DesktopOperator op(15000);
    openRegisterFromTheMenu(op, *menu);
    op.when("the register in its corner", [] { return standsIn(onView<swimmers::Form50>(), Corner::BottomRight); },
            [menu] { DesktopOperator::click(*menu); });
    startTheImportFromTheMenu(op, *menu, partner.path());
    op.when("the import's log window on view", [&] { return log() != nullptr && importing(); }, [&] { other.emplace(); });
    op.when("the other program on view", [] { return OtherProgram::window() != 0; }, [] {
        clickWindow(OtherProgram::window());
        DesktopOperator::type(u("QQ"));
    });
    op.when("the other program typed into", whenOrAfter([] { return OtherProgram::typed() == u("QQ"); }, 3000), [&] {
        otherActive = importing() && activeWindow() == OtherProgram::window();
        otherTyped = OtherProgram::typed();
        clickInsideBottomRight(*onView<swimmers::Form50>());
    });
    op.when("a moment after the click on the register", after(500), [menu] { DesktopOperator::click(leftOfMenu(*menu)); });
    op.when("a moment after the click on the menu", after(500), [&] {
        if (log() != nullptr)
            DesktopOperator::click(*log()->Command1);
    });
    op.when("the import ended", [&] { return !importing() && log() == nullptr; }, [] {});
    op.when("the import window active", whenOrAfter([] {
                const exchange::Form200* form = onView<exchange::Form200>();
                return form != nullptr && form->isActiveWindow();
            }, 3000), [&] {
        activeAfter = activeName();
        DesktopOperator::keys({u("F10")});
    });
    op.when("the import window closed", whenOrAfter([] { return ui::forms::findLoaded<exchange::Form200>() == nullptr; }, 3000),
            [&] {
                screensAfterF10 = screensOnView();
                stopTheImportAndItsWindow(); // should F10 have missed the import window
                walk.quit();
            });
    op.start([&] {
        stopTheImportAndItsWindow();
        walk.quit();
    });
    walk.exec();
    other.reset();

    EXPECT_EQ(op.stuckAt().toStdString(), "") << "the walk waited in vain there";
    EXPECT_TRUE(otherActive) << "another program's window clicked during the import is the active window";
    EXPECT_EQ(otherTyped.toStdString(), "QQ") << "what is typed into another program during the import goes there";
    EXPECT_EQ(activeAfter.toStdString(), "exchange::Form200") << "the import window is the active window once the log has gone";
    EXPECT_EQ(screensAfterF10.toStdString(), "Form50") << "F10 then closes the import window, not the register";
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    ui::forms::unloadAll();
}

// The import window opened from the menu and left idle beside the register, its opener waiting
// until it closes: Alt+F4 on the register runs the register's way out, which leaves (nothing was
// changed in it); the import window stays, and its F10 then gives the menu back.
TEST(ImportWindowBesideWalk, TheRegisterBesideTheIdleImportWindowLeavesByAltF4)
{
    guiApp();
    swimmers::registerScreens();
    exchange::registerScreens();
    testsupport::MenuOverMeet program(u(testsupport::kSwimmers7And8));
    const QPointer<shell::menu1> menu = program.menu;
    ASSERT_FALSE(menu.isNull());
    QString afterAltF4;
    QString afterF10;

    QEventLoop walk;
    DesktopOperator op(15000);
    openRegisterFromTheMenu(op, *menu);
    op.when("the register in its corner", [] { return standsIn(onView<swimmers::Form50>(), Corner::BottomRight); },
            [menu] { DesktopOperator::click(*menu); });
    op.when("the menu active again", [menu] { return menu->isActiveWindow(); },
            [] { DesktopOperator::keys({u("F2"), u("4"), u("Return")}); });
    op.when("the import window on view", [] { return onView<exchange::Form200>() != nullptr; },
            [] { closeBox(*onView<swimmers::Form50>()); });
    op.when("the register's close box taken", whenOrAfter([] { return onView<swimmers::Form50>() == nullptr; }, 3000), [&] {
        afterAltF4 = screensOnView();
        if (const exchange::Form200* form = onView<exchange::Form200>())
            pressIn(*form, u("F10"));
    });
    op.when("the import window closed", whenOrAfter([] { return ui::forms::findLoaded<exchange::Form200>() == nullptr; }, 3000),
            [&] {
                afterF10 = screensOnView() + (menu->isEnabled() ? u("menu enabled") : u("menu disabled"));
                stopTheImportAndItsWindow(); // should F10 have missed the import window
                walk.quit();
            });
    op.start([&] {
        stopTheImportAndItsWindow();
        walk.quit();
    });
    walk.exec();

    EXPECT_EQ(op.stuckAt().toStdString(), "") << "the walk waited in vain there";
    EXPECT_EQ(afterAltF4.toStdString(), "Form200") << "the register left by Alt+F4, the import window still open";
    EXPECT_EQ(afterF10.toStdString(), "menu enabled");
    ui::forms::unloadAll();
}

} // namespace desktoptest
