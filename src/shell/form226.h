#pragma once
// Form226: the backup window. The operator picks a meet, a drive and a folder; "バックアップ"
// checks the choice, asks, and backs the meet up as a backup set in that folder.

#include "shell/media_dialog.h"

namespace shell {

class Form226 : public MediaDialog {
    Q_OBJECT
public:
    explicit Form226(BackupPlaces places = currentBackupPlaces());

    // The backup road (Command1).
    void act() override;
};

// Disables the owner and shows the backup window without blocking.
void SUB_BackupFormOpen(QWidget* owner);

} // namespace shell
