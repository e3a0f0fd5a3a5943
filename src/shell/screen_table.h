#pragma once
// The screens the menus open, by the name the menu tables use ("Form5", "YosenEX", ...).
// Each screen's subsystem gives its opener here once, with one line at program start; a name
// without an opener is shown in the menus and opens nothing.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace shell {

// Shows the screen through its single instance; `caller` is the menu that opens it.
using ScreenOpener = std::function<void(QWidget* caller)>;

void setScreenOpener(const QString& screen, ScreenOpener opener);
bool hasScreenOpener(const QString& screen);
// Every screen name given an opener, in name order.
QStringList registeredScreens();

// Runs the screen's opener; false when the screen has none yet. When the operator gives up
// a read the opening waits for, the screen says so once and does not open (ui::ScreenOpening).
bool openScreen(const QString& screen, QWidget* caller);

} // namespace shell
