#pragma once
// The one QApplication of a test binary, created on first use and headless. Each test process
// gets a runtime folder of its own, so the programs' single-instance lock is its own too.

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
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
