#pragma once
// What the transfer copy and restore screens share: the meet name, the hint, the drive and
// folder lists in their frame, two status lines, the progress bar, 実行(F5) and 終了(F10),
// and the work database with its staging tables emptied when the screen opens.

#include "transfer/diskette_labels.h"
#include "transfer/diskette_lists.h"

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

    // The folder standing for each diskette of a set; by default the chosen folder, whose
    // medium the operator changes between diskettes. Tests give one folder per diskette.
    std::function<QString(VolumeKind, int)> disketteFolder;

protected:
    TransferScreen(const QString& title, const QString& frameCaption, QWidget* parent);
    // Opens the work database and loads the settings; the screen shows even when it fails.
    void loadScreen(const QString& hint);
    void bindKeys(ui::KeyCommands& keys) override;
    void setProgress(int maximum, int value);

    std::shared_ptr<dao::Database> temp_;
};

} // namespace transfer
