/*
 * Opens, finds and unloads the shell's windows through the form registry, and gives the screen
 * table its Form10 opener.
 */
#include "shell/shell_windows.h"

#include "platform/ui/guarded_handler.h"
#include "shell/menu1.h"
#include "shell/menu11.h"
#include "shell/sys_info.h"

#include "platform/ui/form_registry.h"

#include <QApplication>
#include <QTimer>

namespace shell {
namespace {

} // namespace

void afterCurrentEvent(std::function<void()> step)
{
    // The context is qApp, not a window, so the step still runs after the calling window is gone.
    ui::singleShot(0, qApp, std::move(step));
}

menu1* mainMenu()
{
    return ui::forms::findLoaded<menu1>();
}

void showMainMenu(const QString& tag)
{
    menu1& menu = ui::forms::instance<menu1>();
    // Set before showing, because the menu reads it when activated.
    menu.Tag = tag;
    menu.showModeless();
}

void unloadMainMenu()
{
    if (menu1* menu = mainMenu())
        menu->unload();
}

void openCompetitionMenu()
{
    unloadMainMenu();
    menu11& menu = ui::forms::instance<menu11>();
    // Qt applies a modality change only to a hidden window, so this precedes the show.
    menu.setWindowModality(Qt::ApplicationModal);
    menu.showModeless();
}

void SUB_AllFormUnload()
{
    ui::forms::unloadAll();
}

} // namespace shell

#include "shell/form10.h"
#include "shell/screen_table.h"

#include "platform/ui/form_registry.h"

namespace shell {

void registerShellScreens()
{
    setScreenOpener(QStringLiteral("Form10"), [](QWidget*) { ui::forms::instance<Form10>().showModeless(); });
}

} // namespace shell
