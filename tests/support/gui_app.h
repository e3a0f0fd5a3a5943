#pragma once
// The one application of a test binary (the programs' own), created on first use and headless. Each test process
// gets a runtime folder of its own, so the programs' single-instance lock is its own too.

#include "platform/ui/application.h"

#include <QApplication>
#include <QTemporaryDir>

inline QApplication& guiApp()
{
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    // Never destroyed: tearing it down at exit races Qt's own static objects.
    static QApplication* app = [] {
        auto* made = new ui::Application(argc, argv);
        // A test closes its windows one by one: the last one closed must not post a quit, which
        // would end the next modal window's loop before it shows.
        made->setQuitOnLastWindowClosed(false);
        return made;
    }();
    return *app;
}
