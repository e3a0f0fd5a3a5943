/*
 * Looks after the folder or disk that holds a backup set: its free space, the request for a
 * medium, the removal of an earlier set and the refusal of unsuitable targets. The functions share
 * no state. Trouble with a medium is shown to the operator here and the caller gets a plain result
 * to act on, while backupTargetRefusal returns its text for the caller to show.
 */
#include "shell/backup_media.h"

#include "shell/backup_set.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace shell {
namespace {

QString canonical(const QString& path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    // The canonical path is empty when nothing exists there; the cleaned absolute path then keeps
    // the comparison possible.
    return c.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : c;
}

} // namespace

void beep()
{
    // Without a QApplication, as in a console program, the cast gives null and no sound is made.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
        QApplication::beep();
}

std::int64_t FNC_BupDiskFree(const QString& folder)
{
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady()) {
        ui::msgBox(QStringLiteral("Error"), ui::MsgButtons::Ok, ui::MsgIcon::None, QStringLiteral("zu"));
        // The backup sees this as a medium with no room left.
        return 0;
    }
    return storage.bytesAvailable();
}

short FNC_BupDiskPrompt(short number, const QString& path, short ask)
{
    // A path ending in *.* needs only a readable folder; any other path must name an existing
    // file.
    const bool wildcard = path.size() >= 3 && path.endsWith(QStringLiteral("*.*"));
    const QString request = QStringLiteral("No. %1のディスケットを挿入してください。").arg(number);
    for (;;) {
        if (ask != 0) {
            if (ui::msgBox(request, ui::MsgButtons::OkCancel, ui::MsgIcon::Information, QStringLiteral("ディスク交換")) !=
                ui::MsgAnswer::Ok)
                return 1;
        }
        // With ask 0 the first round checks silently. Every later round asks, so Cancel is the way
        // out of the loop.
        ask = 1;
        const QFileInfo info(path); // afresh: the operator may have changed the medium
        const QDir folder = info.dir();
        if (!folder.exists() || !QFileInfo(folder.path()).isReadable()) {
            beep();
            ui::msgBox(QStringLiteral("パスが見つかりません。"), ui::MsgButtons::Ok, ui::MsgIcon::None, QStringLiteral("zu"));
            continue;
        }
        if (wildcard || info.isFile())
            return 0;
        beep();
    }
}

QStringList backupSetFilesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // FNC_BupFolderClear deletes what is listed here, so this filter is what spares the operator's
    // other files.
    names.removeIf([](const QString& name) { return !archive::isBackupSetFileName(name); });
    return names;
}

short FNC_BupFolderClear(const QString& folder, const std::function<bool(const QString& path)>& keep)
{
    const QDir dir(folder);
    for (const QString& name : backupSetFilesIn(folder)) {
        // Files the caller claims through keep survive, such as volumes the running backup has
        // already written to this folder.
        if (keep && keep(dir.filePath(name)))
            continue;
        QFile file(dir.filePath(name));
        if (!file.remove()) {
            ui::msgBox(QStringLiteral("ディスクへの書き込みができません。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                       QStringLiteral("zu"));
            // Stops at the first file that cannot be removed; those deleted before it stay
            // deleted.
            return 1;
        }
    }
    return 0;
}

QString backupTargetRefusal(const QString& target, const QString& meetRoot, const QString& programDir)
{
    const QString t = canonical(target);
    const QString root = canonical(meetRoot);
    // Refuses the program folder, the meet root and a folder directly inside the root: with root
    // C:/SWIM, both C:/SWIM and C:/SWIM/3 match.
    if (t == canonical(programDir) || t == root || canonical(QFileInfo(t).path()) == root)
        return QStringLiteral("バックアップ先を確認してください。リザルトシステム内にはバックアップできません。");
    return {};
}

} // namespace shell
