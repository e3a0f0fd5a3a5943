#pragma once
// Every window of both programs and the way an operator reaches it, for tests that look at
// each window as it stands on the screen: the screens of the screen table, the windows their
// buttons, the start-up window and the meet selection open, and the certificate program's
// windows. A window class missing here is found by the list's own test, which reads the
// window classes of the sources.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <set>
#include <vector>

class QObject;
class QWidget;

namespace testsupport {
class MeetDatabase;
}

namespace screentest {

// What an opener leaves for the walk to keep until the windows are closed (a chooser the
// window was opened from).
struct WalkKeep {
    std::vector<std::unique_ptr<QObject>> objects;
};

// One window of the main program: its class name (or a name of its own for Qt's dialogs) and
// how it is opened on an opened meet
// (testsupport::OpenedMeet, the synthetic meet with relays) in a test's own program folder.
// Modal windows run inside `open`; an OpeningWatch looks at them while they run.
struct WindowWay {
    QString name;
    std::function<bool(const testsupport::MeetDatabase& meet, WalkKeep& keep)> open;
    QString shows = {}; // the window's class where it is not `name` (Qt's own dialogs)
    QString shownClass() const { return shows.isEmpty() ? name : shows; }
};

// An installation in the test's program folder, as the start-up window, the meet selection and
// the main menu read it: SWIM.INI, PRINT.MDB, the meet template and one meet.
bool installProgramFolder();

// Every window of the main program: the screen table's screens, then the windows outside it.
std::vector<WindowWay> mainProgramWindows();

// Looks at each window that opens while it lives (a modal one while it runs, then closes
// it), once each, and closes every window it saw at its end.
class OpeningWatch {
public:
    explicit OpeningWatch(std::function<void(QWidget& window)> look);
    ~OpeningWatch();
    OpeningWatch(const OpeningWatch&) = delete;
    OpeningWatch& operator=(const OpeningWatch&) = delete;

    // Looks at the windows shown now that it has not looked at yet.
    void lookAtNewWindows();
    // The class names of the windows looked at.
    QStringList classesSeen() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The certificate program's windows, each reached as the operator reaches it: the meet
// selection, the main window and its menu (F5 on a meet), the settings (F1 on the menu), the
// print screen (F2) and the preview (F5 on the print screen with the preview ticked).
QStringList certificateWindows();

// Installs a certificate-program run in the test's program folder: a meet with a final of two
// swimmers on its first day and a decided layout for it. False (and a test failure) when it
// could not be built.
bool prepareCertificateRun();

// Reaches the named window of the certificate program; empty when it was not reached.
QWidget* reachCertificateWindow(const QString& name);

// The class name of a window without its namespace.
QString classNameOf(const QWidget& window);

// The window classes of the sources: every class derived, directly or through others, from a
// Qt window class (QDialog, QMainWindow) or the screens' base, that no other class derives
// from.
std::set<QString> windowClassesOfTheSources();

} // namespace screentest
