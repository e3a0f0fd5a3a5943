/*
 * Handles the override cursor, window centring, Qt's default locale and translator, and nested
 * event processing. WaitCursor and setHourglass both push onto Qt's one stack of override cursors.
 * g_hourglass records only setHourglass's own entry, so resetPointer empties the stack and clears
 * the flag together.
 */
#include "platform/ui/desktop.h"

#include "platform/ui/events_let_run.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>
#include <QWidget>

namespace ui {
namespace {
bool g_hourglass = false;
}

// Remembers whether a cursor was pushed, so that the destructor pops only what this object added.
WaitCursor::WaitCursor() : active_(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (active_)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    if (active_)
        QApplication::restoreOverrideCursor();
}

void setHourglass(bool on)
{
    // A repeated call must not push again: after two calls with true, one call with false still
    // removes the hourglass.
    if (on == g_hourglass || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    g_hourglass = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool hourglassShown() { return g_hourglass; }

void resetPointer()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    // One restore takes off only the top cursor, so nested hourglasses need the loop.
    while (QApplication::overrideCursor() != nullptr)
        QApplication::restoreOverrideCursor();
    g_hourglass = false;
}

void centerOnScreen(QWidget& window)
{
    if (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->geometry();
    // The frame counts the title bar and borders, which move() places too.
    const QSize frame = window.frameGeometry().size();
    // On a screen 1920 wide starting at 0, a frame 801 wide gives 559.5, cut to 559.
    const double left = area.x() + (area.width() - frame.width()) / 2.0;
    const double top = area.y() + (area.height() - frame.height()) / 2.0;
    window.move(static_cast<int>(left), static_cast<int>(top));
}

bool loadJapaneseQtTexts()
{
    // The program speaks Japanese whatever the system's locale: Qt's own texts, and what Qt
    // reads in the default locale's language (the file kinds of the file dialogs).
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* texts = new QTranslator(QCoreApplication::instance());
    if (!texts->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete texts;
        return false;
    }
    return QCoreApplication::installTranslator(texts);
}

void processPendingEvents()
{
    // Must outlive the call below, so that its hold covers the events run there.
    const EventsLetRun apart;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace ui
