#pragma once
// The backup set on a medium: the information file BupSwim.INI and the volumes
// BupSwim.001, BupSwim.002, ... whose concatenation in number order is the archive.
// A medium is a folder.

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace archive {

inline const QString kBackupIniName = QStringLiteral("BupSwim.INI");
inline const QString kBackupMemberName = QStringLiteral("BupSwim.MDB");
inline constexpr std::int64_t kCopyBlock = 1 << 20;

// Values of section [Backup], as written (text values are shown as they stand).
struct BackupSetInfo {
    QString title;
    QString date;     // MM-dd-yyyy
    QString time;     // HH:mm:ss, 24-hour
    QString compress; // "1": the archive is compressed
    QString fileSize; // byte length of the archive, decimal digits
    QString database; // meet number, no leading zero
};

// The information of a new set made at `when`.
BackupSetInfo makeBackupSetInfo(const QString& title, const QDateTime& when, std::int64_t archiveSize, int meetNo);

// Folder with a trailing "/" (an empty folder gives "/"), then the file name.
QString backupIniPath(const QString& folder);
QString volumeFileName(int number); // "BupSwim.001"
QString volumePath(const QString& folder, int number);
// True for the names this set consists of (the information file and numbered volumes).
bool isBackupSetFileName(const QString& fileName);

// Writes the file anew in code page 932 with CR LF lines, keys in the order of the struct.
bool writeBackupSetInfo(const QString& path, const BackupSetInfo& info);
// Reads section [Backup]; keys and section are found without regard to case, values
// trimmed. Empty when the file cannot be read.
std::optional<BackupSetInfo> readBackupSetInfo(const QString& path);

enum class CopyResult { Ok, ReadError, WriteError, OpenError };
struct CopyOutcome {
    CopyResult result = CopyResult::Ok;
    QString message;
};
// Runs between the 1 MiB blocks of a copy (the screens let pending events run there).
using BlockHook = std::function<void()>;

// Writes `size` bytes of source from the 0-based `offset` as a new volume file;
// OpenError when the volume file cannot be created (nothing was written).
CopyOutcome writeVolume(const QString& source, std::int64_t offset, std::int64_t size, const QString& volume,
                        const BlockHook& hook = {});
// Appends the whole volume to the end of joined (created when missing).
CopyOutcome appendVolume(const QString& joined, const QString& volume, const BlockHook& hook = {});

} // namespace archive
