/*
 * Builds a filled meet on disk, opens it, and runs a window's opener under a watch that passes the
 * opened windows to the test's look. The strings the look returns are gathered and reported as one
 * failure after the window is known to have been reached. TearDown closes leftover windows before
 * the meet is released, so the next test starts from an empty screen. The certificate fixture
 * shares only the application and font steps and has a run of its own.
 */
#include "zu_screen.h"

#include "gui_app.h"
#include "platform/dao/database.h"
#include "platform/printer/font_mapping.h"
#include "platform/ui/message_box.h"
#include "program_run.h"
#include "synthetic_meet/synthetic_meet.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>

namespace screentest {

std::vector<WindowWay> zuWindows()
{
    guiApp();
    return mainProgramWindows();
}

QStringList zuWindowNames()
{
    QStringList names;
    for (const WindowWay& way : zuWindows())
        names << way.name;
    return names;
}

// A name that no way carries comes back unchanged.
QString shownClassOf(const QString& name)
{
    for (const WindowWay& way : zuWindows())
        if (way.name == name)
            return way.shownClass();
    return name;
}

void takeBackQuitRequest()
{
    // Queued before the loop starts, because exec blocks until something ends it.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

void ZuScreen::SetUp()
{
    guiApp();
    printer::installFontSubstitutions();
    auto db = dao::Database::open(meet_.path());
    synthetic::fillMeet(*db, {44, 60, 6, 120, 6, 7}); // every stroke, relays too
    db->close();
    // Without a WHERE every row gets 組 = 2, and it runs before OpenedMeet opens the file.
    meet_.exec(QStringLiteral("UPDATE プログラム SET 組 = 2"));
    opened_ = std::make_unique<testsupport::OpenedMeet>(meet_.path());
}

void closeEveryWindow()
{
    // What a way out opened after the test's watch ended is closed, and a progress window
    // (which leaves only when its work stops, which no test starts) hidden.
    ui::ScriptedMessageBoxes boxes;
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !window->close())
            window->hide();
    // Delivers what the closing posted, so the quit is taken back last.
    QCoreApplication::processEvents();
    takeBackQuitRequest();
}

void ZuScreen::TearDown()
{
    closeEveryWindow();
    opened_.reset();
}

void ZuScreen::lookAtTheWindow(const std::function<QStringList(QWidget&)>& look)
{
    const std::vector<WindowWay> ways = zuWindows();
    const auto way = std::find_if(ways.begin(), ways.end(), [](const WindowWay& w) { return w.name == GetParam(); });
    // Leaves the function on an unknown name, before the end iterator would be dereferenced.
    ASSERT_NE(way, ways.end());
    lookAtTheWindow(*way, look);
}

void ZuScreen::lookAtTheNamedWindow(const std::function<QStringList(QWidget&)>& look)
{
    const QString shown = shownClassOf(GetParam());
    lookAtTheWindow([&](QWidget& window) { return classNameOf(window) == shown ? look(window) : QStringList(); });
}

void ZuScreen::lookAtTheWindow(const WindowWay& way, const std::function<QStringList(QWidget&)>& look)
{
    zuWindows(); // registers the screens, which open one another by name
    ui::ScriptedMessageBoxes boxes;
    WalkKeep keep;
    QStringList faults;
    // Declared last of the locals the opener uses, so its end closes the windows while the kept
    // objects and scripted answers still live.
    OpeningWatch watch([&](QWidget& window) { faults << look(window); });
    ASSERT_TRUE(way.open(meet_, keep));
    QCoreApplication::processEvents();
    watch.lookAtNewWindows();
    QStringList shown;
    for (const ui::MsgRequest& box : boxes.shown())
        shown << box.text;
    ASSERT_TRUE(watch.classesSeen().contains(way.shownClass()))
        << "not reached; seen: " << watch.classesSeen().join(QLatin1Char(' ')).toStdString()
        << "; messages: " << shown.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

void CertificateScreen::SetUp()
{
    guiApp();
    printer::installFontSubstitutions();
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(prepareCertificateRun());
}

void CertificateScreen::TearDown() { endCertificateRun(); }

} // namespace screentest
