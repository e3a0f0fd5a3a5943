/*
 * Rebuilds a meet's database from a set of backup volumes. runRestore registers the process,
 * clears leftovers and calls SUB_BupSwimRestore, which reads the set's information file, joins the
 * volumes into a temporary file and expands or copies that into a work file beside the target. The
 * work file must pass a test open before it replaces the meet's database, so a return before that
 * step leaves the old database untouched. The kRestore codes pass up unchanged, keeping an
 * operator's cancel apart from a failure.
 */
#include "shell/restore.h"

#include "shell/backup_set.h"
#include "platform/archive/lzh_archive.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"
#include "shell/meet_file.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "shell/backup_media.h"
#include "shell/work_place.h"
#include "platform/ui/desktop.h"

namespace shell {
namespace {

void letEventsRun() { ui::processPendingEvents(); }

void warn(const QString& text)
{
    // The beep needs a QApplication; under a plain QCoreApplication, or with no application
    // object, it is skipped.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
        QApplication::beep();
    ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("データベース復元"));
}

// Appends volumes 1, 2, ... until the joined file has `expected` bytes.
short joinVolumes(WaitBoxSession& box, const QString& source, const QString& joined, std::int64_t expected)
{
    // Only the byte count ends the set, as no volume total is known. With 2,500,000 bytes expected
    // and volumes of 1,000,000, the file grows to 1,000,000, 2,000,000 and 2,500,000 and the loop
    // returns at i = 3. Had the last volume been full, 3,000,000 would exceed the expected size
    // and fail.
    for (short i = 1;; ++i) {
        if (box.lines(QStringLiteral("バックアップファイルの結合中です。No. %1").arg(i), QString()))
            return kRestoreInterrupted;
        const QString vol = archive::volumePath(source, i);
        if (FNC_BupDiskPrompt(i, vol, i == 1 ? 0 : 1) != 0)
            return kRestoreInterrupted;
        const auto appended = archive::appendVolume(joined, vol, letEventsRun);
        if (appended.result != archive::CopyResult::Ok) {
            ui::msgBox(QStringLiteral("バックアップファイル展開中にファイルＩ／Ｏエラーが発生しました。\r\n") + appended.message,
                       ui::MsgButtons::Ok, ui::MsgIcon::None, QStringLiteral("zu"));
            return kRestoreFailed;
        }
        // A new QFileInfo each round reads the size after this append, not one cached earlier.
        const std::int64_t length = QFileInfo(joined).size();
        if (length == expected)
            return kRestoreDone;
        if (length > expected) {
            warn(QStringLiteral("結合ファイルサイズが一致しません。\r\nファイル情報= %1\r\nファイルサイズ= %2")
                     .arg(expected)
                     .arg(length));
            return kRestoreFailed;
        }
    }
}

const QString kOpenFailed = QStringLiteral("復元データベースのオープンに失敗しました。\r\n復元を中断しました。\r\n");

// Why the archive did not give back the database, for the operator.
QString expansionFault(const archive::ArchiveStatus& status)
{
    switch (status.fault) {
    case archive::ArchiveFault::NoMember:
        return QStringLiteral("バックアップファイルにデータベースが入っていません。");
    case archive::ArchiveFault::WrongSize:
        return QStringLiteral("バックアップファイルが壊れています。展開したデータベースの大きさが記録と一致しません。");
    case archive::ArchiveFault::WriteFailed:
        return QStringLiteral("展開したデータベースを書き込めません。\r\n") + status.message;
    // Faults without a case of their own are reported as a damaged backup file.
    default:
        return QStringLiteral("バックアップファイルが壊れています。");
    }
}

} // namespace

short SUB_BupSwimRestore(WaitBox& waitBox, const QString& source, const QString& root, short meetNo)
{
    WaitBoxSession box(waitBox, QStringLiteral("データベース復元"), kPictureInformation);
    const auto info = archive::readBackupSetInfo(archive::backupIniPath(source));
    bool compressOk = false;
    bool sizeOk = false;
    const int compress = info ? info->compress.toInt(&compressOk) : 0;
    const std::int64_t expected = info ? info->fileSize.toLongLong(&sizeOk) : 0;
    // Both flags stay false when the information file could not be read, so this one test covers a
    // missing file, fields that are not numbers and a negative size.
    if (!compressOk || !sizeOk || expected < 0) {
        warn(QStringLiteral("バックアップ情報ファイルが見つかりません。"));
        return kRestoreFailed;
    }

    WorkPlace work(QDir::tempPath(), WorkPlace::Kind::Folder);
    const QString joined = work.filePath(QStringLiteral("BupSwim.LZH"));
    // Opening for writing creates the file empty, so that the volumes are appended from byte 0;
    // the temporary QFile closes it again at once.
    if (!work.isValid() || !QFile(joined).open(QIODevice::WriteOnly))
        return kRestoreFailed;
    if (const short joinedResult = joinVolumes(box, source, joined, expected); joinedResult != kRestoreDone)
        return joinedResult;

    // The result is made beside the meet's database, so that it can take its place in one rename.
    const QString target = FNC_MeetMdbPath(root, meetNo);
    // The meet's folder may not exist yet, and the work file is to be created inside it.
    QDir().mkpath(QFileInfo(target).path());
    WorkPlace restored(QFileInfo(target).path(), WorkPlace::Kind::File);
    if (!restored.isValid()) {
        warn(restored.error());
        return kRestoreFailed;
    }
    if (compress != 0) {
        box.line(QStringLiteral("圧縮されたデータベースファイルを展開中です。"));
        const archive::ArchiveStatus expanded =
            archive::extractMember(joined, archive::kBackupMemberName, restored.path());
        if (!expanded) {
            warn(kOpenFailed + expansionFault(expanded));
            return kRestoreFailed;
        }
    } else {
        // QFile::copy does not overwrite an existing file, so the work file has to go first.
        QFile::remove(restored.path());
        QFile::copy(joined, restored.path());
    }
    QFile::remove(joined);

    box.line(QStringLiteral("データベースオープン検査中です。"));
    // Must come before the replacement: a file that does not open as a database may not take the
    // place of the old one.
    const QString openError = testOpenDatabase(restored.path());
    if (!openError.isEmpty()) {
        warn(kOpenFailed + QStringLiteral("復元したファイルはデータベースではありません。\r\n") + openError);
        return kRestoreFailed;
    }
    // The restored file takes the owner, group and access rights the meet's database had.
    if (QFile::exists(target))
        dao::keepFileAccess(target, restored.path());
    else
        QFile::setPermissions(restored.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                   | QFile::WriteGroup | QFile::ReadOther);
    QString error;
    if (!replaceDatabase(restored.path(), target, error)) {
        warn(error);
        return kRestoreFailed;
    }
    // Reached only once the replacement has succeeded; the failure returns above skip it.
    restored.handOver();
    box.line(QStringLiteral("正常に復元されました。"));
    return kRestoreDone;
}

short runRestore(WaitBox& box, const QString& registryPath, const QString& source, const QString& root, short meetNo,
                 const RegistryPacing& pacing)
{
    // Has to be a named local: it lives until the return expression below has been evaluated, so
    // the whole restore runs while registered.
    ProcRegistration registration(box, registryPath, meetNo, ProcKind::Restore, true, pacing);
    // A refused registration and a cancelled wait both come back as interrupted.
    if (!registration.registered())
        return kRestoreInterrupted;
    // Waits for the registration, because work files in the folder could until then belong to
    // another process's running backup or restore.
    removeLeftovers(meetFolder(root, meetNo));
    return SUB_BupSwimRestore(box, source, root, meetNo);
}

} // namespace shell
