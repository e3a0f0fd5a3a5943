#pragma once
// Reads a transfer set into システム間入 of the work database, diskette by diskette in the
// order 大会１, 大会２ (大会３), 競技 1 onward: each is asked for and its label checked
// before its files are staged. Nothing of the meet is touched, and the diskettes are only
// read: a wrong or empty label is refused, never deleted.

#include "transfer/diskette_labels.h"
#include "transfer/diskette_prompt.h"

#include <QString>

#include <functional>
#include <vector>

namespace dao {
class Database;
}

namespace transfer {

struct SetReaderHooks {
    std::function<void(const QString&)> status1 = [](const QString&) {};
    std::function<void(const QString&)> status2 = [](const QString&) {};
    std::function<void(int maximum, int value)> progress = [](int, int) {};
    // The folder standing for the diskette asked for; by default the chosen folder, which
    // the insert prompt lets the operator change.
    std::function<QString(VolumeKind, int)> disketteFolder;
};

class SetReader {
public:
    SetReader(QString chosenFolder, QString screenTitle, SetReaderHooks hooks);

    // Set when the operator has just chosen the drive: the next check skips its prompt once.
    bool skipInsertPrompt = false;
    // The folder choice the insert prompt offers.
    FolderChooser chooser;
    // Set by a read that got past the 大会１ check: no MCOMPT.DAT on it.
    bool ver20 = false;

    // Empties システム間入 and stages the set; 0 to go on, -1 to leave the meet as it is.
    // A file that cannot be read throws TransferFileError.
    int read(dao::Database& temp);

    // The diskette asked for is accepted: its label names kind and volume.
    bool FNC_TensoDiskCheck(VolumeKind kind, int volume);

private:
    QString folderOf(VolumeKind kind, int volume) const;
    int readSwimmerDiskettes(dao::Database& temp, int swimmerCount);
    int readResultDiskettes(dao::Database& temp);

    QString chosen_;
    QString title_;
    SetReaderHooks hooks_;
    std::vector<TransferRecord> events_; // MEVNTD.DAT: where each event's result file lies
    TransferRecord meetRecord_;          // MMEETD.DAT record 1: the lanes of each round
};

} // namespace transfer
