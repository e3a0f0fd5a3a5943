/*
 * Builds the window that the transfer screens share and supplies its keys, progress and closing.
 * The constructor places and connects the controls, and loadScreen later fills them and opens the
 * work database. The run button and F5 both reach the virtual Command5_Click of the derived
 * screen, while the end button, F10, Escape and the way out share Command10_Click.
 */
#include "transfer/transfer_screen.h"

#include "transfer/staging.h"

#include "common/form_helpers.h"
#include "common/profile.h"
#include "common/settings_cache.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/ui/desktop.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"
#include "setup/screen_parts.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace transfer {

using namespace setup::parts;

TransferScreen::TransferScreen(const QString& title, const QString& frameCaption, QWidget* parent) : ui::Screen(parent)
{
    // Qt deletes the screen once it closes, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    setFixedSizeTwips(7200, 4500);
    Label1 = meetNameLabel(this, 270, 45, 6600);
    Label2 = hintLine(this, 240, 420, 6700);
    caption(this, frameCaption, 135, 780, 1000);
    Label5 = caption(this, QStringLiteral("ドライブ選択"), 360, 1005, 1500);
    lists = new DisketteLists(this, 345, 1230);
    Label3 = caption(this, QString(), 4800, 1230, 2300);
    Label4 = caption(this, QString(), 4800, 1590, 2300);
    ProgressBar1 = new QProgressBar(this);
    ui::setGeometryTwips(*ProgressBar1, 4800, 1950, 2300, 285);
    Command5 = button(this, QStringLiteral("実行(F5)"), 4200, 3900, 1320);
    Command10 = button(this, QStringLiteral("終了(F10)"), 5640, 3900, 1320);
    ui::connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    ui::connect(Command10, &QPushButton::clicked, this, &TransferScreen::Command10_Click);
    setWayOut([this] { Command10_Click(); });
    SUB_FormCenter(this);
}

void TransferScreen::loadScreen(const QString& hint)
{
    ui::WaitCursor hourglass;
    swgene::gTrapErrNo.fill(0);
    try {
        // If opening throws, neither assignment runs: the message appears, loading goes on, and
        // temp_ stays null on a first load. Code that uses temp_ has to allow for that.
        temp_ = openWorkDatabase(QDir(programFolder()).filePath(QStringLiteral("TEMP.MDB")));
        swgene::gTempDB = temp_;
    } catch (const dao::DaoError& error) {
        ui::msgBox(dao::messageText(error) + QStringLiteral("(%1)").arg(error.number()), ui::MsgButtons::Ok, ui::MsgIcon::None, QString());
    }
    Ｓｙｓｄ取得(0);
    Label1->setText(大会名取得());
    Label2->setText(hint);
    Label3->clear();
    Label4->clear();
    lists->setFolder(QFileInfo(swgene::gSwimMdbPath).absolutePath());
}

void TransferScreen::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
    keys.bind(Qt::Key_Escape, [this] { Command10_Click(); });
}

void TransferScreen::setProgress(int maximum, int value)
{
    // The maximum goes first because QProgressBar ignores a value above its current maximum:
    // moving from a maximum of 100 to 150 of 200 would otherwise lose the 150.
    ProgressBar1->setMaximum(maximum);
    ProgressBar1->setValue(value);
}

FolderChooser TransferScreen::folderChooser()
{
    // The callback captures this screen, so the chooser must not be used after the screen is gone.
    return {chooseFolder, [this](const QString& folder) { lists->setFolder(folder); }};
}

void TransferScreen::Command10_Click()
{
    unload();
}

} // namespace transfer
