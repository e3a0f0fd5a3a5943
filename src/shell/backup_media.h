#pragma once
// The media of a backup set: a medium is a folder. Asking the operator for the next
// medium, emptying it of an earlier set and measuring its free space.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace shell {

// Free bytes where the folder lies (64-bit); the backup's tests inject their own.
using FreeSpaceFn = std::function<std::int64_t(const QString& folder)>;
std::int64_t FNC_BupDiskFree(const QString& folder);

// 0 when the medium is ready, 1 when the operator cancelled. A path ending in "*.*" only
// needs its folder to be readable; any other path must exist. With ask 0 the first
// request is skipped.
short FNC_BupDiskPrompt(short number, const QString& path, short ask);

// The files of an earlier backup set in the folder (BupSwim.INI, BupSwim.001, ...), by
// name: what FNC_BupFolderClear deletes there.
QStringList backupSetFilesIn(const QString& folder);

// Deletes the files of an earlier backup set (BupSwim.INI, BupSwim.001, ...) in the
// folder; other files, hidden files and those `keep` names stay. 0, or 1 after its message.
short FNC_BupFolderClear(const QString& folder, const std::function<bool(const QString& path)>& keep = {});

// The operator's attention to a medium's trouble (silent without a screen).
void beep();

// Why a folder cannot take a backup set (empty when it can): the program folder, the
// meet-data root and the meet folders inside it are refused.
QString backupTargetRefusal(const QString& target, const QString& meetRoot, const QString& programDir);

} // namespace shell
