#pragma once
// The drive list and the folder list of the backup and restore windows. A "drive" is a
// mounted volume (a USB stick or card in place of a diskette); the folder list shows the
// open folder's path from the volume's root down, then its subfolders. A single click
// highlights an entry (the chosen folder) without opening it; a double click opens it.

#include <QComboBox>
#include <QListWidget>

#include <functional>

namespace shell {

class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    // Opens a folder and highlights it; false (nothing changed) when it cannot be listed.
    bool setFolder(const QString& path);
    const QString& folder() const { return folder_; }
    // The highlighted entry's folder (the open folder when none is highlighted).
    QString selectedFolder() const;

private:
    QString folder_;
};

class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);
    // The root of the drive shown.
    QString drive() const;
    // Shows the drive that holds the folder, adding it when it is not listed.
    void showDriveOf(const QString& folder);
};

// Opens the drive chosen in the drive list in the folder list. A drive that is not there
// (its volume gone, or unreadable) gets a beep and the message `notReady` makes of the
// drive's text, under "エラー" with the exclamation icon; both lists then go back to the
// folder shown before, and the answer is false.
bool followChosenDrive(DriveList& drives, FolderList& folders,
                       const std::function<QString(const QString& drive)>& notReady);

// "% [%ドライブ]": the message of a drive that is not ready.
QString driveNotReadyText(const QString& drive);

} // namespace shell
