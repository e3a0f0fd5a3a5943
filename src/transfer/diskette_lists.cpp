/*
 * Lets the operator choose a drive and a folder, and shows the folder's sub-folders and files.
 * Choices from either list end in setFolder, which stores the absolute path, sets the drive box to
 * match and refills the lists. A chosen drive first goes through folderOnDriveChosen, which asks
 * for a disk until the drive answers or the operator cancels.
 */
#include "transfer/diskette_lists.h"

#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStorageInfo>

namespace transfer {

namespace {

bool volumeGone(const QString& drive)
{
    const QFileInfo root(drive);
    // A mount point can remain as a plain folder after its volume is gone; QStorageInfo then
    // reports the root of the volume around it, so the two paths differ.
    return !root.isDir() || QDir::cleanPath(QStorageInfo(drive).rootPath()) != QDir::cleanPath(root.absoluteFilePath());
}

} // namespace

QString folderOnDriveChosen(const QString& drive, const QString& previousFolder)
{
    while (volumeGone(drive)) {
        if (ui::msgBox(QStringLiteral("ディスクをセットしてください。"), ui::MsgButtons::OkCancel, ui::MsgIcon::None, QString()) !=
            ui::MsgAnswer::Ok)
            return previousFolder;
    }
    return drive;
}

DisketteLists::DisketteLists(QWidget* parent, int left, int top) : QObject(parent)
{
    Drive1 = new QComboBox(parent);
    ui::setGeometryTwips(*Drive1, left, top, 2055, 300);
    Dir1 = new QListWidget(parent);
    ui::setGeometryTwips(*Dir1, left, top + 450, 2055, 720);
    File1 = new QListWidget(parent);
    ui::setGeometryTwips(*File1, left + 2160, top, 2055, 1170);
    // The drives are listed once, here; refresh() renews only the folders and files.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        Drive1->addItem(volume.rootPath());
    ui::connect(Drive1, &QComboBox::activated, this, [this] {
        // After a cancel this sets the previous folder again, which also puts the drive box back.
        setFolder(folderOnDriveChosen(Drive1->currentText(), folder_));
        driveChosen();
    });
    ui::connect(Dir1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { setFolder(QDir(folder_).absoluteFilePath(item->text())); });
}

void DisketteLists::setFolder(const QString& folder)
{
    // absolutePath resolves the ".." entry of the folder list: "/a/b/.." becomes "/a".
    folder_ = QDir(folder).absolutePath();
    Drive1->setCurrentText(QStorageInfo(folder_).rootPath());
    refresh();
}

void DisketteLists::refresh()
{
    const QDir dir(folder_);
    Dir1->clear();
    Dir1->addItem(QStringLiteral(".."));
    Dir1->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
    File1->clear();
    File1->addItems(dir.entryList(QDir::Files, QDir::Name));
}

} // namespace transfer
