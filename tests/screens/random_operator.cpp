#include "random_operator.h"

#include "certificate/program.h"
#include "common/abort_box.h"
#include "common/profile.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/printer/font_mapping.h"
#include "platform/ui/events_let_run.h"
#include "platform/ui/message_box.h"
#include "platform/ui/screen.h"
#include "program_run.h"
#include "shell/form24.h"
#include "shell/menu1.h"
#include "shell/menu_items.h"
#include "shell/screen_table.h"
#include "shell/shell_windows.h"
#include "synthetic_meet/synthetic_meet.h"
#include "window_manager.h"
#include "window_walk.h"
#include "zu_screen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace screentest {
namespace {

class Walk;

// One thing the operator's hands or the desktop can do; `weight` is how often it is drawn.
struct Action {
    const char* name;
    int weight;
    void (*run)(Walk& walk);
};

// The meet the main program's walk runs on: the synthetic meet with its relays, two heats in each
// event, and the first events swum: their entrants in the heats with their times as results.
const char* const kResultsSql = R"(
INSERT INTO 記録マスター (競技番号, 組, 水路, 事由入力ステータス, ゴール, 選手番号, エントリータイム)
SELECT 競技番号, 1 + (n - 1) / 8, 1 + (n - 1) % 8, 0, エントリータイム, 選手番号, エントリータイム FROM (
  SELECT p.競技番号, e.選手番号, e.エントリータイム,
         ROW_NUMBER() OVER (PARTITION BY p.競技番号 ORDER BY e.エントリータイム, e.選手番号) AS n
  FROM プログラム p JOIN エントリー e
    ON e.性別 = p.性別 AND e.種目 = p.種目 AND e.距離 = p.距離 AND e.クラス番号 = p.クラス番号
  WHERE p.競技番号 <= 20)
WHERE n <= 16;
UPDATE プログラム SET 組 = 2;
)";

bool transactionOpen()
{
    const auto open = [](const std::shared_ptr<dao::Database>& db) { return db && db->isOpen() && db->transactionLevel() > 0; };
    return (swgene::gWs && swgene::gWs->transactionLevel() > 0) || open(swgene::gDB) || open(swgene::gPrintDB);
}

QString describe(const QWidget& window)
{
    return classNameOf(window) + QStringLiteral(" \"") + window.windowTitle() + QLatin1Char('"');
}

std::vector<QMessageBox*> questionsUp()
{
    std::vector<QMessageBox*> up;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box != nullptr && box->isVisible())
            up.push_back(box);
    return up;
}

// Whether the desktop hands the window input: not while a modal window other than it (or one
// standing over it) is up.
bool blockedByModal(const QWidget& window)
{
    const QWidget* modal = QApplication::activeModalWidget();
    for (const QWidget* w = &window; w != nullptr; w = w->parentWidget() != nullptr ? w->parentWidget()->window() : nullptr)
        if (w == modal)
            return false;
    return modal != nullptr;
}

// The controls of the window a click can land on, of one kind.
template <typename Control>
std::vector<QWidget*> controlsOf(QWidget& window)
{
    std::vector<QWidget*> found;
    for (Control* control : window.findChildren<Control*>())
        if (control->isVisible() && control->window() == &window)
            found.push_back(control);
    return found;
}

class Walk {
public:
    Walk(unsigned seed, int steps) : seed_(seed), steps_(steps), rng_(seed), certificate_(seed % 4 == 3) {}

    [[noreturn]] void run();

    // What the actions use.
    int below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    template <typename T>
    T pickOf(const std::vector<T>& from) { return from[static_cast<size_t>(below(static_cast<int>(from.size())))]; }
    void note(const QString& what);
    [[noreturn]] void fail(const QString& fault);

    // The shown windows of the program, in an order the same seed sees again.
    std::vector<QWidget*> shownWindows() const;
    // Where the operator's hand goes: the window in front mostly, another shown one now and then.
    QWidget* someWindow();
    // The operator's input, handed to the program as the desktop hands it: at once, the program
    // let run after it; or, while the program is busy, queued until it runs again.
    void input(const QString& what, std::function<void()> give);
    // A key pressed and let go (or only the one), each to the window in front as it comes.
    void keyToFront(int key, Qt::KeyboardModifiers modifiers, const QString& text,
                    std::optional<QEvent::Type> only = std::nullopt);
    void click(QWidget& control, QPoint at);
    void requestClose(QWidget& window);
    void letRun();
    void busy();
    void openAWindow();
    void closeWithItsWayOutChecked();
    void transferCopyBesideTheScreens();
    void switchAwayAndBack();
    void minimiseAndRestore();
    QWindow* otherProgram();

private:
    // A question the program asked, and the window in front when it asked it.
    struct Question {
        QString text;
        QPointer<QWidget> over;
        bool overSeen = false;
        QPointer<QMessageBox> box;
        bool looked = false; // its box looked for
        bool answered = false;
    };

    void tick();
    void scheduleTick(int ms);
    void act();
    void checkQuestions(const char* when);
    void checkAtRest();
    bool atRest() const;
    bool openByTheMenusKeys(const QString& screen);
    void watchQuestions();
    void bindQuestion(const std::shared_ptr<Question>& question);
    void startProgram();
    void openTheMeet();
    void restartProgram();
    bool programEnded() const { return certificate_ ? crs::programEnded() : shell::programEnded(); }

    const unsigned seed_;
    const int steps_;
    std::mt19937 rng_;
    const bool certificate_;
    int step_ = 0;
    int run_ = 0; // the walk's loop the ticks belong to: one chain of ticks in each
    bool started_ = false;
    bool queueing_ = false;
    // Each step under way: the event-loop level it was taken in, and whether it only waits for a
    // window it opened (an opener's loop, a modal screen's): the steps inside it are then at rest.
    struct Acting {
        int level;
        bool opening = false;
    };
    std::vector<Acting> acting_;
    bool atRestNow_ = false;           // the step being taken was taken at rest
    int questionsAsked_ = 0;
    std::vector<std::shared_ptr<Question>> questions_;
    std::unique_ptr<testsupport::MeetDatabase> meet_;
    std::unique_ptr<testsupport::OpenedMeet> opened_;
    std::vector<WindowWay> ways_;
    std::deque<WalkKeep> keeps_;
    std::unique_ptr<QWidget> otherProgram_;
};

// --- The operator's and the desktop's hands -------------------------------------------------

void typeText(Walk& walk)
{
    static const char* const samples[] = {"1", "7", "07", "123", "9999", "0", "あ", "やまだ", "カナ", "漢字",
                                          "山田　太郎", "abc", "Z", "S", "X", "-", " ", "1:02.34"};
    const QString text = QString::fromUtf8(samples[walk.below(int(std::size(samples)))]);
    walk.input(QStringLiteral("type \"") + text + QLatin1Char('"'), [&walk, text] {
        for (const QChar c : text) {
            const char ascii = c.toLatin1();
            int key = 0;
            if (ascii >= 'a' && ascii <= 'z')
                key = Qt::Key_A + (ascii - 'a');
            else if (ascii > ' ' && ascii < 'a')
                key = ascii; // digits, capitals and signs are their own key codes
            else if (ascii == ' ')
                key = Qt::Key_Space;
            walk.keyToFront(key, Qt::NoModifier, QString(c));
        }
    });
}

void pressKey(Walk& walk)
{
    static const std::pair<const char*, Qt::Key> keys[] = {
        {"Tab", Qt::Key_Tab},       {"Enter", Qt::Key_Return}, {"Escape", Qt::Key_Escape}, {"Space", Qt::Key_Space},
        {"Up", Qt::Key_Up},         {"Down", Qt::Key_Down},    {"Backspace", Qt::Key_Backspace},
    };
    const auto& [name, key] = keys[walk.below(int(std::size(keys)))];
    const bool shift = key == Qt::Key_Tab && walk.below(3) == 0;
    walk.input(QString::fromUtf8(shift ? "Shift+Tab" : name), [&walk, key = key, shift] {
        walk.keyToFront(shift ? Qt::Key_Backtab : key, shift ? Qt::ShiftModifier : Qt::NoModifier, QString());
    });
}

void pressFunctionKey(Walk& walk)
{
    const int n = 1 + walk.below(12);
    walk.input(QStringLiteral("F%1").arg(n), [&walk, n] { walk.keyToFront(Qt::Key_F1 + n - 1, Qt::NoModifier, QString()); });
}

void pressAlt(Walk& walk)
{
    const int n = walk.below(36);
    const int key = n < 26 ? Qt::Key_A + n : Qt::Key_0 + (n - 26);
    walk.input(QStringLiteral("Alt+") + QChar(key), [&walk, key] {
        // Alt held down over the key, each press going where the focus is by then.
        walk.keyToFront(Qt::Key_Alt, Qt::AltModifier, QString(), QEvent::KeyPress);
        walk.keyToFront(key, Qt::AltModifier, QString(QChar(key).toLower()));
        walk.keyToFront(Qt::Key_Alt, Qt::NoModifier, QString(), QEvent::KeyRelease);
    });
}

// A click on a control of the kind, in the window in front mostly.
template <typename Control>
void clickOn(Walk& walk, const char* what)
{
    QWidget* window = walk.someWindow();
    if (window == nullptr)
        return;
    const std::vector<QWidget*> controls = controlsOf<Control>(*window);
    if (controls.empty())
        return walk.note(QStringLiteral("no ") + QString::fromUtf8(what) + QStringLiteral(" in ") + describe(*window));
    QWidget* control = walk.pickOf(controls);
    QPoint at = control->rect().center();
    QString row;
    if (auto* view = qobject_cast<QAbstractItemView*>(control); view != nullptr && view->model() != nullptr) {
        const int rows = view->model()->rowCount(view->rootIndex());
        const QModelIndex index = view->model()->index(walk.below(std::max(rows, 1)), 0, view->rootIndex());
        const QRect cell = view->visualRect(index);
        if (index.isValid() && view->viewport()->rect().intersects(cell)) {
            at = view->viewport()->mapTo(view, cell.center());
            row = QStringLiteral(" row %1").arg(index.row());
        }
    }
    const QPointer<QWidget> target(control);
    walk.input(QStringLiteral("click ") + QString::fromUtf8(what) + QLatin1Char(' ') + control->objectName()
                   + QLatin1Char(' ') + (qobject_cast<QAbstractButton*>(control) != nullptr
                                             ? qobject_cast<QAbstractButton*>(control)->text() : QString())
                   + row + QStringLiteral(" in ") + describe(*window),
               [&walk, target, at] {
                   if (!target.isNull() && target->isVisible())
                       walk.click(*target, at);
               });
}

void clickButton(Walk& walk) { clickOn<QAbstractButton>(walk, "button"); }
void clickRow(Walk& walk) { clickOn<QAbstractItemView>(walk, "list"); }

void clickBox(Walk& walk)
{
    switch (walk.below(4)) {
    case 0: return clickOn<QLineEdit>(walk, "text box");
    case 1: return clickOn<QComboBox>(walk, "combo box");
    case 2: return clickOn<QAbstractSpinBox>(walk, "spin box");
    default: return clickOn<QPlainTextEdit>(walk, "text");
    }
}

// A menu of the menu bar opened, or an item of the menu open chosen, with the mouse.
void clickMenu(Walk& walk)
{
    QWidget* popup = QApplication::activePopupWidget();
    if (auto* menu = qobject_cast<QMenu*>(popup); menu != nullptr) {
        std::vector<QAction*> items;
        for (QAction* item : menu->actions())
            if (!item->isSeparator() && item->isVisible())
                items.push_back(item);
        if (items.empty())
            return;
        QAction* item = walk.pickOf(items);
        const QPointer<QMenu> open(menu);
        return walk.input(QStringLiteral("click menu item ") + item->text(), [&walk, open, at = menu->actionGeometry(item).center()] {
            if (!open.isNull() && open->isVisible())
                walk.click(*open, at);
        });
    }
    QWidget* window = walk.someWindow();
    const std::vector<QWidget*> bars = window == nullptr ? std::vector<QWidget*>() : controlsOf<QMenuBar>(*window);
    if (bars.empty())
        return;
    auto* bar = static_cast<QMenuBar*>(bars.front());
    const QList<QAction*> titles = bar->actions();
    if (titles.isEmpty())
        return;
    QAction* title = titles[walk.below(int(titles.size()))];
    const QPointer<QMenuBar> guarded(bar);
    walk.input(QStringLiteral("click menu ") + title->text(), [&walk, guarded, at = bar->actionGeometry(title).center()] {
        if (!guarded.isNull() && guarded->isVisible())
            walk.click(*guarded, at);
    });
}

// Close requests from the desktop to a window back to back (its close box clicked twice).
void closeRequests(Walk& walk, int requests)
{
    QWidget* window = walk.someWindow();
    if (window == nullptr)
        return;
    const QPointer<QWidget> target(window);
    walk.input(QStringLiteral("%1 close request(s) to ").arg(requests) + describe(*window), [&walk, target, requests] {
        for (int request = 0; request < requests && !target.isNull(); ++request)
            walk.requestClose(*target);
    });
}

void closeOnce(Walk& walk) { closeRequests(walk, 1); }
void closeTwice(Walk& walk) { closeRequests(walk, 2); }

// Two windows' close requests handled in one pass of the event loop, as a logout delivers them.
void closeTwoWindows(Walk& walk)
{
    const std::vector<QWidget*> shown = walk.shownWindows();
    if (shown.size() < 2)
        return closeOnce(walk);
    const int first = walk.below(int(shown.size()));
    const int second = (first + 1 + walk.below(int(shown.size()) - 1)) % int(shown.size());
    const QPointer<QWidget> a(shown[size_t(first)]);
    const QPointer<QWidget> b(shown[size_t(second)]);
    walk.note(QStringLiteral("close requests to ") + describe(*a) + QStringLiteral(" and ") + describe(*b)
              + QStringLiteral(" in one pass"));
    for (const QPointer<QWidget>& target : {a, b})
        QMetaObject::invokeMethod(qApp, [&walk, target] {
            if (!target.isNull())
                walk.requestClose(*target);
        }, Qt::QueuedConnection);
    walk.letRun();
}

void switchAwayAndBack(Walk& walk) { walk.switchAwayAndBack(); }
void minimiseAndRestore(Walk& walk) { walk.minimiseAndRestore(); }
void busy(Walk& walk) { walk.busy(); }
void openAWindow(Walk& walk) { walk.openAWindow(); }
void closeWithItsWayOutChecked(Walk& walk) { walk.closeWithItsWayOutChecked(); }
void transferCopy(Walk& walk) { walk.transferCopyBesideTheScreens(); }

// The operator's pause: the program's events run meanwhile, as the walk's loop runs them.
void wait(Walk& walk)
{
    const int ms = 10 + walk.below(200);
    walk.note(QStringLiteral("wait %1 ms").arg(ms));
    QElapsedTimer paused;
    paused.start();
    while (!paused.hasExpired(ms)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// What the operator and the desktop do to the program.
const Action kActions[] = {
    {"type", 14, typeText},
    {"key", 14, pressKey},
    {"function key", 12, pressFunctionKey},
    {"alt", 6, pressAlt},
    {"click button", 12, clickButton},
    {"click row", 5, clickRow},
    {"click box", 5, clickBox},
    {"click menu", 2, clickMenu},
    {"close", 4, closeOnce},
    {"close twice", 3, closeTwice},
    {"close two windows", 2, closeTwoWindows},
    {"close, its way out checked", 4, closeWithItsWayOutChecked},
    {"switch away and back", 3, switchAwayAndBack},
    {"minimise and restore", 2, minimiseAndRestore},
    {"busy", 4, busy},
    {"open a window", 2, openAWindow},
    {"transfer copy", 1, transferCopy},
    {"wait", 3, wait},
};

// Keys and clicks, the input that queues up while the program is busy.
const Action kQueuedInput[] = {
    {"type", 3, typeText},  {"key", 3, pressKey},       {"function key", 4, pressFunctionKey}, {"alt", 1, pressAlt},
    {"click", 2, clickButton}, {"close", 3, closeOnce}, {"close twice", 1, closeTwice},
};

// What the operator does with a question in front: reads it a while, then answers it with one of
// its buttons, or first tries its close box or Escape.
void clickAnswer(Walk& walk)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    const QList<QAbstractButton*> buttons = box == nullptr ? QList<QAbstractButton*>() : box->buttons();
    if (buttons.isEmpty())
        return;
    QAbstractButton* button = buttons[walk.below(int(buttons.size()))];
    const QPointer<QAbstractButton> target(button);
    walk.input(QStringLiteral("answer ") + button->text(), [&walk, target] {
        if (!target.isNull() && target->isVisible())
            walk.click(*target, target->rect().center());
    });
}

// Escape or a close request on a question: one that has no Cancel or OK to take them stays up.
void refuseTheQuestion(Walk& walk, bool escape)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr)
        return;
    const QPointer<QMessageBox> question(box);
    const QString text = box->text();
    const bool onlyYesNo = box->buttons().size() == 2 && box->button(QMessageBox::Yes) != nullptr
                           && box->button(QMessageBox::No) != nullptr;
    walk.note(QString::fromUtf8(escape ? "Escape on the question" : "close request to the question"));
    if (escape)
        walk.keyToFront(Qt::Key_Escape, Qt::NoModifier, QString());
    else
        walk.requestClose(*box);
    walk.letRun();
    if (onlyYesNo && (question.isNull() || !question->isVisible()))
        walk.fail(QStringLiteral("a Yes/No question went without an answer of its buttons: ") + text);
}

void escapeTheQuestion(Walk& walk) { refuseTheQuestion(walk, true); }
void closeTheQuestion(Walk& walk) { refuseTheQuestion(walk, false); }

const Action kAnswers[] = {
    {"read", 4, wait},
    {"answer", 8, clickAnswer},
    {"Escape", 2, escapeTheQuestion},
    {"close", 2, closeTheQuestion},
    {"key", 2, pressKey},
    {"busy", 1, busy},
    {"close another window", 1, closeOnce},
    {"switch away and back", 1, switchAwayAndBack},
};

template <size_t N>
const Action& draw(Walk& walk, const Action (&table)[N])
{
    int total = 0;
    for (const Action& a : table)
        total += a.weight;
    int at = walk.below(total);
    for (const Action& a : table) {
        if (at < a.weight)
            return a;
        at -= a.weight;
    }
    return table[0];
}

// --- The walk -------------------------------------------------------------------------------

void Walk::note(const QString& what)
{
    std::printf("seed %u step %d: %s\n", seed_, step_, what.toUtf8().constData());
    std::fflush(stdout);
}

void Walk::fail(const QString& fault)
{
    std::printf("FAULT seed %u step %d: %s\n", seed_, step_, fault.toUtf8().constData());
    std::fflush(stdout);
    std::_Exit(1);
}

std::vector<QWidget*> Walk::shownWindows() const
{
    std::vector<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window != otherProgram_.get() && window->windowType() != Qt::ToolTip
            && window->windowType() != Qt::Popup && window->windowHandle() != nullptr)
            shown.push_back(window);
    std::sort(shown.begin(), shown.end(), [](const QWidget* a, const QWidget* b) {
        return std::make_pair(classNameOf(*a), a->windowTitle()) < std::make_pair(classNameOf(*b), b->windowTitle());
    });
    return shown;
}

QWidget* Walk::someWindow()
{
    QWidget* front = QApplication::activeModalWidget() != nullptr ? QApplication::activeModalWidget() : QApplication::activeWindow();
    const std::vector<QWidget*> shown = shownWindows();
    if (front != nullptr && (shown.empty() || below(4) != 0))
        return front;
    return shown.empty() ? nullptr : pickOf(shown);
}

void Walk::input(const QString& what, std::function<void()> give)
{
    note(what + QString::fromUtf8(queueing_ ? " (queued)" : ""));
    if (queueing_)
        return void(QMetaObject::invokeMethod(qApp, std::move(give), Qt::QueuedConnection));
    give();
    letRun();
}

void Walk::keyToFront(int key, Qt::KeyboardModifiers modifiers, const QString& text, std::optional<QEvent::Type> only)
{
    // Keys go where the desktop's focus is; with none there, to no window of the program.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QWindow* front = QGuiApplication::focusWindow();
        if (front == nullptr || front == otherProgram())
            return;
        if (!only || *only == type)
            qt_handleKeyEvent(front, type, key, modifiers, text);
    }
}

void Walk::click(QWidget& control, QPoint at)
{
    const QPointer<QWidget> target(&control);
    const QPointer<QWindow> handle(control.window()->windowHandle());
    if (handle.isNull())
        return;
    // The desktop brings a clicked window to the front, unless a modal window holds it.
    if (control.window()->windowType() != Qt::Popup && !blockedByModal(*control.window())
        && QGuiApplication::focusWindow() != handle) {
        handle->requestActivate();
        letRun();
    }
    if (!target.isNull() && !handle.isNull() && target->window()->windowHandle() == handle)
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, target->mapTo(target->window(), at));
}

void Walk::requestClose(QWidget& window)
{
    // A modal window keeps the desktop's close requests from the windows below it.
    if (!blockedByModal(window) && window.windowHandle() != nullptr)
        testsupport::requestClose(window);
}

void Walk::letRun()
{
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
}

void Walk::busy()
{
    const int inputs = 2 + below(3);
    const int ms = 50 + below(700);
    note(QStringLiteral("busy %1 ms with %2 inputs queued").arg(ms).arg(inputs));
    queueing_ = true;
    for (int n = 0; n < inputs; ++n)
        draw(*this, kQueuedInput).run(*this);
    queueing_ = false;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    letRun();
}

QWindow* Walk::otherProgram()
{
    if (otherProgram_ == nullptr) {
        otherProgram_ = std::make_unique<QWidget>();
        otherProgram_->setWindowTitle(QStringLiteral("another program"));
        otherProgram_->resize(200, 100);
        otherProgram_->winId();
    }
    return otherProgram_->windowHandle();
}

void Walk::switchAwayAndBack()
{
    QWindow* front = QGuiApplication::focusWindow();
    const std::vector<QWidget*> shown = shownWindows();
    const bool toAnotherProgram = shown.size() < 2 || below(2) == 0;
    QWidget* away = toAnotherProgram ? nullptr : pickOf(shown);
    note(QStringLiteral("switch to ") + (away == nullptr ? QStringLiteral("another program") : describe(*away))
         + QStringLiteral(" and back"));
    if (toAnotherProgram) {
        otherProgram();
        otherProgram_->show();
        otherProgram_->windowHandle()->requestActivate();
    } else if (away->windowHandle() != nullptr) {
        away->windowHandle()->requestActivate();
    }
    letRun();
    if (otherProgram_ != nullptr)
        otherProgram_->hide();
    const QPointer<QWindow> back(front);
    if (!back.isNull() && back->isVisible())
        back->requestActivate();
    letRun();
}

void Walk::minimiseAndRestore()
{
    QWidget* window = someWindow();
    if (window == nullptr || window->windowHandle() == nullptr)
        return;
    note(QStringLiteral("minimise and restore ") + describe(*window));
    const QPointer<QWidget> target(window);
    window->windowHandle()->showMinimized();
    letRun();
    if (target.isNull() || target->windowHandle() == nullptr)
        return;
    target->windowHandle()->showNormal();
    target->windowHandle()->requestActivate();
    letRun();
}

namespace {

// The main menu's key that chooses a row of its left column (a digit) or of its right-hand list
// (a letter).
int menuRowKey(int row, bool rightList)
{
    if (rightList)
        return Qt::Key_A + row;
    return row < 9 ? Qt::Key_1 + row : Qt::Key_0;
}

// The keys that open the screen from the main menu as the operator opens it: the tab's F-key,
// the item's row (a right-hand list's letter after the row of its list) and Return. None when
// no item of the menu opens it.
std::vector<int> menuKeysFor(const QString& screen)
{
    for (int tab = 1; tab < shell::kMenuTabs; ++tab) {
        const std::vector<shell::MenuItem>& left = shell::menuLeftItems(tab);
        for (int row = 0; row < int(left.size()); ++row) {
            const shell::MenuItem& item = left[size_t(row)];
            if (item.run == shell::MenuRun::Screen && item.screen == screen)
                return {Qt::Key_F1 + tab - 1, menuRowKey(row, false), Qt::Key_Return};
            if (item.run != shell::MenuRun::SubList)
                continue;
            const std::vector<shell::MenuItem>& right = shell::menuRightItems(item.subList);
            for (int r = 0; r < int(right.size()); ++r)
                if (right[size_t(r)].screen == screen)
                    return {Qt::Key_F1 + tab - 1, menuRowKey(row, false), menuRowKey(r, true), Qt::Key_Return};
        }
    }
    return {};
}

} // namespace

bool Walk::openByTheMenusKeys(const QString& screen)
{
    QWidget* menu = certificate_ ? nullptr : shell::mainMenu();
    const std::vector<int> keys = menuKeysFor(screen);
    if (menu == nullptr || keys.empty() || menu->windowHandle() == nullptr)
        return false;
    const QPointer<QWindow> handle(menu->windowHandle());
    handle->requestActivate();
    letRun();
    // The opener runs inside the menu's Return; a window it waits for (a modal screen, the import
    // window) is walked from inside that wait, which is as at rest as the menu's own loop.
    acting_.back().opening = true;
    for (const int key : keys)
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            if (!handle.isNull())
                qt_handleKeyEvent(handle, type, key, Qt::NoModifier, QString());
    acting_.back().opening = false;
    return true;
}

void Walk::openAWindow()
{
    // Opened as from the main menu, on the meet it has open.
    QWidget* menu = certificate_ ? nullptr : shell::mainMenu();
    if (menu == nullptr || !menu->isVisible() || !menu->isEnabled() || blockedByModal(*menu) || !swgene::gDB
        || ways_.empty())
        return wait(*this);
    const WindowWay& way = ways_[size_t(below(int(ways_.size())))];
    note(QStringLiteral("open ") + way.name);
    if (openByTheMenusKeys(way.name))
        return letRun();
    keeps_.emplace_back();
    // Inside an event of the menu's own, as its 実行 opens a window: what the window asks as
    // it opens waits with the menu's handler beneath.
    acting_.back().opening = true;
    QMetaObject::invokeMethod(menu, [this, &way, &keep = keeps_.back()] {
        if (!way.open(*meet_, keep))
            note(way.name + QStringLiteral(" did not open"));
    }, Qt::QueuedConnection);
    letRun();
    acting_.back().opening = false;
}

// The transfer copy's 実行 beside the windows on view: the copy closes the meet and opens it
// again, exclusively for its run and shared after it, under the screens that stand beside.
void Walk::transferCopyBesideTheScreens()
{
    QWidget* menu = certificate_ ? nullptr : shell::mainMenu();
    if (menu == nullptr || !menu->isVisible() || !swgene::gDB)
        return wait(*this);
    QWidget* copy = nullptr;
    for (QWidget* window : shownWindows())
        if (classNameOf(*window) == QStringLiteral("Form25"))
            copy = window;
    if (copy == nullptr) {
        if (!menu->isEnabled() || blockedByModal(*menu))
            return wait(*this);
        note(QStringLiteral("open Form25 for the transfer copy"));
        openByTheMenusKeys(QStringLiteral("Form25"));
        return letRun();
    }
    if (!copy->isEnabled() || blockedByModal(*copy) || copy->windowHandle() == nullptr)
        return wait(*this);
    note(QStringLiteral("the transfer copy's F5 beside ") + QString::number(shownWindows().size() - 1)
         + QStringLiteral(" other window(s)"));
    copy->windowHandle()->requestActivate();
    letRun();
    keyToFront(Qt::Key_F5, Qt::NoModifier, QString());
    letRun();
}

namespace {

// A screen may hold its own way out shut while work in it is under way: the points entry while a
// value is edited disables its 終了, so that no key drops the edit. A close request then runs
// nothing there, and the main menu's way out, which leaves every screen by its own way first,
// stops at it.
bool wayOutHeldShut(const QWidget& window)
{
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text().startsWith(QStringLiteral("終了")) && !button->isEnabled())
            return true;
    return false;
}

} // namespace

// A close request at rest on a window shown, chosen among all of them: it runs the window's way
// out, which leaves or asks its question. Away from rest, a close request as any other.
void Walk::closeWithItsWayOutChecked()
{
    if (!atRestNow_)
        return closeOnce(*this);
    const std::vector<QWidget*> shown = shownWindows();
    const bool oneHeldShut = std::any_of(shown.begin(), shown.end(), [](const QWidget* w) { return wayOutHeldShut(*w); });
    std::vector<QWidget*> closable;
    for (QWidget* window : shown) {
        // The wait box has no way out of its own: its Cancel is the routine's.
        const auto* screen = qobject_cast<ui::Screen*>(window);
        if (screen != nullptr && screen->isEnabled() && !blockedByModal(*screen) && dynamic_cast<AbortBox*>(window) == nullptr
            && !wayOutHeldShut(*window)
            && !(oneHeldShut && window == shell::mainMenu()))
            closable.push_back(window);
    }
    if (closable.empty())
        return closeOnce(*this);
    QWidget* window = pickOf(closable);
    const QPointer<QWidget> target(window);
    const QString name = describe(*window);
    // A window that stays after its question (answered to stay, or an error said) runs its way
    // out again when asked again, as the operator does.
    for (const char* request : {"", " again"}) {
        const int asked = questionsAsked_;
        note(QStringLiteral("close request") + QString::fromUtf8(request) + QStringLiteral(" to ") + name
             + QStringLiteral(", its way out checked"));
        requestClose(*target);
        letRun();
        if (programEnded() || target.isNull() || !target->isVisible())
            return;
        if (questionsAsked_ == asked)
            fail(QStringLiteral("a close request at rest ran no way out: ") + name + QStringLiteral(" stayed and asked nothing"));
        if (!questionsUp().empty() || QApplication::activePopupWidget() != nullptr || !target->isEnabled()
            || blockedByModal(*target) || wayOutHeldShut(*target) || transactionOpen())
            return;
    }
}

void Walk::watchQuestions()
{
    ui::setMessageBoxWatch([this](const ui::MsgRequest& request) {
        note(QStringLiteral("question \"") + request.text + QLatin1Char('"'));
        ++questionsAsked_;
        if (transactionOpen())
            fail(QStringLiteral("a question shown inside a transaction: ") + request.text);
        for (const QMessageBox* box : questionsUp())
            fail(QStringLiteral("two questions at once: \"") + box->text() + QStringLiteral("\" and \"") + request.text
                 + QLatin1Char('"'));
        auto question = std::make_shared<Question>();
        question->text = request.text;
        // A box just answered may still count as the active window; it stands over nothing.
        if (QWidget* front = QApplication::activeWindow();
            front != nullptr && front->isVisible() && qobject_cast<QMessageBox*>(front) == nullptr)
            question->over = front;
        question->overSeen = !question->over.isNull();
        questions_.push_back(question);
        // Its box comes up in the loop the question runs.
        QTimer::singleShot(0, qApp, [this, question] { bindQuestion(question); });
    });
}

void Walk::bindQuestion(const std::shared_ptr<Question>& question)
{
    question->looked = true;
    for (QMessageBox* box : questionsUp()) {
        if (box->text() != question->text)
            continue;
        question->box = box;
        QObject::connect(box, &QDialog::finished, box, [question] { question->answered = true; });
        QObject::connect(box, &QObject::destroyed, qApp, [this, question] {
            // A program that ends with a question up takes it down with the rest.
            if (!question->answered && !programEnded())
                fail(QStringLiteral("the question \"") + question->text
                     + QStringLiteral("\" went, unanswered, with the window under it"));
        });
        return;
    }
}

void Walk::checkQuestions(const char* when)
{
    const std::vector<QMessageBox*> up = questionsUp();
    if (up.size() > 1)
        fail(QStringLiteral("two questions up ") + QString::fromUtf8(when) + QStringLiteral(": \"") + up[0]->text()
             + QStringLiteral("\" and \"") + up[1]->text() + QLatin1Char('"'));
    std::erase_if(questions_, [](const std::shared_ptr<Question>& q) {
        return q->looked && (q->box.isNull() || !q->box->isVisible());
    });
    for (const auto& question : questions_)
        if (question->looked && question->overSeen && (question->over.isNull() || !question->over->isVisible()))
            fail(QStringLiteral("the question \"") + question->text + QStringLiteral("\" is up over a window that has gone")
                 + (question->over.isNull() ? QString() : QStringLiteral(": ") + describe(*question->over)));
}

// No routine runs: no transaction is open, no question is up, and every window shown can be left
// by its own way out (the desktop's close request reaches it and runs it).
void Walk::checkAtRest()
{
    if (transactionOpen())
        fail(QStringLiteral("a transaction stays open with no routine running"));
    if (!questionsUp().empty())
        fail(QStringLiteral("a question is up with no routine running"));
    // A window is disabled while one opened over it is up, and given back when that one leaves:
    // some window must take the operator's input.
    const std::vector<QWidget*> shown = shownWindows();
    if (!shown.empty() && std::none_of(shown.begin(), shown.end(), [](const QWidget* w) { return w->isEnabled(); }))
        fail(QStringLiteral("every window stays disabled with no routine running: ") + describe(*shown.front()));
    for (QWidget* window : shown)
        if (qobject_cast<ui::Screen*>(window) != nullptr && ui::closeHeldOff(*window))
            fail(describe(*window) + QStringLiteral(" refuses its close with no routine running"));
}

void Walk::scheduleTick(int ms)
{
    QTimer::singleShot(ms, qApp, [this, run = run_] {
        if (run == run_)
            tick();
    });
}

void Walk::tick()
{
    // Once the program has ended its run's ticks stop; the walk starts it again.
    if (programEnded())
        return;
    // The next step is due whatever this one starts: a modal window's or a question's own loop
    // runs it, as the operator goes on while it is up. Events let run by the step itself (or by
    // the routine it starts) in the same loop wait for it to end.
    const int loopLevel = QThread::currentThread()->loopLevel();
    if (!acting_.empty() && loopLevel <= acting_.back().level)
        return scheduleTick(1); // draws nothing: the walk's draws stay the seed's however often it waits
    scheduleTick(below(25));
    atRestNow_ = atRest();
    acting_.push_back({loopLevel});
    checkQuestions("before the step");
    if (atRestNow_)
        checkAtRest();
    if (step_ == steps_) {
        note(QStringLiteral("walked %1 steps; every check held").arg(steps_));
        std::_Exit(0);
    }
    ++step_;
    if (started_) {
        act();
    } else {
        started_ = true;
        startProgram();
    }
    checkQuestions("after the step");
    acting_.pop_back();
}

bool Walk::atRest() const
{
    // The step the walk's own loop runs, or one in the loop of a window the walk opened and
    // waits for (a modal screen's, the import window's opener's): no routine is under way, no
    // question or drop-down up.
    if (!started_ || QApplication::activePopupWidget() != nullptr
        || !std::all_of(acting_.begin(), acting_.end(), [](const Acting& a) { return a.opening; }))
        return false;
    if (acting_.empty())
        return true;
    const QWidget* modal = QApplication::activeModalWidget();
    return questionsUp().empty()
           && (modal == nullptr || (qobject_cast<const ui::Screen*>(modal) != nullptr && dynamic_cast<const AbortBox*>(modal) == nullptr));
}

void Walk::act()
{
    // With nothing of the program in front the desktop gives it a window: the modal one, or one
    // of those shown.
    QWindow* front = QGuiApplication::focusWindow();
    if (front == nullptr || !front->isVisible() || front == otherProgram()) {
        QWidget* window = QApplication::activeModalWidget();
        const std::vector<QWidget*> shown = shownWindows();
        if (window == nullptr && !shown.empty())
            window = shown.front();
        if (window != nullptr && window->windowHandle() != nullptr) {
            note(QStringLiteral("the desktop brings ") + describe(*window) + QStringLiteral(" to the front"));
            window->windowHandle()->requestActivate();
            letRun();
        }
    }
    if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr)
        draw(*this, kAnswers).run(*this);
    else
        draw(*this, kActions).run(*this);
}

void Walk::startProgram()
{
    if (certificate_) {
        if (!prepareCertificateRun())
            fail(QStringLiteral("the certificate program's run could not be made"));
        const QStringList windows = certificateWindows();
        const QString name = windows[below(int(windows.size()))];
        note(QStringLiteral("open the certificate program's ") + name);
        if (reachCertificateWindow(name) == nullptr)
            fail(name + QStringLiteral(" not reached"));
        return;
    }
    openTheMeet();
    note(QStringLiteral("open the main menu"));
    shell::showMainMenu(QString());
    letRun();
    openAWindow();
}

// The main program as it stands once started on the meet: its installation, PRINT.MDB and the
// meet open.
void Walk::openTheMeet()
{
    opened_.reset();
    if (swgene::gPrintDB)
        swgene::gPrintDB->close();
    swgene::gPrintDB.reset();
    if (!installProgramFolder())
        fail(QStringLiteral("the program folder could not be installed"));
    opened_ = std::make_unique<testsupport::OpenedMeet>(meet_->path());
    swgene::gSwimMdbPath = meet_->path();
    swgene::gPrintMdbPath = programFolder() + QStringLiteral("/PRINT.MDB");
    swgene::gPrintDB = swgene::gWs->openDatabase(swgene::gPrintMdbPath);
}

void Walk::restartProgram()
{
    note(QStringLiteral("the program has ended; it starts again"));
    {
        ui::ScriptedMessageBoxes boxes;
        for (QWidget* window : shownWindows())
            if (!window->close())
                window->hide();
        letRun();
    }
    if (certificate_) {
        endCertificateRun();
    } else {
        ui::forms::unloadAll();
        takeBackQuitRequest();
        shell::startProgramRun();
    }
    started_ = false;
}

void Walk::run()
{
    guiApp();
    printer::installFontSubstitutions();
    note(QString::fromUtf8(certificate_ ? "the certificate program" : "the main program"));
    if (!certificate_) {
        // The windows the main menu opens by name, on the meet it has open. Those reached at
        // start-up or from the meet selection install a program folder of their own, under the
        // program running; the walk reaches them by the operator's keys (大会選択へ, a restart).
        std::vector<WindowWay> every = zuWindows(); // registers the screen table first
        const QStringList fromTheMenu = shell::registeredScreens();
        for (WindowWay& way : every)
            if (fromTheMenu.contains(way.name))
                ways_.push_back(std::move(way));
        meet_ = std::make_unique<testsupport::MeetDatabase>();
        {
            auto db = dao::Database::open(meet_->path());
            synthetic::fillMeet(*db, {44, 60, 6, 120, 6, 7});
            db->close();
        }
        if (!meet_->exec(QString::fromUtf8(kResultsSql)))
            fail(QStringLiteral("the meet's heats and results could not be written"));
    }
    watchQuestions();
    for (;;) {
        // The walk's own loop: it ends only when the program's run has ended (or something asked
        // every loop to end), and the program then starts again.
        QEventLoop loop;
        scheduleTick(0);
        loop.exec();
        ++run_; // the ticks of the loop that ended stop here
        if (programEnded())
            restartProgram();
        else
            takeBackQuitRequest();
    }
}

} // namespace

void walkRandomOperator(unsigned seed, int steps)
{
    Walk walk(seed, steps);
    walk.run();
}

} // namespace screentest
