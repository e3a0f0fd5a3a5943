#pragma once
// What the transfer copy and restore screens share: the meet name, the hint, the drive and
// folder lists in their frame, two status lines, the progress bar, 実行(F5) and 終了(F10),
// and the work database with its staging tables emptied when the screen opens.

#include "transfer/diskette_lists.h"
#include "transfer/diskette_prompt.h"

#include "platform/ui/screen.h"

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace dao {
class Database;
}

namespace transfer {

class TransferScreen : public ui::Screen {
    Q_OBJECT
public:
    void Command10_Click();
    virtual void Command5_Click() = 0;

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    DisketteLists* lists;
    QProgressBar* ProgressBar1;
    QPushButton *Command5, *Command10;

    // The folder chooser that the diskette prompts open; tests give their own.
    std::function<QString(const QString& current)> chooseFolder = chooseFolderWithDialog;

protected:
    TransferScreen(const QString& title, const QString& frameCaption, QWidget* parent);
    // Opens the work database and loads the settings; the screen shows even when it fails.
    void loadScreen(const QString& hint);
    void bindKeys(ui::KeyCommands& keys) override;
    void setProgress(int maximum, int value);
    // The prompts' folder choice: a folder chosen becomes the screen's folder.
    FolderChooser folderChooser();

    std::shared_ptr<dao::Database> temp_;
};

} // namespace transfer
