/*
 * Runs the start-up window, whose buttons and function keys lead to the same five actions. load()
 * comes first: it sets the working folder, takes the single-instance lock and reads the settings,
 * returning false after a message if either of the last two fails. Backup and restore go through
 * the registry hooks and leave this window open. Starting the result system closes it but lets the
 * program run on, while the monitor and the exit end the program.
 */
#include "shell/system_menu.h"

#include "platform/ui/desktop.h"

#include "common/swgene.h"
#include "platform/ui/guarded_handler.h"
#include "shell/form24.h"
#include "shell/program_folder.h"
#include "shell/registry_hooks.h"
#include "shell/settings_load.h"
#include "shell/shell_windows.h"
#include "shell/single_instance.h"
#include "shell/sys_info.h"

#include "common/form_helpers.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>

namespace shell {
namespace {

int px(int twips)
{
    return twips / 15;
}

const QString kProgramTitle = QStringLiteral("zu");

} // namespace

SystemMenu::SystemMenu(QWidget* parent)
    : ui::Screen(parent)
{
    // Qt deletes the window later from the event loop, not inside close(), so an action may still
    // call endProgram() after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWayOut([this] { endSystem(); });
    setWindowTitle(QStringLiteral("zu競技処理システムメニュー （ KDW版 ）"));
    setFixedSize(px(6780), px(5550));
    QFont large(QStringLiteral("ＭＳ ゴシック"));
    large.setPointSizeF(9.75);
    large.setBold(true);
    QFont small(QStringLiteral("ＭＳ ゴシック"), 9);
    small.setBold(true);
    // The member pointer lets one loop place and connect all the buttons.
    struct ButtonSpec {
        const char* caption;
        int left, top, width, height;
        void (SystemMenu::*action)();
    };
    const ButtonSpec specs[] = {
        {"水泳リザルトシステム [zu] の起動 (F1)", 855, 495, 5190, 870, &SystemMenu::startResultSystem},
        {"大会データのバックアップ (F4)", 855, 1575, 5190, 870, &SystemMenu::backup},
        {"大会データのレストア (F5)", 855, 2655, 5190, 870, &SystemMenu::restore},
        {"終  了 (F10)", 855, 3735, 5190, 870, &SystemMenu::endSystem},
        {"DB管理 (F8)", 4320, 4800, 1695, 375, &SystemMenu::monitor},
    };
    for (const ButtonSpec& spec : specs) {
        auto* button = new QPushButton(QString::fromUtf8(spec.caption), this);
        // The first button's 855, 495, 5190 and 870 twips become 57, 33, 346 and 58 pixels.
        button->setGeometry(px(spec.left), px(spec.top), px(spec.width), px(spec.height));
        // The 870-twip buttons get the 9.75-point font, the 375-twip one the 9-point font.
        button->setFont(spec.height > 400 ? large : small);
        // Keeps the Enter key from pressing a button as the dialog's default.
        button->setAutoDefault(false);
        ui::connect(button, &QPushButton::clicked, this, spec.action);
    }
}

bool SystemMenu::load()
{
    // The qualifier is required, because the local variable hides the function of the same name
    // within its own initialiser.
    const QString programFolder = shell::programFolder();
    if (QDir::currentPath() != programFolder)
        QDir::setCurrent(programFolder);
    // Taken before the settings are read, so a second copy stops here. The lock belongs to a
    // static object, not to this window, and so outlasts it when the result system starts.
    if (!programInstance().acquire()) {
        ui::msgBox(QStringLiteral("このシステムは２重起動できません。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, kProgramTitle);
        return false;
    }
    swgene::gVerErrFlg = false;
    // sysInfo() creates the window if needed, and the read fills its lines without showing it.
    const ShellSettings settings = readShellSettings(SettingsReader::Startup, programFolder, sysInfo());
    if (settings.fatalReason) {
        ui::msgBox(QStringLiteral("初期設定ﾌｧｲﾙのｴﾗｰ") + *settings.fatalReason, ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, kProgramTitle);
        return false;
    }
    meetRoot_ = settings.meetRoot;
    templatePath_ = settings.templatePath;
    SUB_FormCenter(this);
    return true;
}

void SystemMenu::startResultSystem()
{
    {
        ui::WaitCursor hourglass;
        // The next window comes up before this one closes; by default Qt quits when the last
        // visible window is closed.
        showMeetSelection();
    }
    close();
}

void SystemMenu::backup()
{
    // An empty hook makes the button and its key do nothing.
    if (const auto& open = registryHooks().openBackup)
        open(this);
}

void SystemMenu::restore()
{
    if (const auto& open = registryHooks().openRestore)
        open(this);
}

void SystemMenu::monitor()
{
    const ui::MsgAnswer answer = ui::msgBox(
        QStringLiteral("データの保護のため、この処理を起動する際は他のＰＣがzu処理を行っている\r"
                       "場合それらを全て終了してください。処理を続けますか？"),
        ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, kProgramTitle);
    // Any answer other than Yes leaves everything as it was.
    if (answer != ui::MsgAnswer::Yes)
        return;
    const auto& open = registryHooks().openMonitor;
    if (!open)
        return; // no monitor yet: the start-up window stays
    // The monitor is modal, so the lines below run only after the operator has closed it.
    open(this);
    close();
    endProgram();
}

void SystemMenu::endSystem()
{
    close();
    endProgram();
}

void SystemMenu::bindKeys(ui::KeyCommands& keys)
{
    // The keys must agree with those named in the button captions.
    keys.bind(Qt::Key_F1, [this] { startResultSystem(); });
    keys.bind(Qt::Key_F4, [this] { backup(); });
    keys.bind(Qt::Key_F5, [this] { restore(); });
    keys.bind(Qt::Key_F8, [this] { monitor(); });
    keys.bind(Qt::Key_F10, [this] { endSystem(); });
}

} // namespace shell
