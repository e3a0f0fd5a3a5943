#include "shell/backup.h"

#include "common/profile.h"
#include "shell/backup_set.h"
#include "platform/archive/lzh_archive.h"
#include "platform/ui/message_box.h"
#include "shell/meet_file.h"
#include "shell/work_place.h"
#include "platform/ui/desktop.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <vector>

namespace shell {
namespace {

const QString kCompressing = QStringLiteral("バックアップデータの圧縮をしています。");
const QString kSavingInfo = QStringLiteral("バックアップ情報を退避しています。");

void letEventsRun() { ui::processPendingEvents(); }

// The files this backup wrote. When the "next medium" is the same folder again (a hard
// disk rather than a diskette), clearing it must not take the set's own earlier files.
class WrittenFiles {
public:
    void add(const QString& path)
    {
        const QFileInfo info(path);
        files_.push_back({info.absoluteFilePath(), info.size(), info.lastModified()});
    }
    bool contains(const QString& path) const
    {
        const QFileInfo info(path);
        return std::any_of(files_.begin(), files_.end(), [&](const Entry& e) {
            return e.path == info.absoluteFilePath() && e.size == info.size() && e.modified == info.lastModified();
        });
    }

private:
    struct Entry {
        QString path;
        qint64 size;
        QDateTime modified;
    };
    std::vector<Entry> files_;
};

// Prepares a medium: asks for it (unless first) and empties it of an earlier set. A medium
// that cannot be emptied is asked for again, so that the operator can also give up (a
// folder on a fixed disk cannot be taken out to end the retries).
bool prepareMedium(short number, const QString& pattern, short ask, const QString& target, const WrittenFiles& ours)
{
    for (;;) {
        if (FNC_BupDiskPrompt(number, pattern, ask) != 0)
            return false;
        if (FNC_BupFolderClear(target, [&](const QString& path) { return ours.contains(path); }) == 0)
            return true;
        ask = 1;
    }
}

short ioFailure(WaitBoxSession& box)
{
    box.line(QStringLiteral("バックアップデータ退避中にＩ／Ｏエラーが発生しました。"));
    return kBackupFileError;
}

// Writes one volume; a volume file that cannot be created is asked about (OK tries again).
// Empty when the operator gave up.
std::optional<archive::CopyOutcome> writeVolumeAsking(const QString& lzh, std::int64_t offset, std::int64_t size,
                                                      const QString& volume)
{
    for (;;) {
        auto written = archive::writeVolume(lzh, offset, size, volume, letEventsRun);
        if (written.result != archive::CopyResult::OpenError)
            return written;
        beep();
        // 76: the medium's folder is gone; 75: it refuses the file.
        const QString number = QFileInfo(QFileInfo(volume).path()).isDir() ? QStringLiteral(" 75") : QStringLiteral(" 76");
        if (ui::msgBox(FNC_FormatMsg3(QStringLiteral("%(Err=%)$続行しますか？"), written.message, number),
                       ui::MsgButtons::OkCancel, ui::MsgIcon::Exclamation, QStringLiteral("zu")) != ui::MsgAnswer::Ok)
            return std::nullopt;
    }
}

short writeVolumes(WaitBoxSession& box, const QString& lzh, std::int64_t total, const QString& target,
                   const QString& pattern, const FreeSpaceFn& freeSpace, WrittenFiles& ours)
{
    std::int64_t offset = 0;
    std::int64_t remaining = total;
    for (short vol = 1;; ++vol) {
        const QString line = QStringLiteral("バックアップデータを退避しています。No. %1").arg(vol);
        if (box.line(line))
            return kBackupInterrupted;
        const std::int64_t size = std::max<std::int64_t>(0, std::min(freeSpace(target), remaining));
        const auto written = writeVolumeAsking(lzh, offset, size, archive::volumePath(target, vol));
        if (!written)
            return ioFailure(box);
        if (written->result != archive::CopyResult::Ok) {
            ui::msgBox(QStringLiteral("バックアップファイル生成中にファイルＩ／Ｏエラーが発生しました。\r\n") + written->message,
                       ui::MsgButtons::Ok, ui::MsgIcon::None, QStringLiteral("zu"));
            return ioFailure(box);
        }
        ours.add(archive::volumePath(target, vol));
        offset += size;
        if (box.line(line))
            return kBackupInterrupted;
        remaining -= size;
        if (remaining == 0) {
            box.line(QStringLiteral("バックアップは正常に終了しました。"));
            return kBackupDone;
        }
        if (!prepareMedium(static_cast<short>(vol + 1), pattern, 1, target, ours)) {
            box.line(QStringLiteral("バックアップを中断しました。"));
            return kBackupInterrupted;
        }
    }
}

// PRINT.MDB and TEMP.MDB of the program folder, when present and not in use.
void compactWorkDatabases(const QString& programDir)
{
    for (const QString& name : {QStringLiteral("PRINT.MDB"), QStringLiteral("TEMP.MDB")}) {
        const QString path = QDir(programDir).filePath(name);
        QString ignored;
        if (QFile::exists(path))
            compactDatabase(path, ignored);
    }
}

} // namespace

short SUB_BupSwimBackup(WaitBox& waitBox, const QString& root, short meetNo, const QString& title,
                        const QString& target, const FreeSpaceFn& freeSpace, const RegistryPacing& pacing)
{
    WaitBoxSession box(waitBox, QStringLiteral("データベースバックアップ"), kPictureInformation);
    box.line(kCompressing);
    letEventsRun();

    // Personal data of the swimmers: the copy and the archive live only in this private
    // folder, one per backup, removed on every way out.
    WorkPlace work(QDir::tempPath(), WorkPlace::Kind::Folder);
    if (!work.isValid())
        return kBackupFileError;
    const QString copy = work.filePath(archive::kBackupMemberName);
    const QString lzh = work.filePath(QStringLiteral("BupSwim.LZH"));
    QString error;
    bool waited = false;
    // Another terminal's save or exclusive use is waited out, as long as the operator will.
    const Snapshot snapshot = snapshotDatabase(FNC_MeetMdbPath(root, meetNo), copy, error, [&](const QString& lock) {
        waited = true;
        return waitOutLock(box, lock, pacing);
    });
    if (snapshot == Snapshot::Cancelled)
        return kBackupInterrupted;
    if (snapshot == Snapshot::Failed) {
        ui::msgBox(error, ui::MsgButtons::Ok, ui::MsgIcon::Critical, QStringLiteral("データベースバックアップ"));
        return kBackupFileError;
    }
    if (waited)
        box.lines(kCompressing, QString());
    const auto made = archive::createArchive(lzh, copy, archive::kBackupMemberName,
                                             [](std::uint64_t) { letEventsRun(); });
    QFile::remove(copy);
    if (!made)
        return kBackupInterrupted;
    if (box.line(kCompressing))
        return kBackupInterrupted;

    box.line(kSavingInfo);
    letEventsRun();
    const QString pattern = QDir(target).filePath(QStringLiteral("*.*"));
    WrittenFiles ours;
    if (!prepareMedium(1, pattern, 0, target, ours))
        return kBackupInterrupted;
    const std::int64_t total = QFileInfo(lzh).size();
    const auto info = archive::makeBackupSetInfo(title, QDateTime::currentDateTime(), total, meetNo);
    if (!archive::writeBackupSetInfo(archive::backupIniPath(target), info)) {
        ui::msgBox(QStringLiteral("情報ファイルに書き込みエラーが発生しました。"), ui::MsgButtons::Ok, ui::MsgIcon::None,
                   QStringLiteral("zu"));
        return kBackupFileError;
    }
    ours.add(archive::backupIniPath(target));
    if (box.line(kSavingInfo))
        return kBackupInterrupted;
    return writeVolumes(box, lzh, total, target, pattern, freeSpace, ours);
}

short runBackup(WaitBox& box, const BackupPlaces& places, short meetNo, const QString& title, const QString& target,
                QString& statusLine, const FreeSpaceFn& freeSpace, const RegistryPacing& pacing)
{
    statusLine.clear();
    const QString refusal = backupTargetRefusal(target, places.meetRoot, places.programDir);
    if (!refusal.isEmpty()) {
        ui::msgBox(refusal, ui::MsgButtons::Ok, ui::MsgIcon::Critical, QStringLiteral("zu"));
        return kBackupInterrupted;
    }
    ProcRegistration registration(box, places.registryPath, meetNo, ProcKind::Backup, false, pacing);
    if (!registration.registered())
        return kBackupInterrupted;

    compactWorkDatabases(places.programDir);
    // The meet itself is compacted into its snapshot, not in place: the live file is
    // neither read twice nor replaced under the other terminals.

    removeLeftovers(meetFolder(places.meetRoot, meetNo));
    const short result = SUB_BupSwimBackup(box, places.meetRoot, meetNo, title, target, freeSpace, pacing);
    statusLine = result == kBackupDone          ? QStringLiteral("バックアップは正常に終了しました。")
                 : result == kBackupFileError ? QStringLiteral("バックアップ中にファイルのＩ／Ｏエラーが発生しました。")
                                               : QStringLiteral("バックアップを中断しました。");
    return result;
}

} // namespace shell
