#pragma once
// What the backup window and the restore window share: the meet list with its refresh
// button, the drive and folder lists, the status line with a hint per control, the action
// button and "終了". The start-up window that opened one of them stays disabled until it
// is left, on every way out.

#include "platform/ui/screen.h"
#include "shell/backup.h"

#include <QHash>

class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;

namespace shell {

class DriveList;
class FolderList;

// The window that opened a backup or restore window, and its Enabled state before.
// Remembering an owner disables it; SUB_OwnerFormRestore gives the state back once.
void rememberBupOwner(QWidget* owner);
void SUB_OwnerFormRestore();

// Where backup and restore work, from SWIM.INI beside the program.
BackupPlaces currentBackupPlaces();

// The places, captions and hints that tell the two windows apart.
struct MediaDialogLayout {
    QString caption;
    int width, height;
    int meetLeft, folderLeft, actionLeft, endLeft;
    QString meetLabel, driveLabel, folderLabel, actionCaption;
    QString meetHint, driveHint, folderHint, actionHint, endHint;
    bool allMeets;       // every number 1 to 99, or only the meets that open
    bool backupMessages; // the drive error's wording of the backup window
};

class MediaDialog : public ui::Screen {
    Q_OBJECT
public:
    QComboBox* Combo1;     // the meets
    QPushButton* Command3; // 最新の情報に更新
    DriveList* Drive1;
    FolderList* Dir1;
    QPushButton* Command1; // the action
    QPushButton* Command2; // 終了
    QStatusBar* StatusBar1;

    ~MediaDialog() override;

    // Refills the meet list, keeping the selection by its index.
    void SUB_MeetListFill();
    QString statusText() const;
    const BackupPlaces& places() const { return places_; }

protected:
    MediaDialog(const MediaDialogLayout& layout, BackupPlaces places);

    virtual void act() = 0;
    void setStatus(const QString& text);
    // The chosen meet's number (its item data), 0 when none is chosen.
    short chosenMeet() const;

    bool queryUnload() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    BackupPlaces places_;
    bool busy_ = false;

private:
    void driveChanged();
    void finish();

    bool allMeets_;
    bool backupMessages_;
    QHash<QObject*, QString> hints_;
};

} // namespace shell
