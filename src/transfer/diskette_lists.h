#pragma once
// The drive, folder and file lists of the transfer screens: a drive is a mounted volume, a
// diskette the folder chosen on it; the file list shows what the folder holds.

#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QListWidget;
class QWidget;

namespace transfer {

// The folder to show once the operator has chosen a drive: the drive's own; when its volume
// is gone (unmounted, its mount point removed), "ディスクをセットしてください。" asks for it,
// OK looking again and Cancel going back to the folder shown before.
QString folderOnDriveChosen(const QString& drive, const QString& previousFolder);

class DisketteLists : public QObject {
    Q_OBJECT
public:
    // The three lists at their places (twips) in the frame of the screen.
    DisketteLists(QWidget* parent, int left, int top);

    QString folder() const { return folder_; }
    void setFolder(const QString& folder);
    void refresh();

    // Called when the operator chooses a drive (not a folder).
    std::function<void()> driveChosen = [] {};

    QComboBox* Drive1;
    QListWidget* Dir1;
    QListWidget* File1;

private:
    QString folder_;
};

} // namespace transfer
