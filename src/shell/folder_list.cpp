/*
 * Lets the operator walk the folders of mounted volumes. DriveList offers the volume roots, and
 * followChosenDrive hands the chosen one to FolderList::setFolder, which rebuilds the rows; a
 * double click on a row does the same for that row's folder. Rows show indented names, while the
 * full path travels as item data under kPathRole. If the new drive cannot be opened, both lists
 * are set back to the former folder.
 */
#include "shell/folder_list.h"

#include "common/profile.h"
#include "platform/fs/file_errors.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace shell {
namespace {

constexpr int kPathRole = Qt::UserRole;

QString driveRootOf(const QString& folder)
{
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.rootPath() : QDir::rootPath();
}

} // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent)
{
    // toString() makes a separate string, which matters because setFolder clears the list and so
    // deletes the clicked item.
    ui::connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { setFolder(item->data(kPathRole).toString()); });
}

bool FolderList::setFolder(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isDir() || !info.isReadable())
        return false;
    // Links are resolved first so that climbing with cdUp meets the volume's root path; isRoot
    // ends the climb if it does not.
    const QString open = info.canonicalFilePath();
    const QString root = driveRootOf(open);
    QStringList chain;
    for (QDir dir(open);; dir.cdUp()) {
        chain.prepend(dir.absolutePath());
        if (dir.absolutePath() == root || dir.isRoot())
            break;
    }
    clear();
    int depth = 0;
    // With the root /media/usb and the folder /media/usb/sets/a, the rows are "/media/usb", "sets"
    // after 2 blanks and "a" after 4; openRow is then 2, and the subfolders follow after 6 blanks.
    for (const QString& folder : chain) {
        const QString name = depth == 0 ? folder : QFileInfo(folder).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(kPathRole, folder);
        ++depth;
    }
    const int openRow = count() - 1;
    const QDir dir(open);
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + sub, this);
        item->setData(kPathRole, dir.filePath(sub));
    }
    folder_ = open;
    setCurrentRow(openRow);
    return true;
}

QString FolderList::selectedFolder() const
{
    const QListWidgetItem* item = currentItem();
    return item != nullptr ? item->data(kPathRole).toString() : folder_;
}

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    roots.sort();
    addItems(roots);
}

QString DriveList::drive() const { return currentText(); }

void DriveList::showDriveOf(const QString& folder)
{
    const QString root = driveRootOf(folder);
    int index = findText(root);
    if (index < 0) {
        addItem(root);
        index = count() - 1;
    }
    // With signals blocked, this selection does not reach handlers that answer to the operator's
    // choice of a drive.
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
}

bool followChosenDrive(DriveList& drives, FolderList& folders,
                       const std::function<QString(const QString& drive)>& notReady)
{
    const QString shown = folders.folder();
    if (folders.setFolder(drives.drive()))
        return true;
    QApplication::beep();
    ui::msgBox(notReady(drives.drive()), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("エラー"));
    folders.setFolder(shown);
    drives.showDriveOf(shown);
    return false;
}

QString driveNotReadyText(const QString& drive)
{
    return FNC_FormatMsg3(QStringLiteral("% [%ドライブ]"), fs::fileErrorText(fs::fileerr::DeviceUnavailable), drive);
}

} // namespace shell
