#pragma once
// Shared pieces of the headless window tests: the application, keys as an operator presses
// them, and a prepared standalone installation in a temporary program folder.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTemporaryDir>

namespace shelltest {

// The one application of the test process (left alive: single-instance windows outlive tests).
QApplication& app();

// A key pressed on a window or control; `text` is what it types.
void press(QWidget* target, int key, const QString& text = {});
void typeText(QWidget* target, const QString& text);

// A standalone installation: SWIM.INI, PRINT.MDB and Database/Swim.mdb (the template) of the
// build, made the program folder for its lifetime.
class Installation {
public:
    Installation();
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    QString folder() const { return dir_.path(); }
    QString meetRoot() const { return dir_.filePath(QStringLiteral("Database")); }
    QString meetDatabase(const QString& number) const;
    // A meet folder with a copy of the template named `name`.
    void addMeet(const QString& number, const QString& name) const;

private:
    QTemporaryDir dir_;
};

} // namespace shelltest
