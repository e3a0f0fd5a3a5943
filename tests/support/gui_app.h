#pragma once
// The one application of a test binary (the programs' own), created on first use and headless. Each test process
// gets a runtime folder of its own, so the programs' single-instance lock is its own too.

#include "platform/ui/application.h"
#include "platform/ui/guarded_handler.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
        // An engine error is said where the program's handler was called; one that reached the
        // application object crossed Qt's frames on its way.
        ui::watchEngineErrorsPastTheHandlers([](const QString& text) {
            ADD_FAILURE() << "an engine error crossed Qt's frames: " << text.toStdString();
        });
        return made;
    }();
    return *app;
}
