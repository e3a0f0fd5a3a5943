#include "shell/shell_windows.h"

#include "shell/menu1.h"
#include "shell/menu11.h"
#include "shell/sys_info.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace shell {
namespace {

QPointer<menu1>& mainMenuSlot()
{
    static QPointer<menu1> window;
    return window;
}

} // namespace

void afterCurrentEvent(std::function<void()> step)
{
    QTimer::singleShot(0, qApp, std::move(step));
}

menu1* mainMenu()
{
    return mainMenuSlot().data();
}

void showMainMenu(const QString& tag)
{
    if (mainMenuSlot().isNull())
        mainMenuSlot() = new menu1;
    mainMenuSlot()->Tag = tag;
    mainMenuSlot()->show();
    mainMenuSlot()->raise();
    mainMenuSlot()->activateWindow();
}

void unloadMainMenu()
{
    if (menu1* menu = mainMenuSlot().data()) {
        menu->hide();
        menu->deleteLater();
        mainMenuSlot().clear();
    }
}

void openCompetitionMenu()
{
    unloadMainMenu();
    auto* menu = new menu11;
    menu->setWindowModality(Qt::ApplicationModal);
    menu->show();
}

void SUB_AllFormUnload()
{
    unloadSysInfo();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits("QDialog") || window->inherits("QMainWindow")) {
            window->hide();
            window->deleteLater();
        }
    }
    mainMenuSlot().clear();
}

} // namespace shell

#include "shell/form10.h"
#include "shell/screen_table.h"

namespace shell {

void registerShellScreens()
{
    setScreenOpener(QStringLiteral("Form10"), [](QWidget*) {
        static QPointer<Form10> instance;
        if (instance.isNull())
            instance = new Form10;
        instance->show();
        instance->raise();
    });
}

} // namespace shell
