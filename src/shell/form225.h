#pragma once
// Form225: the restore window. The operator picks the folder of a backup set and the meet
// number to restore it onto; "復元" shows the set's information, asks, and restores.

#include "shell/media_dialog.h"

namespace shell {

class Form225 : public MediaDialog {
    Q_OBJECT
public:
    explicit Form225(BackupPlaces places = currentBackupPlaces());

    // The restore road (Command1).
    void act() override;
};

// Disables the owner and shows the restore window without blocking.
void SUB_RestoreFormOpen(QWidget* owner);

} // namespace shell
