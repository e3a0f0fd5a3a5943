#pragma once
// The one QApplication of a test binary, created on first use and headless.

#include <QApplication>

inline QApplication& guiApp()
{
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: tearing it down at exit races Qt's own static objects.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
