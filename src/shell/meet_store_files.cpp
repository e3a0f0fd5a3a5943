// The file side of the meet store: meet folders, finding a meet database, copying the template.
#include "shell/meet_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace shell {

// A missing folder lists no files, so it gives the same empty result as a folder without a
// database. The path returned keeps the spelling on disk, for example "SWIM.MDB".
QString meetDatabaseIn(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (name.compare(QStringLiteral("swim.mdb"), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}

MeetScan scanMeetRoot(const QString& root, const MeetNameReader& read)
{
    MeetScan scan;
    const QDir dir(root);
    for (const QString& folder : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                               QDir::Unsorted)) {
        // Counted before the database test, so a folder without a database still adds to
        // folderCount.
        ++scan.folderCount;
        const QString database = meetDatabaseIn(dir.filePath(folder));
        if (database.isEmpty())
            continue;
        MeetRecord meet = read(database);
        // The folder name is filled in here because readMeetName knows only the path and leaves it
        // empty.
        meet.folder = folder;
        scan.meets.push_back(meet);
    }
    return scan;
}

QString copyTemplate(const QString& templatePath, const QString& target)
{
    const QString partial = target + QStringLiteral(".copying");
    // QFile::copy does not overwrite, so a partial file left by an interrupted copy would make
    // this one fail.
    QFile::remove(partial);
    QFile source(templatePath);
    if (!source.copy(partial)) {
        QFile::remove(partial);
        return QStringLiteral("%1 (%2)").arg(source.errorString(), templatePath);
    }
    QFile copied(partial);
    // QFile::rename refuses an existing target, so a meet database already there is kept and its
    // error text comes back.
    if (!copied.rename(target)) {
        const QString error = copied.errorString();
        QFile::remove(partial);
        return QStringLiteral("%1 (%2)").arg(error, target);
    }
    return {};
}

} // namespace shell
